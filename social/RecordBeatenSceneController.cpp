/*
 * Plays a cut-scene in which the player takes a hill record from a friend or from the world's
 * best. One of the two Initialize methods calls Show, which hides the other canvases, builds a
 * stage and a canvas from templates, dresses two skeletons and starts their animations; the
 * Initialize method then fills in names, pictures and distances. SetContinueButtonAction comes
 * after that, because it needs the canvas. Pressing continue or skip restores the camera and the
 * canvases, runs the caller's action and removes the scene.
 */
#include "social/RecordBeatenSceneController.h"

#include <algorithm>

#include "character/SkeletonAttachmentController.h"
#include "character/SkinObjects.h"
#include "character/SkinsManager.h"
#include "core/save/UserPreferences.h"
#include "core/sound/AudioController.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/effects/SkeletonRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Culture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jump/hill/HillsManager.h"
#include "jump/jumper/JumperLooks.h"
#include "menu/display/ScreenFitting.h"
#include "online/OnlineServices.h"
#include "social/FacebookPhotosDownloader.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using namespace UiWidgets;

namespace {
// Far from the jump scene's world, which the cut-scene's own camera must not see.
constexpr Vector3 kStage{-6000, -6000, 0};

// Position and scale are local to the parent. The order decides what covers what: the stadium at
// -30, the icon at -25, the shadow at -1, the steps at 0 and the jumpers at 5 and 6.
engine::SpriteRenderer* WorldSprite(Transform* parent, const std::string& name, const std::string& sprite, int order,
                                    Vector3 position = {}, Vector3 scale = {1, 1, 1}) {
    auto* o = GameObject::Create(name, parent);
    o->transform()->setLocalPosition(position);
    o->transform()->setLocalScale(scale);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteLibrary::Load(sprite);
    r->sortingOrder = order;
    return r;
}

// The name is what Show later searches for to find the skeleton and its dresser, so it has to
// match there.
void Skeleton(Transform* parent, const std::string& name, Vector3 at, int order) {
    auto* o = GameObject::Create(name, parent);
    o->transform()->setLocalPosition(at);
    o->transform()->setLocalScale({1.15f, 1.15f, 1});
    auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
    // The skeleton gets its data before the renderer and the dresser, which work on it, are added.
    skeleton->Initialize(JumperLooks::SkeletonData());
    o->AddComponent<engine::SkeletonRenderer>()->sortingOrder = order;
    o->AddComponent<SkeletonAttachmentController>();
}

// A night stadium under floodlights, a three-step podium, the record icon above it.
GameObject* BuildAnimationScene(Transform* parent) {
    auto* root = GameObject::Create("RecordBeatenAnimationScene", parent);
    // Sets the world position, so the stage lands at kStage wherever the parent stands.
    root->transform()->setPosition(kStage);
    Transform* r = root->transform();
    auto* cameraObject = GameObject::Create("RecordBeatenCamera", r);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.6f;
    camera->depth = 10;
    FitCameraToScreen(cameraObject);
    camera->backgroundColor = Hex(0x081428);
    WorldSprite(r, "Background", "Social/record_stadium", -30);
    WorldSprite(r, "GlobalRecordIcon", "Social/record_icon", -25, {0, 0.55f, 0});
    // The steps, the shadow and both jumpers hang under this object and move with it. The jumpers
    // start at -2.75 + 1.55 = -1.2 in the stage's own units.
    auto* podium = GameObject::Create("Podium", r);
    podium->transform()->setLocalPosition({0, -2.75f, 0});
    Transform* p = podium->transform();
    WorldSprite(p, "Shadow", "VMR_Skoczek_Cien", -1, {0, 0.02f, 0}, {3.6f, 1, 1});
    WorldSprite(p, "1stPlace", "Prizes/podium_1st", 0, {0, 0, 0});
    WorldSprite(p, "2ndPlace", "Prizes/podium_2nd", 0, {-1.8f, 0, 0});
    WorldSprite(p, "3rdPlace", "Prizes/podium_3rd", 0, {1.8f, 0, 0});
    // Both stand on the top step; their animations move them from and to their places.
    Skeleton(p, "PreviousRecordOwner", {0, 1.55f, 0}, 5);
    // One order above the previous holder, so the new one is drawn in front where the two overlap.
    Skeleton(p, "NewRecordOwner", {0, 1.55f, 0}, 6);
    return root;
}

// One holder's card: the picture, the name and the distance under a caption.
void Card(GameObject* canvas, const char* side, float x, const std::string& caption, engine::Color band,
          const char* picture) {
    // The labels are named side plus "Name" and side plus "Distance", for example
    // "NewRecordOwnerDistance"; SetText finds them by exactly these names. The picture's name is
    // passed in, because it ends in "Photo" or "Avatar" depending on the variant.
    GameObject* card = Panel(std::string(side) + "Card", canvas, {x, 150}, {400, 190}, kNavy);
    Band(card, 80, 360, band);
    Caption(std::string(side) + "Caption", card, {0, 52}, {360, 34}, caption, 22, kMist, true);
    GameObject* frame = Panel(std::string(side) + "PictureFrame", card, {-120, -22}, {118, 118}, kSnow);
    // The default photo stands in until SetPicture puts the holder's own picture here.
    Emblem(Child(picture, frame, {0, 0}, {108, 108}), "Social/default_photo");
    Label(Child(std::string(side) + "Name", card, {70, 5}, {230, 40}), "", 26, kSnow, true,
          engine::TextAnchor::MiddleLeft)
        ->gameObject()
        ->setName(std::string(side) + "Name");
    Label(Child(std::string(side) + "Distance", card, {70, -45}, {230, 48}), "", 34, kGold, true,
          engine::TextAnchor::MiddleLeft);
}

GameObject* BuildCanvas(Transform* parent, bool friendVariant) {
    GameObject* canvas = ScreenCanvas(friendVariant ? "FriendRecordBeatenCanvas" : "GlobalRecordBeatenCanvas", parent, 700);
    GameObject* top = Panel("TitlePlate", canvas, {0, 300}, {760, 96}, kGlass);
    Caption("Title", top, {0, 18}, {720, 44},
            Text(friendVariant ? "RecordBeaten_FriendTitle" : "RecordBeaten_WorldTitle"), 34, kGold, true);
    // Left blank; Show and then the Initialize methods write the hill into it.
    Caption("HillName", top, {0, -24}, {720, 34}, "", 24, kSnow, false);
    Card(canvas, "PreviousRecordOwner", -410, Text("RecordBeaten_PreviousHolder"), kMuted,
         friendVariant ? "PreviousRecordOwnerPhoto" : "PreviousRecordOwnerAvatar");
    Card(canvas, "NewRecordOwner", 410, Text("RecordBeaten_NewHolder"), kAccent,
         friendVariant ? "NewRecordOwnerPhoto" : "NewRecordOwnerAvatar");
    // Both buttons are built without an action. SetContinueButtonAction finds them by name and
    // attaches the listeners.
    Button("SkipButton", canvas, {-500, -300}, {200, 64}, kQuiet, Text("RecordBeaten_Skip"), kSnow, nullptr);
    GameObject* next = Button("ContinueButton", canvas, {480, -300}, {260, 76}, kAccent, Text("RecordBeaten_Continue"), kSnow, nullptr);
    // Starts hidden, with skip as the way out, until the canvas's handler brings it in.
    next->SetActive(false);
    canvas->AddComponent<RecordBeatenCanvasEventsHandler>();
    return canvas;
}

// Covers inactive canvases too. Those at or below "except" are left as they are; null exempts
// none.
void SetCanvasesEnabled(bool enabled, GameObject* except) {
    for (auto* canvas : engine::FindObjectsOfType<engine::Canvas>(true)) {
        if (except && canvas->transform()->IsChildOf(except->transform())) continue;
        canvas->setEnabled(enabled);
    }
}

// The record-beaten scene on its own, as a player would see it on a hill of the catalogue.
void BuildPreview(bool friendVariant) {
    // Show switches the main camera off and the end of the scene switches it on again, so the
    // preview brings one of its own.
    auto* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>()->orthographic = true;
    auto* controller = RecordBeatenSceneController::FindOrCreate();
    const auto& hills = HillsManager().GetAllHills();
    // Hill 100 if the catalogue has it, else the first hill, else 0, for which the hill line stays
    // blank.
    int hill = HillsManager().GetHill(100) ? 100 : hills.empty() ? 0 : hills.front().id;
    if (friendVariant) {
        controller->InitializeAnimationSceneForFriendRecord(hill, 131.5f, {hill, 128, "friend-1", {2, 3, 2}});
    } else {
        RecordNew record;
        record.hillId = std::to_string(hill);
        record.worldRecord = 129.5f;
        record.worldRecordName = "MARTA NORD";
        record.worldAvatar = {2, 3, 2};
        controller->InitializeAnimationSceneForGlobalRecord(hill, 131.5f, record);
    }
    // Even an empty action is worth setting: without this call the buttons have no listeners and
    // the scene could not be closed.
    controller->SetContinueButtonAction([] {});
}
}  // namespace

// Show instantiates these templates by name, so they have to be offered before the first record is
// shown. The scene checks keep a repeated call from registering a scene twice.
void RecordBeatenSceneController::Register() {
    OfferTemplate(kAnimationScene, BuildAnimationScene);
    OfferTemplate(kFriendCanvas, [](Transform* parent) { return BuildCanvas(parent, true); });
    OfferTemplate(kGlobalCanvas, [](Transform* parent) { return BuildCanvas(parent, false); });
    if (!engine::Engine::HasScene(kPreviewScene)) engine::Engine::RegisterScene(kPreviewScene, [] { BuildPreview(false); });
    if (!engine::Engine::HasScene(kFriendPreviewScene))
        engine::Engine::RegisterScene(kFriendPreviewScene, [] { BuildPreview(true); });
}

// Inactive objects are searched too, so an existing controller is used again instead of a second
// one being made.
RecordBeatenSceneController* RecordBeatenSceneController::FindOrCreate() {
    if (auto* found = engine::FindObjectOfType<RecordBeatenSceneController>(true)) return found;
    return GameObject::Create("RecordBeatenScene")->AddComponent<RecordBeatenSceneController>();
}

// The part both variants share. It returns with the canvas in place but the cards still unfilled,
// so the callers write their texts afterwards.
GameObject* RecordBeatenSceneController::Show(const char* canvasTemplate, bool friendVariant, const NetworkAvatar& previousLook) {
    // Cleared for this run: looped silences the sound events and continued_ blocks the buttons, so
    // values left from an earlier scene would mute this one or keep it open.
    looped = false;
    continued_ = false;
    // A scene that is still standing is removed first, so two stages do not overlap at the same
    // place.
    if (animationSceneInstance) engine::Destroy(animationSceneInstance.get());
    if (canvasInstance_) engine::Destroy(canvasInstance_.get());
    // Comes before the new canvas is made; in the other order it would hide that one too.
    SetCanvasesEnabled(false, nullptr);
    // Remembered so that OnContinueButtonPressed can switch the same camera on again.
    mainCamera = engine::Camera::main();
    GameObject* scene = engine::Instantiate(kAnimationScene, transform());
    animationSceneInstance = scene;
    if (friendVariant)
        if (auto* icon = engine::FindDeepChildObject(scene, "GlobalRecordIcon")) icon->SetActive(false);
    // A root of its own: an overlay canvas under the far-away stage would be drawn off the screen.
    GameObject* canvas = engine::Instantiate(canvasTemplate, transform());
    canvasInstance_ = canvas;
    if (mainCamera) mainCamera->setEnabled(false);
    GameObject* previous = engine::FindDeepChildObject(scene, "PreviousRecordOwner");
    GameObject* next = engine::FindDeepChildObject(scene, "NewRecordOwner");
    previousRecordOwner = previous ? previous->GetComponent<engine::SkeletonAnimation>() : nullptr;
    newRecordOwner = next ? next->GetComponent<engine::SkeletonAnimation>() : nullptr;
    // The new holder is the player and wears the current outfit; the other skeleton is dressed
    // from the look stored with the record.
    if (auto* dress = next ? next->GetComponent<SkeletonAttachmentController>() : nullptr) dress->SetCurrentPlayerSkin();
    if (auto* dress = previous ? previous->GetComponent<SkeletonAttachmentController>() : nullptr) {
        dress->SetAttachment(previousLook.foot, SkinParts::FOOT);
        dress->SetAttachment(previousLook.torso, SkinParts::TORSO);
        // An unknown helmet would read a missing skin: the skeleton keeps its own.
        SkinsManager* skins = SkinsManager::instance();
        if (skins && skins->GetHelmetSkin(previousLook.head)) dress->SetAttachment(previousLook.head, SkinParts::HELMET);
    }
    // Holds both skeletons still for a second, so the handlers below are attached before the
    // animations move.
    StartCoroutine(DelayedStart());
    engine::Ref<RecordBeatenSceneController> self = this;
    // Both skeletons report to the same HandleEvents, which tells them apart by the event's name.
    // The handlers check the Ref first, because a skeleton may still report when the controller is
    // gone.
    for (auto* skeleton : {previousRecordOwner.get(), newRecordOwner.get()}) {
        if (!skeleton || !skeleton->state()) continue;
        skeleton->state()->event.Add([self](engine::TrackEntry& entry, const engine::SkeletonEvent& e) {
            if (self) self->HandleEvents(entry, e);
        });
    }
    // Each skeleton has its own end handler, as their idle parts start at different times.
    if (previousRecordOwner && previousRecordOwner->state())
        previousRecordOwner->state()->complete.Add([self](engine::TrackEntry& entry) {
            if (self) self->ReplayPreviousRecordOwnerIdleAnimation(entry);
        });
    if (newRecordOwner && newRecordOwner->state())
        newRecordOwner->state()->complete.Add([self](engine::TrackEntry& entry) {
            if (self) self->ReplayNewRecordOwnerIdleAnimation(entry);
        });
    // A first value for the line; both callers overwrite it with their own hill right after Show.
    SetText("HillName", GetHillAndRegionName(0));
    return canvas;
}

// Kept as Refs because the player can skip during the waits, which destroys the skeletons; they
// are tested again after each wait.
engine::Routine RecordBeatenSceneController::DelayedStart() {
    engine::Ref<engine::SkeletonAnimation> previous = previousRecordOwner, next = newRecordOwner;
    // This plain pointer is used before the first wait alone. Afterwards the renderer is fetched
    // anew from the checked Ref.
    engine::Renderer* hidden = next ? next->GetComponent<engine::Renderer>() : nullptr;
    if (previous) {
        previous->timeScale = 0;
        // Started without looping: the clip has an opening part that plays once, and the end
        // handlers repeat just the idle part.
        if (previous->state()) previous->state()->SetAnimation(0, "old_record_guy", false);
    }
    if (next) {
        next->timeScale = 0;
        if (next->state()) next->state()->SetAnimation(0, "new_record_guy", false);
    }
    // During the hold the podium shows the old holder alone; the new one would otherwise stand
    // frozen in the first pose.
    if (hidden) hidden->setEnabled(false);
    co_await engine::WaitForSeconds(1);
    if (previous) previous->timeScale = 1;
    if (next) next->timeScale = 1;
    // One frame at normal speed lets the animation leave its first pose before the new holder
    // becomes visible.
    co_await engine::NextFrame{};
    if (next)
        if (auto* renderer = next->GetComponent<engine::Renderer>()) renderer->setEnabled(true);
}

// Collects the start times of the idle parts and plays the sounds. The times are taken before the
// looped check, because they are needed however far the other skeleton has come.
void RecordBeatenSceneController::HandleEvents(engine::TrackEntry& entry, const engine::SkeletonEvent& e) {
    // The event's own text serves as its name when it carries no data.
    const std::string& name = e.data ? e.data->name : e.stringValue;
    // A negative value means "not known yet". The first time found is kept, so later passes
    // through the loop do not change it.
    if (previousRecordOwnerIdleAnimationStartTime < 0 && name == "old_record_idle_start")
        previousRecordOwnerIdleAnimationStartTime = entry.trackTime();
    if (newRecordOwnerIdleAnimationStartTime < 0 && name == "new_record_idle_start")
        newRecordOwnerIdleAnimationStartTime = entry.trackTime();
    // As soon as either animation has finished once, sounds stop for both; otherwise events in the
    // repeated part would play again with each round.
    if (looped) return;
    // A listed event name is also the name of the sound to play; other events pass silently.
    for (const char* sound : kSoundEvents)
        if (name == sound) {
            if (auto* audio = AudioController::instance()) audio->Play(sound, nullptr, true, false);
            return;
        }
}

// Jumps back to the start of the idle part instead of the clip's beginning. With a marker at 2.5 s
// in a clip of 4 s, the first pass runs from 0 to 4 and later ones from 2.5 to 4.
void RecordBeatenSceneController::ReplayPreviousRecordOwnerIdleAnimation(engine::TrackEntry& entry) {
    looped = true;
    // If the marker event did not come, the time is still negative and the limit makes the whole
    // clip repeat from 0.
    entry.setTrackTime(std::max(0.0f, previousRecordOwnerIdleAnimationStartTime));
}

// The same jump with the new holder's own marker; the two loops may differ in length.
void RecordBeatenSceneController::ReplayNewRecordOwnerIdleAnimation(engine::TrackEntry& entry) {
    looped = true;
    entry.setTrackTime(std::max(0.0f, newRecordOwnerIdleAnimationStartTime));
}

// The translated region followed by the construction point, such as "K 120" for 120. An id the
// catalogue does not know gives an empty text.
std::string RecordBeatenSceneController::GetHillAndRegionName(int hillId) {
    const Hill* hill = HillsManager().GetHill(hillId);
    if (!hill) return "";
    return Text(hill->worldName) + " K " + std::to_string(hill->constructionPoint);
}

// Searches the current canvas and does nothing without a canvas or a label of that name, so a call
// after the scene has closed has no effect.
void RecordBeatenSceneController::SetText(const char* name, const std::string& text) {
    GameObject* scene = canvasInstance_.get();
    if (auto* label = scene ? engine::GetComponentFromNamedChild<engine::Text>(scene, name) : nullptr) label->text = text;
}

// A null picture is replaced by the default photo, so the callers can pass on what a service
// returned unchecked.
void RecordBeatenSceneController::SetPicture(const char* name, std::shared_ptr<engine::Sprite> sprite) {
    GameObject* scene = canvasInstance_.get();
    if (auto* image = scene ? engine::GetComponentFromNamedChild<engine::Image>(scene, name) : nullptr)
        image->sprite = sprite ? sprite : FacebookPhotosDownloader::DefaultPhoto();
}

namespace {
// 131.5 becomes "131.5 m"; both cards use this, so the two distances read alike.
std::string Metres(float distance) { return engine::Culture::FloatToString(distance, 1) + " m"; }
}  // namespace

// Names and photos come from the social service, by the id stored in the record for the friend and
// by the signed-in user for the player.
void RecordBeatenSceneController::InitializeAnimationSceneForFriendRecord(int hillId, float distance,
                                                                         const FriendHillRecord& record) {
    // Has to come first: SetText and SetPicture write into the canvas made here.
    Show(kFriendCanvas, true, record.profile);
    OnlineServices& social = OnlineServices::Current();
    SetText("HillName", GetHillAndRegionName(hillId));
    // A friend the list does not know: no name, the default picture; the scene plays all the same.
    SetText("PreviousRecordOwnerName", social.GetFriendName(record.facebook_id));
    SetPicture("PreviousRecordOwnerPhoto", social.GetFriendPhoto(record.facebook_id));
    SetText("PreviousRecordOwnerDistance", Metres(record.distance));
    SetText("NewRecordOwnerName", social.GetSocialUserName());
    SetPicture("NewRecordOwnerPhoto", social.GetSocialUserPhoto());
    SetText("NewRecordOwnerDistance", Metres(distance));
}

// The world variant needs no social service: the names come from the record and the saved player
// data, and helmets stand in for photos.
void RecordBeatenSceneController::InitializeAnimationSceneForGlobalRecord(int hillId, float distance, const RecordNew& record) {
    Show(kGlobalCanvas, false, record.worldAvatar);
    SetText("HillName", GetHillAndRegionName(hillId));
    SetText("PreviousRecordOwnerName", record.worldRecordName);
    SetText("PreviousRecordOwnerDistance", Metres(record.worldRecord));
    // May be null; the player's name is then empty and the helmet id falls back to 0.
    UserPreferences* holder = UserPreferences::FindHolder();
    SetText("NewRecordOwnerName", holder ? holder->playerData.playerName : "");
    SetText("NewRecordOwnerDistance", Metres(distance));
    SkinsManager* skins = SkinsManager::instance();
    // The plain helmet icon serves in three cases: no skins manager, an unknown id, or a helmet
    // without a picture path.
    auto helmetPicture = [&](int id, Globals::GENDER gender) -> std::shared_ptr<engine::Sprite> {
        const HelmetSkin* helmet = skins ? skins->GetHelmetSkin(id) : nullptr;
        // The conditional yields a temporary string, and binding it to the reference keeps it
        // alive until the lambda returns.
        const std::string& path = helmet ? helmet->GetShopImage(gender) : std::string();
        return path.empty() ? engine::SpriteLibrary::Load("icon_helmet") : engine::SpriteLibrary::Load(path);
    };
    // The male picture is used for the previous holder in every case; for the player the saved
    // gender decides, with 1 as female.
    SetPicture("PreviousRecordOwnerAvatar", helmetPicture(record.worldAvatar.head, Globals::GENDER::MALE));
    auto gender = holder && holder->playerData.playerGender == 1 ? Globals::GENDER::FEMALE : Globals::GENDER::MALE;
    SetPicture("NewRecordOwnerAvatar", helmetPicture(holder ? holder->playerData.jumperData.head : 0, gender));
}

// Call it after one of the Initialize methods, since the buttons belong to the canvas they create.
// Without a canvas the action is stored but no button leads to it.
void RecordBeatenSceneController::SetContinueButtonAction(std::function<void()> action) {
    OnContinueButtonPressedAction = std::move(action);
    GameObject* scene = canvasInstance_.get();
    engine::Ref<RecordBeatenSceneController> self = this;
    // Skip and continue do the same thing, so the caller has one action to provide for both.
    for (const char* name : {"ContinueButton", "SkipButton"})
        if (auto* button = scene ? engine::GetComponentFromNamedChild<engine::Button>(scene, name) : nullptr)
            button->onClick.AddListener([self] {
                if (self) self->OnContinueButtonPressed();
            });
}

void RecordBeatenSceneController::OnContinueButtonPressed() {
    // However often it is pressed (continue and skip together), the competition goes on once.
    if (continued_) return;
    continued_ = true;
    GameObject* scene = animationSceneInstance.get();
    // The cut-scene's own canvas is left out because it is about to be destroyed.
    SetCanvasesEnabled(true, canvasInstance_.get());
    if (mainCamera) mainCamera->setEnabled(true);
    // Runs after the canvases and the main camera are back, so the action finds the normal screen,
    // and before the stage is destroyed.
    if (OnContinueButtonPressedAction) OnContinueButtonPressedAction();
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
    if (scene) engine::Destroy(scene);
    if (canvasInstance_) engine::Destroy(canvasInstance_.get());
    // Cleared so that the next Show does not destroy them again and late SetText calls find no
    // canvas.
    animationSceneInstance = nullptr;
    canvasInstance_ = nullptr;
}

// The count starts with the canvas, about when DelayedStart begins its hold, which is why the wait
// in Reveal includes that second.
void RecordBeatenCanvasEventsHandler::Start() { StartCoroutine(Reveal()); }

engine::Routine RecordBeatenCanvasEventsHandler::Reveal() {
    // The canvas's own animation: the continue button comes when the cheering does (after the 1 s hold).
    co_await engine::WaitForSeconds(1 + kContinueAfter);
    FadeInContinueButton();
}

// Swaps skip for continue. The trigger is optional: without an animator the button simply appears.
void RecordBeatenCanvasEventsHandler::FadeInContinueButton() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("FadeInContinueButton");
    // Activated here in code, so the button comes even if no animation shows it.
    if (auto* next = engine::FindDeepChildObject(gameObject(), "ContinueButton")) next->SetActive(true);
    if (auto* skip = engine::FindDeepChildObject(gameObject(), "SkipButton")) {
        // Skip stops taking taps and presses before it is hidden, so from here on continue is the
        // one way to close the scene.
        if (auto* image = skip->GetComponent<engine::Image>()) image->raycastTarget = false;
        if (auto* button = skip->GetComponent<engine::Button>()) button->interactable = false;
        skip->SetActive(false);
    }
}
