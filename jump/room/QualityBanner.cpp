/*
 * Holds the common part of the quality banners: it looks up the child widgets and verdict texts
 * once, and shows a verdict by setting the text and playing the animator state of the matching
 * colour. The derived class picks the verdict and supplies Show and Hide.
 */
#include "jump/room/QualityBanner.h"

#include "core/texts/LanguageController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "jump/room/JumpQualityIndicator.h"

// The slot makes the method callable by name, so the string must match the one the animation uses.
QualityBanner::QualityBanner() { Slot("OnAnimationEnd", [this] { OnAnimationEnd(); }); }

void QualityBanner::Awake() {
    animator = GetComponent<engine::Animator>();
    // Passing true also finds children that are inactive at this moment.
    text = GetComponentInChildren<engine::Text>(true);
    indicator = GetComponentInChildren<JumpQualityIndicator>(true);
    if (LanguageController* language = LanguageController::instance()) {
        weakJumpToEarly = language->GetLocalizedString("WeakJumpToEarly");
        weakJumpToLate = language->GetLocalizedString("WeakJumpToLate");
        goodJump = language->GetLocalizedString("GoodJump");
        averageJump = language->GetLocalizedString("AverageJump");
        excellentJump = language->GetLocalizedString("ExcellentJump");
    }
}

void QualityBanner::Present(const std::string& verdict, const std::string& state) {
    if (text) text->text = verdict;
    // Recorded even when there is no animator, so the last state can still be read.
    shownState = state;
    if (animator) animator->Play(state);
}

std::string QualityBanner::shownText() const { return text ? text->text : std::string(); }
