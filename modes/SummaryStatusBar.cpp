/*
 * Looks at the two texts at the end of each frame and shows the bar's parts to match. LateUpdate
 * runs after the ordinary updates, so a text changed there takes effect in the same frame.
 */
#include "modes/SummaryStatusBar.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SummaryStatusBar::Find() {
    engine::GameObject* bar = gameObject();
    // Each part is searched for only while its reference is empty.
    if (!status_) status_ = engine::GetComponentFromNamedChild<engine::Text>(bar, "MultiPlayerText");
    if (!timer_) timer_ = engine::GetComponentFromNamedChild<engine::Text>(bar, "MultiPlayerTimer");
    if (!badge_) badge_ = engine::GetComponentFromNamedChild<engine::Image>(bar, "MultiPlayerTimerBadge");
}

void SummaryStatusBar::LateUpdate() {
    Find();
    auto says = [](engine::Text* text) { return text && text->enabled() && !text->text.empty(); };
    bool status = says(status_.get()), timer = says(timer_.get());
    // A wait text with an empty timer shows the glass but no badge; a timer alone shows both.
    if (auto* glass = GetComponent<engine::Image>()) glass->setEnabled(status || timer);
    if (badge_) badge_->setEnabled(timer);
}

std::unique_ptr<engine::Component> SummaryStatusBar::Clone() const { return std::make_unique<SummaryStatusBar>(); }
