// The hot-seat set-up: how many people play (2 to 8) and up to seven hills, chosen from a list of the
// career's regions or drawn at random; start stores the competition for the jump scene. The
// friends-game invitation derives from it and reuses its chooser and slots.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/IBackAction.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Slots.h"
#include "jump/hill/HillsManager.h"
#include "jump/hill/RegionsManager.h"

class Globals;
class LanguageController;
namespace engine {
class Animator;
class Canvas;
class GameObject;
class Sprite;
}  // namespace engine

class HotSeatController : public engine::Component, public engine::Slots, public IBackAction {
public:
    static constexpr const char* kTemplate = "UI/UI_HotSeat";
    static constexpr const char* kObjectName = "UI_HotSeat(Clone)";
    static constexpr const char* kGroupTemplate = "UI/UI_HotSeat_Group";
    static constexpr const char* kHillTemplate = "UI/UI_Hill_Miniature2";
    static constexpr const char* kSlotPrefix = "UI_Hill_Miniature_";
    static constexpr int kSlots = 7;
    static constexpr int kMinPlayers = 2;
    static constexpr int kMaxPlayers = 8;

    int numberOfPlayers = 2;
    Globals* globals = nullptr;
    engine::Animator* anim_UI_Canvas_Overlay = nullptr;
    std::vector<engine::GameObject*> buttons;
    engine::GameObject* UI_HotSeat_Choose_Hill = nullptr;
    engine::Canvas* rivalryCanvas = nullptr;
    engine::Canvas* overlayCanvas = nullptr;
    std::unique_ptr<HillsManager> hillsManager;
    std::unique_ptr<RegionsManager> regionsManager;
    LanguageController* languageController = nullptr;
    int slotId = 0;
    std::map<int, std::string> choosedHills;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    engine::Event<> OnContentSizeFitterDisabled;

    HotSeatController();
    ~HotSeatController() override;

    // The creation step: partners, the catalogue, pictures, the chooser and two players.
    void Awake() override;
    void OnDestroy() override;

    void OnBackAction() override;
    virtual void DefineConnections();
    virtual void createChooseHill();
    virtual void ChooseHill(const std::string& id);
    virtual void onClickStart();
    virtual void onClickBack();
    virtual void onClickDeleteButton(int slot);
    virtual void DisableLowerCanvas();
    virtual void EnableLowerCanvas();

    void init();
    void loadSprites();
    void setPlayersNumber(int number);
    void checkUnlockedLevels();
    engine::Routine delayDisableContentSizeFitter(engine::GameObject* content);
    void onClickHill(const std::string& id);
    void showChooseHillPanel(int slot);
    void hideChooseHillPanel();
    void onClickRandomHills();
    void playSound();
    void endAnimation();

    // Whether the chooser is up (its canvas enabled).
    bool ChooserShown() const;
    // The hill ids of the filled slots in slot order.
    std::vector<std::string> ChosenHillIds() const;
    // The screen's child "Buttons"/"ButtonStart".
    engine::GameObject* StartButton() const;
    // The chooser's list: "bg_blue"/"ScrollViewHotSeatChooseHill"/"Viewport"/"Content".
    engine::GameObject* ChooserContent() const;

protected:
    void PlayButtonSound(bool acrossScenes = false);
};
