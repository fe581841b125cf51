/*
 * Shows balloons beside career hills for which a friend's record notice is held. DressRegionPage
 * puts a placement component on every level and then the page component, whose Awake starts a
 * delayed pass over the levels and listens for pushed notices; both ways end in the page's
 * CreateNotification. That method spawns a bubble through the level's placement component, fills
 * it through the initializer and remembers it on the level's button. The bubble scales itself in
 * and, while the friends list is still loading, polls until the name and photo can be set.
 */
#include "social/FriendsRecordNotifications.h"

#include <charconv>

#include "core/state/Globals.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MenuServices.h"
#include "menu/career/MainMenuMapController.h"
#include "social/FacebookController.h"
#include "social/FriendsActionsMessages.h"
#include "social/FriendsRecordsController.h"

using engine::GameObject;
using namespace UiWidgets;

namespace {

// The whole text must be a number that fits an int: "12" gives 12, while "", "12a", " 7" and an
// overflowing value give nullopt. from_chars stops at the first character it can't use, hence the
// test that it reached the end.
std::optional<int> HillIdOf(const MapLevelButton& level) {
    int id = 0;
    const std::string& text = level.idSkoczni;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return id;
}

MapLevelButton* LevelButtonOf(engine::Transform* level) {
    return level ? level->gameObject()->GetComponent<MapLevelButton>() : nullptr;
}

}  // namespace

// ---- the region page

void FriendsRecordNotificationsInRegion::Awake() {
    DefineConnections();
    StartCoroutine(DisposeNotifications());
    if (auto messaging = Globals::instance()->friendsMessaging) {
        messaging_ = messaging;
        // The handler tests this reference before use, so a notice that arrives after the
        // component is gone does nothing.
        engine::Ref<FriendsRecordNotificationsInRegion> self = this;
        listener_ = messaging->OnFriendBeatRecordAction.Add([self](const FriendBeatRecordMessage& message) {
            if (self) self->OnNewRecordMessage(message);
        });
    }
}

void FriendsRecordNotificationsInRegion::OnDisable() {
    // The page holds the messaging weakly, so it may already be gone here. Setting the listener to
    // -1 afterwards makes a second call harmless.
    if (auto messaging = messaging_.lock(); messaging && listener_ >= 0) messaging->OnFriendBeatRecordAction.Remove(listener_);
    listener_ = -1;
}

void FriendsRecordNotificationsInRegion::DefineConnections() {
    levelsOriginTransform = engine::FindDeepChild(transform(), "Levels");
    notificationsOriginTransform = engine::FindDeepChild(transform(), "FriendsRecordNotifications");
}

std::vector<engine::Transform*> FriendsRecordNotificationsInRegion::GetLevelsTransforms(engine::Transform* levels) {
    std::vector<engine::Transform*> out;
    if (!levels) return out;
    // Takes the smaller of the two counts, so GetChild stays in range and children past
    // levelsPerRegion are ignored: with 12 children and a limit of 9, indexes 0 to 8 are taken.
    int n = std::min(levels->childCount(), Globals::instance()->levelsPerRegion);
    for (int i = 0; i < n; ++i) out.push_back(levels->GetChild(i));
    return out;
}

// The first pass over the page. Only a hill with a notice costs a pause, so three noticed hills
// get their bubbles about 0.3, 0.37 and 0.44 seconds after the start, however many hills lie
// between them.
engine::Routine FriendsRecordNotificationsInRegion::DisposeNotifications() {
    co_await engine::WaitForSeconds(kFirstDelay);
    levelsTransforms = GetLevelsTransforms(levelsOriginTransform);
    // Set before the loop, not after it: from here on levelsTransforms is filled, and
    // OnNewRecordMessage can serve a notice pushed while this routine is paused between two
    // bubbles.
    disposed_ = true;
    for (engine::Transform* level : levelsTransforms) {
        MapLevelButton* button = LevelButtonOf(level);
        if (!button) continue;
        auto id = HillIdOf(*button);
        if (!id) {
            engine::Debug::LogError("FriendsRecordNotificationsInRegion: the hill id '" + button->idSkoczni + "' is no number");
            continue;
        }
        auto messaging = Globals::instance()->friendsMessaging;
        // Each hill is asked for when its turn comes, not all at the start, so the pass works with
        // the notices held at that moment.
        std::shared_ptr<FriendBeatRecordMessage> message = messaging ? messaging->GetMessageForHill(*id) : nullptr;
        if (!message) continue;
        CreateNotification(level, *message);
        co_await engine::WaitForSeconds(kNextDelay);
    }
}

void FriendsRecordNotificationsInRegion::OnNewRecordMessage(const FriendBeatRecordMessage& message) {
    // Until the first delay is over the level list is empty, so a push has no level to go to; the
    // pass that follows asks the messaging for each hill itself.
    if (!disposed_) return;
    for (engine::Transform* level : levelsTransforms) {
        MapLevelButton* button = LevelButtonOf(level);
        // An id that doesn't parse is nullopt, which never equals a number, so such a level is
        // skipped here without a second log entry.
        if (!button || HillIdOf(*button) != message.HillID()) continue;
        CreateNotification(level, message);
        // The hill panel then shows the new best friend's record.
        if (auto* records = Globals::instance()->friendsRecordsController.get()) records->GetHillsRecordsFromServer({message.HillID()});
    }
}

// Needs the level's button, its placement component and the page's bubble container; if one is
// missing nothing changes, and a bubble already shown stays.
void FriendsRecordNotificationsInRegion::CreateNotification(engine::Transform* level, const FriendBeatRecordMessage& message) {
    MapLevelButton* button = LevelButtonOf(level);
    auto* place = level ? level->gameObject()->GetComponent<FriendsRecordNotification>() : nullptr;
    if (!button || !place || !notificationsOriginTransform) return;
    // A farther notice for the same hill replaces the bubble shown, not adds a second one.
    if (button->recordNotification) engine::Destroy(button->recordNotification.get());
    // The bubble is a child of the page's common container, not of the level, so the level's place
    // has to be handed over as a world position.
    GameObject* bubble = place->CreateNotification(notificationsOriginTransform, level->position());
    if (!bubble) return;
    if (auto* init = bubble->GetComponent<FriendsRecordNotificationInitializer>()) init->Initialize(message);
    // Remembered so that the next notice for this hill can find and remove this bubble.
    button->recordNotification = bubble;
}

// ---- placing a bubble

GameObject* FriendsRecordNotification::CreateNotification(engine::Transform* parent, engine::Vector3 worldPosition) {
    GameObject* bubble = SpawnNotification(parent, enableUpNotification);
    if (!bubble) return nullptr;
    // The world position comes first because the vertical offset is added to the anchored position
    // that results from it; the other way round the offset would be overwritten.
    bubble->transform()->setPosition(worldPosition);
    SetNotificationVerticalOffset(bubble->rectTransform());
    if (auto* offset = bubble->GetComponent<FriendsRecordNotificationPanelOffset>()) offset->SetHorizontalOffset(panelHorizontalOffset);
    return bubble;
}

GameObject* FriendsRecordNotification::SpawnNotification(engine::Transform* parent, bool upwards) {
    return engine::Instantiate(upwards ? upNotificationPath : downNotificationPath, parent);
}

// Shifts the bubble relative to its present place, so it must run once per bubble. With the
// default values an ordinary hill's bubble moves up 84 or down 50, a boss hill's up 135 or down
// 125.
void FriendsRecordNotification::SetNotificationVerticalOffset(engine::RectTransform* rect) {
    if (!rect) return;
    if (enableUpNotification)
        rect->anchoredPosition.y += isBossLevel ? bossUpwardsVerticalOffset : upwardsVerticalOffset;
    else
        rect->anchoredPosition.y -= isBossLevel ? bossDownwardsVerticalOffset : downwardsVerticalOffset;
}

void FriendsRecordNotificationPanelOffset::SetHorizontalOffset(float x) {
    // Looked up by name on first use and then kept. Only x is written below; the height
    // BuildBubble gave the panel stays.
    if (!panel) {
        engine::Transform* t = engine::FindDeepChild(transform(), "Panel");
        panel = t ? t->gameObject()->rectTransform() : nullptr;
    }
    if (panel) panel->anchoredPosition.x = x;
}

// ---- the bubble's content

void FriendsRecordNotificationInitializer::Awake() {
    // A reference that is already set wins over the lookup by child name.
    if (!friendPhoto) friendPhoto = engine::GetComponentFromNamedChild<engine::Image>(gameObject(), "FriendPhoto");
    if (!friendName) friendName = engine::GetComponentFromNamedChild<engine::Text>(gameObject(), "FriendName");
}

std::string FriendsRecordNotificationInitializer::FirstName(const std::string& name) {
    // Without a blank, find returns npos and substr keeps the whole name: "Marta Nord" becomes
    // "Marta", "Jan" stays "Jan".
    return name.substr(0, name.find(' '));
}

void FriendsRecordNotificationInitializer::Initialize(const FriendBeatRecordMessage& message) {
    // A copy is kept because the waiting routine reads the message long after the caller's
    // reference may have ended.
    recordMessageData = std::make_shared<FriendBeatRecordMessage>(message);
    FacebookController* facebook = FacebookController::instance();
    if (friendName) friendName->text = facebook ? FirstName(facebook->GetUserNameFromFacebookId(message.FriendFacebookId())) : "";
    if (facebook && facebook->IsFriendsListDownloaded())
        SetPhoto();
    else
        StartCoroutine(WaitForFacebooksPhotosDownload());
}

void FriendsRecordNotificationInitializer::SetPhoto() {
    FacebookController* facebook = FacebookController::instance();
    if (!friendPhoto || !recordMessageData || !facebook) return;
    // When no photo comes back, the picture already on the bubble stays, which is the default
    // photo from the template.
    if (auto photo = facebook->GetFriendPhoto(recordMessageData->FriendFacebookId())) friendPhoto->sprite = photo;
}

// Ends with the bubble: its routines go with it.
engine::Routine FriendsRecordNotificationInitializer::WaitForFacebooksPhotosDownload() {
    while (true) {
        // Pauses before each look, the first included, since Initialize has just found the list
        // not ready.
        co_await engine::WaitForSeconds(kPhotoCheckInterval);
        FacebookController* facebook = FacebookController::instance();
        if (facebook && facebook->IsFriendsListDownloaded()) break;
    }
    FacebookController* facebook = FacebookController::instance();
    // The name is set again because Initialize asked for it before the friends list was there.
    if (friendName && recordMessageData && facebook)
        friendName->text = FirstName(facebook->GetUserNameFromFacebookId(recordMessageData->FriendFacebookId()));
    SetPhoto();
}

// ---- the bubble's pop

FriendsRecordNotificationAnimator::FriendsRecordNotificationAnimator() {
    // The tweens below name their update method by the string "ScaleTween", so this slot name and
    // those in onUpdate must stay the same.
    Slot("ScaleTween", [this](float v) { ScaleTween(v); });
    Slot("ScaleDownNotification", [this] { ScaleDownNotification(); });
}

void FriendsRecordNotificationAnimator::Awake() {
    // Starts at zero size so the bubble can't be seen at full size before the tween's first
    // update.
    ScaleTween(0);
    ScaleUpNotification();
}

void FriendsRecordNotificationAnimator::ScaleUpNotification() {
    // The "back" easing overshoots: the scale rises a little above 1 before it settles there,
    // which makes the pop.
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, kTime).setEase(engine::Ease::easeOutBack).onUpdate("ScaleTween");
}

void FriendsRecordNotificationAnimator::ScaleDownNotification() {
    // Runs the pop backwards, swelling slightly before it shrinks. It changes the scale only; the
    // object remains.
    engine::Tweens::Value(gameObject(), 1.0f, 0.0f, kTime).setEase(engine::Ease::easeInBack).onUpdate("ScaleTween");
}

void FriendsRecordNotificationAnimator::ScaleTween(float value) { transform()->setLocalScale(engine::Vector3{1, 1, 1} * value); }

// ---- templates and the preview

namespace {

constexpr const char* kPreviewScene = "FriendRecordBubblesPreview";

// A balloon: the root stands where the tail points; the panel sits above (or below) it.
GameObject* BuildBubble(engine::Transform* parent, bool up) {
    GameObject* root = GameObject::CreateUI(up ? "FriendsRecordNotification_Up" : "FriendsRecordNotification_Down", parent);
    root->rectTransform()->sizeDelta = {0, 0};
    // Below a button the balloon keeps clear of the hill's name plate.
    const float tail = 22, gap = up ? 8.0f : 34.0f;
    GameObject* tailObject = GameObject::CreateUI("Tail", root->transform());
    tailObject->rectTransform()->sizeDelta = {28, tail};
    // Offsets are centres measured from the root. Upwards the tail sits at 8 + 11 = 19, downwards
    // at -34 - 11 = -45.
    tailObject->rectTransform()->anchoredPosition = {0, up ? gap + tail / 2 : -gap - tail / 2};
    // The balloon above a button needs the tail that points down, and the one below it the tail
    // that points up.
    Emblem(tailObject, up ? "Social/bubble_tail_down" : "Social/bubble_tail_up");
    GameObject* panel = GameObject::CreateUI("Panel", root->transform());
    auto* rt = panel->rectTransform();
    rt->sizeDelta = {176, 66};
    // 33 is half the panel's height, and the 2 makes panel and tail overlap so no seam shows:
    // upwards the centre is 8 + 22 - 2 + 33 = 61, the lower edge 28 and the tail's top 30.
    rt->anchoredPosition = {0, up ? gap + tail - 2 + 33 : -gap - tail + 2 - 33};
    // The panel takes no taps itself, so it doesn't block a button beneath it.
    Picture(panel, kRounded, kSnow, true)->raycastTarget = false;
    GameObject* photo = GameObject::CreateUI("FriendPhoto", panel->transform());
    photo->rectTransform()->sizeDelta = {40, 40};
    photo->rectTransform()->anchoredPosition = {-57, 0};
    Emblem(photo, "Social/default_photo");
    GameObject* ring = GameObject::CreateUI("PhotoRing", panel->transform());
    ring->rectTransform()->sizeDelta = {64, 64};
    ring->rectTransform()->anchoredPosition = {-57, 0};
    Emblem(ring, "Social/photo_ring", kSnow);
    GameObject* name = GameObject::CreateUI("FriendName", panel->transform());
    name->rectTransform()->sizeDelta = {104, 30};
    name->rectTransform()->anchoredPosition = {26, 10};
    Label(name, "", 22, kInk, true, engine::TextAnchor::MiddleLeft, 14);
    GameObject* line = GameObject::CreateUI("RecordLine", panel->transform());
    line->rectTransform()->sizeDelta = {104, 22};
    line->rectTransform()->anchoredPosition = {26, -14};
    Label(line, Text("FriendsRecord_BeatYou"), 16, kAccent, true, engine::TextAnchor::MiddleLeft, 11);
    // The children are made before these components, which find them by the names "FriendPhoto",
    // "FriendName" and "Panel". Renaming a child leaves its pointer null, and the null checks then
    // skip it silently.
    root->AddComponent<FriendsRecordNotificationInitializer>();
    root->AddComponent<FriendsRecordNotificationAnimator>();
    root->AddComponent<FriendsRecordNotificationPanelOffset>();
    return root;
}

void BuildPreview() {
    GameObject* canvas = ScreenCanvas("FriendRecordBubblesPreview", nullptr, 20);
    Panel("Sky", canvas, {0, 0}, {1280, 720}, kNight);
    std::string path = MainMenuMapController::CareerRegionTemplate(1);
    if (path.empty()) return;
    // The later half of the region, where the boss hill is.
    GameObject* page = engine::Instantiate(path, canvas->transform());
    if (!page) return;
    page->rectTransform()->anchoredPosition = {-1080, 0};
    auto* facebook = FacebookController::instance();
    const char* names[] = {"Marta Nord", "Jan", "Ola Zima"};
    for (int i = 0; i < 3; ++i) {
        auto user = std::make_shared<FacebookUser>();
        // The ids "friend-0" to "friend-2" are used again for the messages below, which ties each
        // notice to a name and photo.
        user->userId = "friend-" + std::to_string(i);
        user->userName = names[i];
        user->userPhoto = engine::SpriteLibrary::Load("Social/default_photo");
        user->photoDownloaded = true;
        facebook->facebookFriendsList.push_back(user);
    }
    // With the list marked as downloaded, a bubble sets its photo at once and doesn't start
    // polling.
    facebook->isFriendsListDownloaded = true;
    auto messaging = Globals::instance()->friendsMessaging;
    engine::Transform* levels = engine::FindDeepChild(page->transform(), "Levels");
    if (!messaging || !levels) return;
    // Hills 5 and 7 of the nine and the boss hill; hill 7's bubble below its button.
    int at[] = {4, 6, 8};
    for (int i = 0; i < 3; ++i) {
        if (at[i] >= levels->childCount()) continue;
        engine::Transform* level = levels->GetChild(at[i]);
        auto* button = LevelButtonOf(level);
        auto id = button ? HillIdOf(*button) : std::nullopt;
        if (!id) continue;
        if (i == 1)
            if (auto* place = level->gameObject()->GetComponent<FriendsRecordNotification>()) place->enableUpNotification = false;
        // Added in the same call that builds the page, so the notices are in place before a page
        // routine's first delay of 0.3 seconds is over.
        messaging->AddFriendBeatRecordMessage(std::make_shared<FriendBeatRecordMessage>(
            100 + i, "NEW_FRIEND_RECORD", "friend-" + std::to_string(i), *id, 130.5f + i));
    }
}

}  // namespace

namespace FriendsRecordNotifications {

void Register() {
    OfferTemplate(FriendsRecordNotification::kUpTemplate, [](engine::Transform* parent) { return BuildBubble(parent, true); });
    OfferTemplate(FriendsRecordNotification::kDownTemplate, [](engine::Transform* parent) { return BuildBubble(parent, false); });
    // A scene may be registered only once under its name here, so calling Register again leaves
    // the first one in place.
    if (!engine::Engine::HasScene(kPreviewScene)) engine::Engine::RegisterScene(kPreviewScene, BuildPreview);
}

void DressRegionPage(GameObject* page) {
    if (!page) return;
    engine::Transform* levels = engine::FindDeepChild(page->transform(), "Levels");
    if (levels)
        for (int i = 0; i < levels->childCount(); ++i) {
            GameObject* level = levels->GetChild(i)->gameObject();
            auto* place = level->AddComponent<FriendsRecordNotification>();
            // The boss flag is copied once, so the button must already carry it when the page is
            // dressed. It selects the larger offsets for the bubble.
            if (auto* button = level->GetComponent<MapLevelButton>()) place->isBossLevel = button->isBossLevel;
        }
    // Added even when the page has no "Levels" child; its pass then runs over an empty list.
    page->AddComponent<FriendsRecordNotificationsInRegion>();
}

}  // namespace FriendsRecordNotifications
