/*
 * Carries a chest opening from the menu to the prize. StartOpening puts up a fade, which loads the
 * opening scene once it is opaque; the scene's controller then spawns the skeleton for the first
 * chest in LootBoxesManager's list. The skeleton's events drive sounds and the change to a white
 * background, while a timer of the animation's length brings up the reveal panel. The list must be
 * filled before any of this starts, and ChestOpening::Register must have run so that the templates
 * and scenes can be found by name. A preview scene fills the list with samples and enters the same
 * path.
 */
#include "economy/opening/OpeningLootBoxes.h"

#include <array>
#include <utility>

#include "core/analytics/AnalyticsController.h"
#include "core/sound/AudioController.h"
#include "core/ui/LoadingCanvasController.h"
#include "core/ui/UiWidgets.h"
#include "economy/ChestSounds.h"
#include "economy/LootBoxesManager.h"
#include "economy/opening/LotteryEndController.h"
#include "economy/opening/LotteryScrollController.h"
#include "economy/opening/OpeningSkeletons.h"
#include "engine/anim/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "menu/display/ScreenFitting.h"

namespace {
using engine::GameObject;
using engine::Ref;
namespace ui = UiWidgets;

// The opening animations' events and the sounds they play, compared in this order.
constexpr std::array<std::pair<const char*, const char*>, 36> kEventSounds{{
    {"chest1_start_and_landing_sound", "chest1_start_and_landing_sound"},
    {"chest1_explode_sound", "chest1_explode_sound"},
    {"chest1_lifting_up_sound", "chest1_lifting_up_sound"},
    {"chest1_prepare_to_explode_sound", "chest1_prepare_to_explode_sound"},
    {"chest1_shaking_sound", "chest1_shaking_sound"},
    {"chest1_zipper_move_sound", "chest1_zipper_move_sound"},
    {"chest1_zipper_rotate_sound", "chest1_zipper_rotate_sound"},
    {"chest2_explode_sound", "chest2_explode_sound"},
    {"chest2_landing_sound", "chest2_landing_sound"},
    {"chest2_lifting_up_sound", "chest2_lifting_up_sound"},
    {"chest2_locks_unlocked_1_sound", "chest2_locks_unlocked_1_sound"},
    {"chest2_locks_unlocked_2_sound", "chest2_locks_unlocked_2_sound"},
    {"chest2_open_sound", "chest2_open_sound"},
    {"chest2_prepare_to_die_sound", "chest2_prepare_to_die_sound"},
    {"chest2_shaking_sound", "chest2_shaking_sound"},
    {"chest2_start_sound", "chest2_start_sound"},
    {"chest3_explode", "chest3_explode_sound"},
    {"chest3_lamp_appear_sound", "chest3_lamp_appear_sound"},
    {"chest3_lamp_blink1_sound", "chest3_lamp_blink1_sound"},
    {"chest3_lamp_blink2_sound", "chest3_lamp_blink2_sound"},
    {"chest3_lamp_blink3_sound", "chest3_lamp_blink3_sound"},
    {"chest3_lamp_blink4_sound", "chest3_lamp_blink4_sound"},
    {"chest3_lamp_dust_sound", "chest3_lamp_dust_sound"},
    {"chest3_landing_chest_sound", "chest3_landing_chest_sound"},
    {"chest3_lifting_up_sound", "chest3_lifting_up_sound"},
    {"chest3_locks_open_sound", "chest3_locks_open_sound"},
    {"chest3_prepare_to_explode_1_sound", "chest3_prepare_to_explode_1_sound"},
    {"chest3_prepare_to_explode_2_sound", "chest3_prepare_to_explode_2_sound"},
    {"chest3_scanner_complete_sound", "chest3_scanner_complete_sound"},
    {"chest3_scanner_in_progress_sound", "chest3_scanner_in_progress_sound"},
    {"chest3_scanner_start_sound", "chest3_scanner_start_sound"},
    {"chest3_sci_fi_beeping_sound", "chest3_sci_fi_beeping_sound"},
    {"chest3_screw_unlock_sound", "chest3_screw_unlock_sound"},
    {"chest3_second_lock_unlock_sound", "chest3_second_lock_unlock_sound"},
    {"chest3_smoke_appear_sound", "chest3_smoke_appear_sound"},
    {"chest3_start_sound", "chest3_start_sound"},
}};

// Shared by the fade image and the scene camera's background, so the fade ends on the colour the
// scene starts from; changing just one would show as a jump.
constexpr engine::Color kSceneNight = ui::Hex(0x06142e);

// A lower order is drawn further back: the scene uses -30 for the picture, -29 for the white sheet
// and -5 for the reel's canvas.
engine::SpriteRenderer* WorldSprite(engine::Transform* parent, const std::string& name, const std::string& sprite,
                                    int order, engine::Vector3 scale) {
    auto* o = GameObject::Create(name, parent);
    o->transform()->setLocalScale(scale);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteLibrary::Load(sprite);
    r->sortingOrder = order;
    return r;
}

GameObject* BuildFade(engine::Transform* parent) {
    GameObject* root = ui::ScreenCanvas("MainMenuToOpeningCrateFadeOut", parent, 900);
    engine::Image* image = ui::Dimmer(root, "FadeImage", kSceneNight);
    auto* fade = root->AddComponent<MainMenuToOpeningCrateFadeOutAnimator>();
    fade->image = image;
    // The image has to be assigned first, since ChangeImageAlpha does nothing without one.
    // Starting clear here keeps the sheet from covering the menu before Start runs.
    fade->ChangeImageAlpha(0);
    return root;
}

// The reel behind the chest: a column of item tiles on a canvas drawn among the scene's sprites.
void BuildReel(engine::Transform* parent) {
    GameObject* canvasObject = GameObject::CreateUI("LotteryCanvas", parent);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas->sortingOrder = -5;
    auto* rt = canvasObject->rectTransform();
    rt->sizeDelta = {1280, 720};
    // One canvas pixel becomes 0.01 world units, so 1280 by 720 covers 12.8 by 7.2 units. That
    // matches the camera below, whose orthographic size of 3.6 is half the visible height.
    rt->setLocalScale({0.01f, 0.01f, 1});
    canvasObject->transform()->setLocalPosition({0, 0, 0});
    // The source pictures, kept out of sight; the reel copies them.
    GameObject* pictures = ui::Child("LotteryItems", canvasObject, {0, 2000}, {120, 120});
    for (auto [name, sprite] : {std::pair{"NormalItem", "LootBoxes/reel_normal"}, std::pair{"RareItem", "LootBoxes/reel_rare"},
                                std::pair{"EliteItem", "LootBoxes/reel_elite"}}) {
        // LotteryScrollController::Awake finds these objects by name, so a renamed item must be
        // renamed there too, and all three have to exist before the strip gets its component.
        auto* item = ui::Child(name, pictures, {0, 0}, {110, 110});
        auto* image = item->AddComponent<engine::Image>();
        image->sprite = engine::SpriteLibrary::Load(sprite);
        image->color = {0.75f, 0.8f, 0.92f, 0.85f};  // the reel's tint; the one heading for the centre goes white
        // A decorative picture must not catch clicks or touches; the copies in the strip take this
        // setting over.
        image->raycastTarget = false;
    }
    GameObject* frame = ui::Child("LotteryFrame", canvasObject, {0, 150}, {150, 380});
    ui::Picture(frame, ui::kRounded, ui::Hex(0x0a1d40, 0.75f), true);
    GameObject* mask = ui::Child("LotteryMask", frame, {0, 0}, {130, 360});
    // The mask clips the strip to its rectangle without drawing a shape of its own. At 360 high it
    // has room for three items of 120.
    mask->AddComponent<engine::Mask>()->showMaskGraphic = false;
    GameObject* strip = GameObject::CreateUI("LotteryStrip", mask->transform());
    // The height starts at 0 because LayOut sets it from the number of pictures. With the pivot on
    // the bottom edge, the strip's y position is also its lower edge, and a change of height grows
    // it upward.
    ui::Place(strip, {0.5f, 0}, {0, 0}, {120, 0}, {0.5f, 0});
    strip->AddComponent<LotteryScrollController>();
}

void BuildScene() {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.6f;
    camera->backgroundColor = kSceneNight;
    FitCameraToScreen(cameraObject);

    GameObject* root = GameObject::Create("OpeningLootBoxes");
    auto* background = WorldSprite(root->transform(), "Background", "LootBoxes/opening_background", -30, {1, 1, 1});
    CoverScreen(background->gameObject());
    // 16 pixels at 100 a unit, stretched well past any screen's edges.
    auto* white = WorldSprite(root->transform(), "WhiteBackground", "LootBoxes/white_background", -29, {120, 70, 1});
    // The sheet lies in front of the background picture, so it has to start clear or the scene
    // would open in plain white.
    OpeningLootBoxCanvasController::ChangeSpriteAlpha(white, 0);
    BuildReel(root->transform());

    GameObject* stage = GameObject::Create("OpeningLootBoxCanvas", root->transform());
    stage->transform()->setLocalPosition({0, -1.7f, 0});
    auto* controller = stage->AddComponent<OpeningLootBoxCanvasController>();
    // Both renderers are handed over here because the controller does not look them up itself;
    // left unset, the background events would change nothing.
    controller->backgroundSpriteRenderer = background;
    controller->whiteBackgroundSpriteRenderer = white;
    // The controller uses this curtain twice: it waits for the end of the loading animation, and
    // it plays the curtain to return to the menu when there is no chest.
    LoadingCanvasController::AddToScene();
}

// Three chests as bought together: coins from a common one, an elite suit already owned from an
// epic one (its coins given instead), an elite set from a legendary one. Filled once the chest
// service has started (its start empties the list), then into the opening scene.
class ChestOpeningPreviewFill : public engine::Component {
public:
    void Start() override {
        LootBoxesManager* manager = LootBoxesManager::instance();
        if (!manager) return;
        // The 100 is the same for all three samples. The last two arguments are optional: granted
        // is false just for the suit, the case where 400 coins replace the prize, and the coin
        // entry has no skin number.
        auto entry = [](LootBoxType type, ItemType item, int value, int alternative, std::optional<bool> granted,
                        std::optional<int> skin) {
            return LootBoxOpenStatus(type, ItemInfo(item, 100, value, alternative), granted, skin);
        };
        manager->lootBoxToOpen = {entry(LootBoxType::COMMON, ItemType::MONEY, 250, 0, true, std::nullopt),
                                  entry(LootBoxType::EPIC, ItemType::RANDOM_ELITE_TORSO, 0, 400, false, kPreviewSuit),
                                  entry(LootBoxType::LEGENDARY, ItemType::RANDOM_ELITE_SET, 0, 900, true, kPreviewSet)};
        // Loads the scene directly, without the fade, so the list must be complete by this line.
        engine::SceneManager::LoadScene(OpeningLootBoxCanvasController::kSceneName);
    }
    static constexpr int kPreviewSuit = 17;
    static constexpr int kPreviewSet = 18;
};

void Preview() {
    // Asking for the service before creating the filler lets the service start first. The other
    // way round, its start would empty the list just filled.
    LootBoxesManager::instance();
    GameObject::Create("ChestOpeningPreview")->AddComponent<ChestOpeningPreviewFill>();
}
}  // namespace

// ---- the fade

void MainMenuToOpeningCrateFadeOutAnimator::Start() {
    ChangeImageAlpha(0);
    StartCoroutine(Fading());
}

void MainMenuToOpeningCrateFadeOutAnimator::ChangeImageAlpha(float alpha) {
    if (image) image->color.a = alpha;
}

// The running alpha is kept in a local variable and not read back from the image, so the scene
// still loads when no image is set.
engine::Routine MainMenuToOpeningCrateFadeOutAnimator::Fading() {
    float alpha = image ? image->color.a : 0;
    for (;;) {
        co_await engine::WaitForFixedUpdate{};
        // At a fixed step of 0.02 seconds each pass adds 0.1, so the fade takes ten steps, or 0.2
        // seconds. Counting fixed steps keeps that length independent of the frame rate.
        alpha += 5 * engine::Time::fixedDeltaTime();
        // The sum can pass 1 when the step does not divide evenly, so the image gets at most 1
        // while the loop test sees the raw value.
        ChangeImageAlpha(std::min(alpha, 1.0f));
        // Ten steps of 0.1 may sum to a hair below 1 in single precision.
        if (alpha >= 1 - 1e-4f) break;
    }
    engine::SceneManager::LoadScene(OpeningLootBoxCanvasController::kSceneName);
}

// ---- the scene

std::string OpeningLootBoxCanvasController::SoundOfEvent(const std::string& eventName) {
    for (const auto& [event, sound] : kEventSounds)
        if (eventName == event) return sound;
    return "";
}

void OpeningLootBoxCanvasController::Start() {
    ChestSounds::AddToService();
    LootBoxesManager* manager = LootBoxesManager::instance();
    if (!manager || manager->lootBoxToOpen.empty()) {
        // Nothing to open: back to the menu rather than reading an empty list.
        engine::Debug::LogError("OpeningLootBoxes: no chest to open");
        if (auto* curtain = engine::FindObjectOfType<LoadingCanvasController>()) {
            // The curtain's canvas may be switched off at this point, so it is enabled before its
            // animation starts; otherwise the animation would run unseen.
            if (auto* canvas = curtain->GetComponent<engine::Canvas>()) canvas->setEnabled(true);
            curtain->StartLoadingCanvasAnimation("MainMenu");
        } else {
            engine::SceneManager::LoadScene("MainMenu");
        }
        // Leaving here skips both the chest and the curtain subscription, so curtainListener_ is
        // not set on this path.
        return;
    }
    // Only reads the first entry and leaves it in the list, because the reveal panel still needs
    // it for the prize.
    Open(manager->lootBoxToOpen.front().lootBoxType);
    // The callback captures a checked reference instead of the bare this, since the event belongs
    // to the curtain class and can fire after this object is gone.
    Ref<OpeningLootBoxCanvasController> self = this;
    curtainListener_ = LoadingCanvasController::OnLoadingAnimationEnd().Add([self] {
        if (self) self->OnCanvasLoadingAnimationEnd();
    });
}

void OpeningLootBoxCanvasController::OnDestroy() {
    // A value of -1 means no subscription, which is the case when the listener has already removed
    // itself.
    if (curtainListener_ >= 0) LoadingCanvasController::OnLoadingAnimationEnd().Remove(curtainListener_);
    curtainListener_ = -1;
}

void OpeningLootBoxCanvasController::Open(LootBoxType boxType) {
    lootBoxType = boxType;
    GameObject* skeletonObject = SpawnSkeletonObject(boxType);
    auto* skeleton = skeletonObject ? skeletonObject->GetComponent<engine::SkeletonAnimation>() : nullptr;
    // Each link of the chain may be missing. A chest without a template, skeleton or running track
    // gets a duration of 0, so the reveal follows at once instead of the scene hanging.
    engine::TrackEntry* track = skeleton && skeleton->state() ? skeleton->state()->GetCurrent(0) : nullptr;
    animationDuration = track ? track->duration() : 0;
    // Taken right after the animation was spawned; HandleEvent subtracts it from the current time
    // to learn how far the animation has run.
    animationStartTime = static_cast<float>(engine::Time::time());
    if (skeleton && skeleton->state()) {
        Ref<OpeningLootBoxCanvasController> self = this;
        skeleton->state()->event.Add([self](engine::TrackEntry& entry, const engine::SkeletonEvent& e) {
            if (self) self->HandleEvent(entry, e);
        });
    }
    // Started even when no skeleton was spawned, because this timer is the only thing in the
    // controller that brings up the reveal.
    StartCoroutine(WaitForAnimationEnd(animationDuration));
    AnalyticsController::OnChestOpened(boxType);
}

GameObject* OpeningLootBoxCanvasController::SpawnSkeletonObject(LootBoxType boxType) {
    std::string name = OpeningSkeletons::TemplateName(boxType);
    // An empty name means there is no template for this chest type; without this test the bare
    // folder would be passed on as a path.
    if (name.empty()) return nullptr;
    return engine::Instantiate(OpeningSkeletons::kFolder + name, transform());
}

engine::Routine OpeningLootBoxCanvasController::WaitForAnimationEnd(float waitTime) {
    // The wait follows the clock, not the skeleton's own end event, so altering the animation's
    // playback speed would put the reveal out of step with it.
    co_await engine::WaitForSeconds{waitTime};
    engine::Instantiate(kRevealTemplate);
}

void OpeningLootBoxCanvasController::HandleEvent(engine::TrackEntry& /*entry*/, const engine::SkeletonEvent& e) {
    if (!e.data) return;
    const std::string& name = e.data->name;
    // Two event names are accepted for the same change of background. Both return before the sound
    // lookup, so a background event plays nothing.
    if (name == changeBackgroundEventName || name == changeBackgroundEventNameAlternative) {
        // The legendary chest switches at one stroke. The common and epic ones fade over what is
        // left of the animation: with a length of 6 seconds and the event at 4, the fade lasts 2
        // and ends as the reveal appears. Any other type keeps its background.
        if (lootBoxType == LootBoxType::LEGENDARY)
            ChangeBackgroundImmediately();
        else if (lootBoxType == LootBoxType::COMMON || lootBoxType == LootBoxType::EPIC)
            FadeBackgroundToWhite(animationDuration - (static_cast<float>(engine::Time::time()) - animationStartTime));
        return;
    }
    std::string sound = SoundOfEvent(name);
    if (sound.empty()) return;
    if (auto* audio = engine::FindObjectOfType<AudioController>()) audio->Play(sound, nullptr, true, false);
}

void OpeningLootBoxCanvasController::FadeBackgroundToWhite(float timeOfFading) {
    Ref<OpeningLootBoxCanvasController> self = this;
    // An event that arrives after the measured length would give a negative time, so that is
    // raised to 0. The linear ease keeps the whitening even across the remaining time.
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, std::max(0.0f, timeOfFading))
        .setEase(engine::Ease::linear)
        .onUpdate([self](float alpha) {
            if (self) self->FadingBackgroundTween(alpha);
        });
}

// Sets both sprites outright, unlike the fade, which leaves the picture opaque and lets the white
// sheet in front cover it.
void OpeningLootBoxCanvasController::ChangeBackgroundImmediately() {
    ChangeSpriteAlpha(backgroundSpriteRenderer.get(), 0);
    ChangeSpriteAlpha(whiteBackgroundSpriteRenderer.get(), 1);
}

void OpeningLootBoxCanvasController::FadingBackgroundTween(float alpha) {
    ChangeSpriteAlpha(whiteBackgroundSpriteRenderer.get(), alpha);
}

// Touches alpha alone and keeps the sprite's colour. Being static, it also serves BuildScene
// before a controller exists; a null renderer is ignored.
void OpeningLootBoxCanvasController::ChangeSpriteAlpha(engine::SpriteRenderer* spriteRenderer, float alpha) {
    if (spriteRenderer) spriteRenderer->color.a = alpha;
}

// Runs once per scene: it drops its own subscription first and resets the number to -1, so
// OnDestroy does not remove it again. The music filter therefore changes when the curtain's
// animation has ended, not when the scene loads.
void OpeningLootBoxCanvasController::OnCanvasLoadingAnimationEnd() {
    if (curtainListener_ >= 0) LoadingCanvasController::OnLoadingAnimationEnd().Remove(curtainListener_);
    curtainListener_ = -1;
    if (auto* audio = engine::FindObjectOfType<AudioController>()) audio->SetBackgroundLowPassFilter(kMusicCutoff);
}

// ---- the inert pop-up

void OpenLootBoxPopUp::Awake() {
    // Finds a text by object name at any depth below the pop-up. A missing object or one without a
    // text gives null, so the three fields have to be tested before use.
    auto text = [this](const char* name) -> engine::Text* {
        GameObject* o = engine::FindDeepChildObject(gameObject(), name);
        return o ? o->GetComponent<engine::Text>() : nullptr;
    };
    timeToOpenTextComponent = text("OpenButtonTime");
    timeLeftText = text("LeftTimeCounter_Text");
    timeLeftValue = text("LeftTimeCounter_Value");
}

// ---- wiring

void ChestOpening::Register() {
    engine::Engine::RegisterTemplate(MainMenuToOpeningCrateFadeOutAnimator::kTemplate, BuildFade);
    OpeningSkeletons::Register();
    LotteryEndController::Register();
    engine::Engine::RegisterScene(OpeningLootBoxCanvasController::kSceneName, BuildScene);
    engine::Engine::RegisterScene("ChestOpeningPreview", Preview);
}

// Returns false when there is no service or no chest waiting, and the menu then stays as it is.
// True means that the fade exists, not that the scene has loaded: the change follows once the fade
// is opaque.
bool ChestOpening::StartOpening() {
    LootBoxesManager* manager = LootBoxesManager::instance();
    if (!manager || manager->lootBoxToOpen.empty()) return false;
    // Creating the object is enough to set things going, because the fade's own Start launches the
    // routine. A template that cannot be created is reported as false.
    return engine::Instantiate(MainMenuToOpeningCrateFadeOutAnimator::kTemplate) != nullptr;
}
