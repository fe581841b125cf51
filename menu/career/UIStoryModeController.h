// The career section until the career map comes: the countries and competitions bookmarks over a
// page saying the map is on its way, and the map view's start (music, consent, top bar).
#pragma once
#include "core/ui/SceneButtons.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "menu/sections/MenuSection.h"

class UIStoryModeController : public CareerSection {
public:
    static engine::GameObject* Build(engine::Transform* parent);

    void FadeIn() override;
    void FadeOut() override;
    bool IsAnimationEnded() const override { return !sliding_; }
    void OnCompetitionButtonPressed() override;
    void OnRegionsButtonPressed();

private:
    engine::Routine Slide();
    bool sliding_ = false;
};

class MainMenuMapController : public MenuSection, public ICareerMapTopBar {
public:
    static engine::GameObject* Build(engine::Transform* parent);

    void Start() override;
    void FadeIn() override {}
    void FadeOut() override;
    void ShowTopBar() override;
    void HideTopBar();

private:
    engine::Ref<engine::GameObject> topBar_;
};
