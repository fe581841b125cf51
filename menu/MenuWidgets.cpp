/*
 * Assembles the menu's reusable pieces: tabs, the level bar, the moving background and the
 * notification badge. Each builder creates the object tree first and then adds the controller that
 * drives it, so child names and nesting are part of the contract with those controllers.
 * PictureWidth keeps the background wide enough for its canvas while the scene runs.
 */
#include "menu/MenuWidgets.h"

#include <algorithm>

#include "core/ui/UiWidgets.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/display/MainMenuBackgroundController.h"
#include "menu/overlay/OverlayLevelBarController.h"

namespace MenuWidgets {

using engine::GameObject;
using engine::Vector2;
using namespace UiWidgets;

OverlayButtonAnimator* Tab(const std::string& name, GameObject* parent, Vector2 position,
                           OverlayButtonAnimator::ButtonType type, const std::string& icon, const std::string& label,
                           std::function<void()> onClick) {
    GameObject* tab = Child(name, parent, position, kTabSize);
    auto* hit = tab->AddComponent<engine::Image>();
    // The clear image gives the button an area to hit across the whole tab.
    hit->color = engine::Color::clear();
    auto* button = tab->AddComponent<engine::Button>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    GameObject* inactive = Child("InactivePanel", tab, {0, 0}, {kTabSize.x - 8, kTabSize.y - 8});
    inactive->AddComponent<engine::Image>()->color = engine::Color::clear();
    GameObject* active = Panel("ActivePanel", tab, {0, 0}, {kTabSize.x - 8, kTabSize.y - 8}, kBlue);
    // The panel is hidden by alpha and not by deactivating it, because the icon and label are its
    // children and must stay visible on an inactive tab. Its blue is kept, so raising the alpha is
    // enough to show it.
    active->GetComponent<engine::Image>()->color.a = 0;
    active->GetComponent<engine::Image>()->raycastTarget = false;
    GameObject* iconObject = Child("Icon", active, {0, 14}, {52, 52});
    Emblem(iconObject, icon);
    GameObject* text = Child("Label", active, {0, -28}, {kTabSize.x - 20, 28});
    Label(text, label, 22, kBlue, true);
    // Beside the panels, not on them: the tab moves it with the active panel itself.
    Child("NotificationSpawnPoint", tab, {60, 20}, {0, 0});
    auto* animator = tab->AddComponent<OverlayButtonAnimator>();
    animator->buttonType = type;
    // Comes after the panels, label and spawn point have been created. Callers that want a raised
    // tab call SetToActive afterwards.
    animator->SetToInactive();
    return animator;
}

GameObject* LevelBar(GameObject* parent, Vector2 position) {
    GameObject* root = Child("LevelBar", parent, position, {230, 56});
    GameObject* track = Panel("LevelBarBack", root, {28, 0}, {168, 26}, {1, 1, 1, 0.35f});
    // The fill grows from the track's left edge.
    GameObject* fill = Panel("LevelBarFill", track, {0, 0}, {0, 18}, kAccent);
    auto* rt = fill->rectTransform();
    // Both anchors and the pivot are on the left, so a larger width extends the fill to the right
    // only. It starts at width 0, inset by 8; an equal inset on the right leaves 168 - 16 = 152
    // for a full bar.
    rt->anchorMin = rt->anchorMax = {0, 0.5f};
    rt->pivot = {0, 0.5f};
    rt->anchoredPosition = {8, 0};
    GameObject* disc = Child("LevelDisc", root, {-82, 0}, {56, 56});
    Emblem(disc, "UI/circle", kAccent);
    // The dark copy is made first and offset by one right and two down, so it reads as a shadow
    // under the white one. Both labels must carry the same number.
    GameObject* shadowText = Child("LevelText", disc, {1, -2}, {50, 40});
    Label(shadowText, "1", 28, kInk, true);
    GameObject* whiteText = Child("LevelTextWhite", disc, {0, 0}, {50, 40});
    Label(whiteText, "1", 28, kSnow, true);
    root->AddComponent<OverlayLevelBarController>();
    return root;
}

namespace {
// Keeps the picture as wide as its proportions make it at the canvas's height, and never narrower
// than the canvas, whatever the window's shape.
class PictureWidth : public engine::Component {
public:
    static constexpr float kAspect = 1700.0f / 720;
    // Before the pan measures the picture.
    void Start() override {
        // Layout has to be current here, or the parent's size read by LateUpdate could be stale.
        engine::Canvas::ForceUpdateCanvases();
        LateUpdate();
    }
    void LateUpdate() override {
        auto* rt = gameObject()->rectTransform();
        auto* parent = rt ? dynamic_cast<engine::RectTransform*>(transform()->parent()) : nullptr;
        if (!parent) return;
        engine::Rect area = parent->rect();
        // On a canvas 720 high and 1280 wide the picture is 1700 wide; at 2000 wide the canvas
        // width wins, so no gap opens at the right.
        float width = std::max(area.height * kAspect, area.width);
        // Written only on a change, which avoids touching the layout in each frame. With both
        // horizontal anchors at 0, sizeDelta.x is the width itself.
        if (rt->sizeDelta.x != width) rt->sizeDelta.x = width;
    }
};
}  // namespace

// The canvas at the root, the controller on a child, the picture below it at the screen's left
// edge, as tall as the canvas and as wide as its proportions make it.
GameObject* BuildMovingBackground(engine::Transform* parent) {
    GameObject* root = ScreenCanvas("MovingBackground", parent, kBackgroundOrder);
    root->rectTransform()->Stretch();
    GameObject* holder = Stretched("Background", root);
    GameObject* picture = GameObject::CreateUI("BackgroundImage", holder->transform());
    auto* rt = picture->rectTransform();
    // The vertical anchors span the parent, so a sizeDelta.y of 0 means full height. The left
    // pivot keeps the left edge in place as the width changes.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 0.5f};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {720 * PictureWidth::kAspect, 0};
    picture->AddComponent<PictureWidth>();
    auto* image = picture->AddComponent<engine::Image>();
    image->raycastTarget = false;
    auto* controller = holder->AddComponent<MainMenuBackgroundController>();
    // Yields the paths ui_bg_1 to ui_bg_4, the first being the hill panel's default background.
    for (int i = 1; i <= 4; ++i)
        controller->backgroundSpritePaths.push_back("MainMenuBackgrounds/ui_bg_" + std::to_string(i) + "@0,5x");
    return root;
}

GameObject* BuildNotificationObject(engine::Transform* parent) {
    GameObject* badge = GameObject::CreateUI("NotificationObject", parent);
    badge->rectTransform()->sizeDelta = {40, 40};
    Emblem(badge, "Overlay/notification_disc");
    // The text object's name comes from the tab animator's constant, so builder and animator share
    // one spelling. The text stays empty until a count is set.
    GameObject* text = GameObject::CreateUI(OverlayButtonAnimator::kNotificationText, badge->transform());
    text->rectTransform()->sizeDelta = {34, 30};
    Label(text, "", 22, kSnow, true);
    return badge;
}

}  // namespace MenuWidgets
