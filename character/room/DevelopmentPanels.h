// The development room's panels and the small widgets they share: the slide of the player data
// panel, the animated title, the room's own back action (the bottom of the back stack), the three
// panels opened from the data panel and the owned/total counters of the outfits hub.
#pragma once
#include <functional>
#include <string>

#include "core/save/UserItemsNew.h"
#include "core/ui/IBackAction.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine
class CanvasPanelAnimation;
struct JumperData;

// Slides a panel between a hidden and a shown anchored position while its alpha follows.
class UIPlayerDevelopementPanelAnimation : public engine::Component {
public:
    engine::Vector2 showPosition{0, 0};
    engine::Vector2 hidePosition{-50, -10};
    float animationProgress = 0;
    float animationTime = 0.3f;
    bool destroyOnEnd = false;
    bool showOnStart = true;
    engine::RectTransform* panelRect = nullptr;
    engine::Canvas* panelCanvas = nullptr;
    engine::CanvasGroup* panelCanvasGroup = nullptr;
    std::function<void()> onPanelVisible;
    std::function<void()> onPanelInvisible;

    void Awake() override;
    void Start() override;
    void ShowPanel(std::function<void()> onVisible);
    void HidePanel(std::function<void()> onInvisible);
    void SetPanelState(float progress);
    void UpdatePanelUI();
    void UpdateCanvasState();
    void SetCanvasState(bool state);
    void OnAnimationEndCallback();
};

// The screen's title line: a new title fades the old one out and itself in.
class UITitlePanel : public engine::Component {
public:
    engine::Text* textPanel = nullptr;
    std::string currentTitle;
    float progress = 0;

    void Awake() override;
    void SetTitle(const std::string& title);
    void SetProgress(float p);
    void SetTitleAnimation();
    void ShowNewTitle();
    // The scene's title panel, if any, given the title.
    static void SetSceneTitle(const std::string& title);
};

// Leaving the room: the bottom handler of the back stack. Saves with an immediate server copy only
// after a net change of the player's skins or levels.
class UIPlayerDevelopementPanelBackAction : public engine::Component, public IBackAction {
public:
    static constexpr const char* kMenuScene = "MainMenu";
    std::string playerSkinsAndSkillsString;
    bool isSceneChanging = false;

    void Awake() override;
    void Start() override;
    void OnBackAction() override;
    // For the on-screen back arrow: what the device's back key does.
    void ForceBackAction();
};

// Shared by the outfits, skills and equipment panels: the fade, the back stack and the closed event.
class UIDevelopementPanel : public engine::Component, public IBackAction {
public:
    CanvasPanelAnimation* panelAnimations = nullptr;

    void Awake() override;
    void OnBackAction() override;
    void Show();
    void HidePanel();
    void Hide();
    virtual void InitializeJumper(JumperData& jumper) = 0;

protected:
    virtual engine::Event<>& ClosedEvent() = 0;
    virtual void OnShown() {}
    // Makes the panel of a template for a jumper (null: the player's own); one per class.
    template <class T>
    static T* Open(const char* path, JumperData* target);
};

class UIOutfitsPanel : public UIDevelopementPanel {
public:
    static constexpr const char* kTemplate = "PlayerDevelopement/UI_OutfitsPanel";
    static constexpr float kDebounce = 0.5f;
    bool buttonClicked = false;
    JumperData* jumperData = nullptr;

    static engine::Event<>& OnOutfitsUIClosed();
    static UIOutfitsPanel* ShowPanel(JumperData* targetJumper);

    void InitializeJumper(JumperData& jumper) override { jumperData = &jumper; }
    void SetTitle();
    void OnHelmetsButtonPressed();
    void OnSuitsButtonPressed();
    void OnSkisButtonPressed();
    void OnSetsButtonPressed();
    void OnTrailsButtonPressed();

protected:
    engine::Event<>& ClosedEvent() override { return OnOutfitsUIClosed(); }
    void OnShown() override { SetTitle(); }

private:
    void OpenGrid(int grid);
    engine::Routine ResetButtonPress();
};

// Hands the record to every level bar below it.
class UILevelBarsPanel : public UIDevelopementPanel {
public:
    void InitializeJumper(JumperData& jumper) override;
};

class UISkillsPanel : public UILevelBarsPanel {
public:
    static constexpr const char* kTemplate = "PlayerDevelopement/UI_SkillsPanel";
    static engine::Event<>& OnSkillsUIClosed();
    static UISkillsPanel* ShowPanel(JumperData* targetJumper);

protected:
    engine::Event<>& ClosedEvent() override { return OnSkillsUIClosed(); }
};

class UIEquipmentPanel : public UILevelBarsPanel {
public:
    static constexpr const char* kTemplate = "PlayerDevelopement/UI_EquipmentPanel";
    static engine::Event<>& OnEquipmentUIClosed();
    static UIEquipmentPanel* ShowPanel(JumperData* targetJumper);

protected:
    engine::Event<>& ClosedEvent() override { return OnEquipmentUIClosed(); }
};

// Owned of all items of one skin part, "7/21".
class UIOutfirstProgress : public engine::Component {
public:
    SkinParts targetSkinParts = SkinParts::HELMET;
    engine::Text* outfitProgressText = nullptr;
    bool initialized = false;

    void Start() override;
    void OnEnable() override;
    void UpdateOutffitProgress();
};

class UISetsProgress : public engine::Component {
public:
    engine::Text* outfitProgressText = nullptr;
    bool initialized = false;

    void Start() override;
    void OnEnable() override;
    void UpdateOutffitProgress();
};
