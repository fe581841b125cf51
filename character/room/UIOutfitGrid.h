// What the room's item grids share: the preview they dress, the buy button they drive, the
// back action that returns to the outfits hub and the way one is opened in place of another.
#pragma once
#include <string>

#include "core/ui/IBackAction.h"
#include "core/ui/UIItemTypeLabel.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class AdjustTrailsPosition;
class CanvasPanelAnimation;
class PlayerDevelopementTrailsController;
class SkeletonAttachmentController;
class UIBuySkinButton;
class UserPreferences;
struct JumperData;
struct UserItemsNew;

class UIOutfitGrid : public engine::Component, public IBackAction {
public:
    static constexpr const char* kLabelPrefab = "PlayerDevelopement/UI_ItemTypeLabel";
    static constexpr const char* kPreviewName = "MainSkeletonCharacter";

    engine::Ref<engine::GameObject> itemsGrid;  // the tiles' container
    UserPreferences* userPreferences = nullptr;
    UserItemsNew* userItems = nullptr;
    engine::Ref<SkeletonAttachmentController> skeletonAttachmentController;
    engine::Ref<PlayerDevelopementTrailsController> trailsController;
    engine::Ref<AdjustTrailsPosition> adjustTrailsPosition;
    engine::Ref<UIBuySkinButton> buySkinButton;
    CanvasPanelAnimation* panelAnimations = nullptr;
    JumperData* jumperData = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Show();
    void Hide();
    void SetTitle();
    void OnBackAction() override;
    void CreateItemQualityLabel(UIItemTypeLabel::ItemQuality quality);

    virtual const char* TitleId() const = 0;
    // A grid that shows trails takes the preview's trail effects (and takes them off when it goes).
    virtual bool ShowsTrails() const = 0;

protected:
    // Opens the grid of type T from its template in place of any open one, for the given jumper
    // (the player's own when none).
    template <class T>
    static T* Open(const char* path, JumperData* target);

private:
    static JumperData* PlayerJumper();
};

template <class T>
T* UIOutfitGrid::Open(const char* path, JumperData* target) {
    if (!target) target = PlayerJumper();
    if (!target) return nullptr;
    for (T* old : engine::FindObjectsOfType<T>()) engine::Destroy(old->transform()->root()->gameObject());
    engine::GameObject* object = engine::Instantiate(path);
    T* grid = object ? object->template GetComponentInChildren<T>() : nullptr;
    if (!grid) {
        engine::Debug::LogError(std::string(path) + ": no such grid template");
        if (object) engine::Destroy(object);
        return nullptr;
    }
    grid->jumperData = target;
    grid->Show();
    return grid;
}
