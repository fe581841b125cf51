// What both podium scenes (after a competition and after a team competition) do alike: the layout
// of the backgrounds and the podium for the screen, the place line, the prize tiles in their slots,
// the chest badge, the victory sound, the slot-by-slot reveal and Next back to the main menu.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Slots.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Material.h"

class AudioController;
class ChestTypeTile;
class Globals;
class ItemTypeTile;
class PrizeDataDTO;
class UIBiasGrid;
class UserPreferences;

class PrizeSceneBase : public engine::Component, public engine::Slots {
  public:
    engine::Ref<Globals> globals;
    engine::Camera* camera = nullptr;
    engine::Ref<AudioController> audioController;
    engine::Ref<UserPreferences> userPreferences;
    ItemTypeTile* itemTypeTile = nullptr;
    ChestTypeTile* chestTypeTile = nullptr;
    engine::SpriteRenderer* backgroundBot = nullptr;
    engine::SpriteRenderer* backgroundTop = nullptr;
    engine::SpriteRenderer* bgPodium = nullptr;
    engine::Transform* podium = nullptr;
    std::shared_ptr<engine::Material> grayScaleMaterial;
    engine::CanvasScaler* scaler = nullptr;
    float defaultScreenRatio = 1.7777778f;
    float currentScreenRatio = 0;
    std::vector<engine::Ref<engine::GameObject>> objectsToAnimate;

    PrizeSceneBase();
    void Update() override;

    virtual void DefineConnections();
    // The backgrounds and the podium for the camera's aspect, and the canvas scaler's match.
    void LayOut();
    void SetTransformScale(engine::Transform* transform, bool canBeMoreThan1scale);
    void SetPosition(engine::Transform* transform, float x, float y);
    void SetPositionForPodium();
    void SetScaler();
    // The hill's picture over the top background; a name leading out of the sprites keeps the scene's own.
    void SetBackgroundImage(const std::string& picture);
    // "PlayerPlace_Text" shows the place and its word; the winner's plate hides "other_place".
    void SetPlace(int place);
    void SetAllPrizes(const PrizeDataDTO& dto);
    int SetDataPrizesItems(const PrizeDataDTO& dto, const std::vector<engine::GameObject*>& slots);
    void SetDataPrizesLootBoxes(const PrizeDataDTO& dto, const std::vector<engine::GameObject*>& slots, int first);
    void PlayAnimationAlternativePrize(engine::GameObject* createdTile, int money);
    void SetLootBoxesNotifications(const PrizeDataDTO& dto);
    void OnClickNext();
    // The reveal: started once the slots exist (the scene's curtain has slid out).
    engine::Routine ShowPrizes();
    engine::Routine PlaySoundOnPosition(int place);
    static const char* VictorySound(int place);

  protected:
    engine::Transform* Find(const std::string& name) const;

  private:
    engine::Routine DisableUIBiasGrid(UIBiasGrid* grid);
    void StartRevealOnce();
    void RunRevealTween(engine::GameObject* target);
    bool revealStarted_ = false;
};
