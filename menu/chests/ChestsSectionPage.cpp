/*
 * Builds the chests page, whose one button opens a pop-up, and fades its content in and out.
 * FadeIn and FadeOut share one running routine through fade_, whose zero value tells the menu that
 * no fade is under way.
 */
#include "menu/chests/ChestsSectionPage.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "menu/sections/ComingPopUp.h"
#include "menu/sections/SectionPage.h"

engine::GameObject* ChestsSectionPage::Build(engine::Transform* parent) {
    engine::GameObject* root = SectionPage::Build("ChestsCanvas", parent, "MainMenu_Chests", "MainMenu_ChestsComing");
    SectionPage::CardButton(root, "ShopButton", 0, 0, 1, "MainMenu_ChestsShop", true)
        ->GetComponent<engine::Button>()
        ->onClick.AddListener([] { ComingPopUp::Show("MainMenu_ChestsShop"); });
    root->AddComponent<ChestsSectionPage>();
    return root;
}

void ChestsSectionPage::FadeIn() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    // A running fade is stopped where it is, and the new one starts from the alpha it left, so a
    // quick change of direction does not jump.
    if (fade_) StopCoroutine(fade_);
    fade_ = StartCoroutine(Fade(1, kInTime));
}

void ChestsSectionPage::FadeOut() {
    // A page that is not shown has nothing to fade, so no routine is started.
    if (!Shown()) return;
    if (fade_) StopCoroutine(fade_);
    fade_ = StartCoroutine(Fade(0, kOutTime));
}

engine::Routine ChestsSectionPage::Fade(float to, float time) {
    engine::GameObject* content = engine::FindDeepChildObject(gameObject(), "Content");
    auto* group = content ? content->GetComponent<engine::CanvasGroup>() : nullptr;
    float from = group ? group->alpha : 0;
    for (float t = 0; t < time;) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        if (group) group->alpha = from + (to - from) * std::min(1.0f, t / time);
    }
    if (group) group->alpha = to;
    // The canvas goes off only after a fade to zero, so the page stays drawn until it has
    // vanished.
    if (to <= 0)
        if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(false);
    fade_ = 0;
}
