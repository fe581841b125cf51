/*
 * Shows a panel for one hill, with its picture, name, K-point, medal and records, and starts a
 * game or a training from it. Open instantiates one of two registered templates, built in code by
 * BuildPanel, and ShowInfo fills it from the hill catalogue and the stored records. The world,
 * team and friends' records come later, through a request object, an event and a coroutine, and
 * each ends the waiting dots on its line. The code finds its widgets by child name, so the names
 * given in BuildPanel must match those looked up elsewhere. The play and training buttons set the
 * current game info first and then ask for the scene.
 */
#include "menu/HillInfo.h"

#include <cmath>
#include <vector>

#include "core/save/RecordsManagerNew.h"
#include "core/save/UserPreferences.h"
#include "core/server/HttpNetworkManager.h"
#include "core/server/HttpResponse.h"
#include "core/server/NetworkHillsRecordsController.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/texts/GameLanguage.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Culture.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jump/competition/CompetitionServices.h"
#include "jump/competition/GameInfo.h"
#include "engine/runtime/Settings.h"
#include "jump/hill/HillsManager.h"
#include "menu/MenuServices.h"
#include "menu/sections/ComingPopUp.h"

// A place below 1 means there is no result, so the medal already held stays; a place past the
// third clears it. With SILVER held, 0 gives SILVER, 1 gives GOLD and 4 gives NONE.
MEDAL_TYPE MedalForPlace(int bestPlace, MEDAL_TYPE current) {
    switch (bestPlace) {
        case 1: return MEDAL_TYPE::GOLD;
        case 2: return MEDAL_TYPE::SILVER;
        case 3: return MEDAL_TYPE::BRONZE;
        default: return bestPlace < 1 ? current : MEDAL_TYPE::NONE;
    }
}

TeamDataServerCommunicationEvents& TeamDataServerCommunicationEvents::Get() {
    return engine::Services::Get<TeamDataServerCommunicationEvents>();
}

namespace {

using namespace UiWidgets;
using engine::GameObject;

// World-record requests outlive their panel: a late reply is still stored.
class WorldRecordRequest : public INetworkReciver {
public:
    // Tests false once the panel is gone, so a late reply skips the display but is still stored.
    engine::Ref<HillInfo> panel;
    // Marks the request for removal by the next RequestWorldRecord. Erasing it inside its own
    // callback would destroy the object while its method runs.
    bool done = false;
    void OnMessageReceived(const HttpResponse& response) override {
        if (done || response.requestType != HttpRequestType::GetHillRecord) return;
        done = true;
        HillInfo::StoreWorldRecordReply(response);
        if (panel && !panel->gameObject()->isDestroying()) panel->ShowStoredWorldRecord();
    }
};
// Owns the requests whose raw pointers the network manager was given. Each sits behind a
// unique_ptr, so its address stays the same when the vector grows or is swept.
struct WorldRecordRequests {
    std::vector<std::unique_ptr<WorldRecordRequest>> pending;
};

std::optional<int> ParseHillId(const std::string& text) {
    auto id = engine::Culture::ParseInt(text);
    if (!id || *id < 0 || *id > 1 << 30) return std::nullopt;
    return static_cast<int>(*id);
}

// Waiting dots that pulse until "EndAnimation", then fade.
std::shared_ptr<const engine::AnimatorController> DotsAnimations() {
    // Built on the first call and shared by the record lines after that.
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto waiting = engine::AnimationClip::Make("Waiting", 0.9f, true);
        // The pulse starts and ends at 0.25, so the loop has no visible jump at 0.9 s.
        waiting->Curve("Dots", "color.a", {{0, 0.25f}, {0.45f, 1}, {0.9f, 0.25f}});
        auto ended = engine::AnimationClip::Make("Ended", 0.2f);
        ended->Curve("Dots", "color.a", {{0, 1}, {0.2f, 0}});
        auto c = std::make_shared<engine::AnimatorController>();
        c->Trigger("EndAnimation").State("Waiting", waiting).State("Ended", ended).AnyState("Ended").When("EndAnimation");
        return c;
    }();
    return controller;
}

// The panel grows in; "Disapear" shrinks and fades it, then it removes itself.
std::shared_ptr<const engine::AnimatorController> PanelAnimations() {
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto appear = engine::AnimationClip::Make("Apear", 0.25f);
        appear->Curve("", "CanvasGroup.alpha", {{0, 0}, {0.15f, 1}})
            .Curve("Panel", "localScale.x", {{0, 0.85f}, {0.25f, 1}})
            .Curve("Panel", "localScale.y", {{0, 0.85f}, {0.25f, 1}});
        // The event at 0.2 s, when the fade is complete, has the name of the slot that Awake
        // registers to destroy the panel. If the two names differ, a closed panel stays in the
        // scene, invisible.
        auto disappear = engine::AnimationClip::Make("Disapear", 0.2f);
        disappear->Curve("", "CanvasGroup.alpha", {{0, 1}, {0.2f, 0}})
            .Curve("Panel", "localScale.x", {{0, 1}, {0.2f, 0.85f}})
            .Curve("Panel", "localScale.y", {{0, 1}, {0.2f, 0.85f}})
            .Event(0.2f, "OnDisapearAnimationEnd");
        auto c = std::make_shared<engine::AnimatorController>();
        c->Trigger("Disapear").State("Apear", appear).State("Disapear", disappear).AnyState("Disapear").When("Disapear");
        return c;
    }();
    return controller;
}

// An empty sprite name leaves the picture blank for ShowInfo or a later reply to fill. Raycasts
// are off so that a picture does not take clicks.
engine::Image* Picture(GameObject* o, const std::string& sprite, bool preserveAspect = true) {
    auto* image = o->AddComponent<engine::Image>();
    if (!sprite.empty()) image->sprite = engine::SpriteLibrary::Load(sprite);
    image->preserveAspect = preserveAspect;
    image->raycastTarget = false;
    return image;
}

// One record line: a caption over the holder and the distance, waiting dots on the right.
GameObject* RecordLine(GameObject* card, const std::string& name, float y, const std::string& captionId, bool dots) {
    GameObject* row = Panel(name, card, {0, y}, {700, 64}, {0.91f, 0.94f, 0.98f, 1});
    // The marker's colour hangs on the row's name: only the row called "LocalRecord" gets the
    // accent colour.
    Panel("Marker", row, {-342, 0}, {8, 48}, name == "LocalRecord" ? kAccent : kBlue)
        ->GetComponent<engine::Image>()->raycastTarget = false;
    Label(Child(name + "Caption", row, {-190, 0}, {270, 48}), Text(captionId), 24, kMuted, true, engine::TextAnchor::MiddleLeft);
    if (dots) {
        auto* text = Label(Child("Dots", row, {300, 0}, {80, 48}), "...", 34, kBlue, true);
        (void)text;
        // The animator sits on the row, and its curves reach the child called "Dots" from there.
        // ShowInfo later finds the animator by the row's name.
        row->AddComponent<engine::Animator>(DotsAnimations());
    }
    return row;
}

// Opaque enough that the name reads whatever the hill's picture shows beneath the plate.
constexpr float kShadeAlpha = 0.92f;

// Builds the whole tree in code for both templates. The team one has another caption on its world
// line and no friends' line.
GameObject* BuildPanel(const std::string& name, bool team) {
    GameObject* root = ScreenCanvas(name, nullptr, 50);
    root->rectTransform()->Stretch();
    // Starts invisible, so the panel does not flash at full strength before the "Apear" clip
    // raises the alpha.
    root->AddComponent<engine::CanvasGroup>()->alpha = 0;
    GameObject* dim = Stretched("Dim", root);
    dim->AddComponent<engine::Image>()->color = {0.02f, 0.05f, 0.12f, 0.62f};
    GameObject* card = Panel("Panel", root, {0, -10}, {760, 520}, kSnow);
    // The hill's picture across the top, its name and K-point on it.
    GameObject* bg = Child("HillBg", card, {0, 150}, {736, 196});
    auto* bgImage = bg->AddComponent<engine::Image>();
    bgImage->raycastTarget = false;
    Panel("Shade", bg, {-120, 0}, {470, 150}, WithAlpha(kDeepNight, kShadeAlpha))->GetComponent<engine::Image>()->raycastTarget = false;
    auto* title = Label(Child("Name", card, {-130, 180}, {430, 70}), "", 50, kSnow, true, engine::TextAnchor::MiddleLeft, 24);
    title->raycastTarget = false;
    Label(Child("ConstructionPoint", card, {-130, 122}, {430, 44}), "", 32, kSnow, true, engine::TextAnchor::MiddleLeft);
    GameObject* mini = Panel("SkiFrame", card, {232, 150}, {200, 150}, {1, 1, 1, 0.82f});
    mini->GetComponent<engine::Image>()->raycastTarget = false;
    Picture(Child("SkiImage", mini, {0, 0}, {184, 134}), "");
    Picture(Child("MedalImage", card, {318, 98}, {76, 76}), "");
    // The records.
    GameObject* local = RecordLine(card, "LocalRecord", 10, "HillInfo_YourRecord", false);
    Label(Child("LocalValue", local, {250, 0}, {180, 48}), "", 30, kInk, true, engine::TextAnchor::MiddleRight);
    // The lines are 72 apart (10, -62, -134) and 64 high, which leaves a gap of 8 between them.
    GameObject* world = RecordLine(card, "GlobalRecord", -62, team ? "HillInfo_TeamRecord" : "HillInfo_WorldRecord", true);
    Label(Child("WorldPlayerName", world, {20, 0}, {220, 48}), "", 26, kInk, true, engine::TextAnchor::MiddleRight);
    Label(Child("WorldValue", world, {220, 0}, {140, 48}), "", 30, kInk, true, engine::TextAnchor::MiddleLeft);
    if (!team) {
        GameObject* friends = RecordLine(card, "FriendsRecord", -134, "HillInfo_FriendsRecord", true);
        friends->GetComponent<engine::Image>()->raycastTarget = false;
        GameObject* photo = Child("Photo", friends, {-20, 0}, {52, 52});
        Picture(Child("PhotoBackground", photo, {0, 0}, {52, 52}), "UI/circle", false);
        Picture(Child("FbPhoto", photo, {0, 0}, {44, 44}), "", true);
        // Hidden until InitializeFriendRecordLabel knows whose record it is.
        photo->SetActive(false);
        Label(Child("FriendRecordDistance", friends, {170, 0}, {280, 48}), "", 26, kInk, true, engine::TextAnchor::MiddleLeft);
    }
    // Added after the children it works with, so that Awake can find "HillBg".
    auto* panel = root->AddComponent<HillInfo>();
    engine::Ref<HillInfo> self = panel;
    // Wraps a panel method as a button action: it plays the click first, and does nothing if the
    // panel has gone in the meantime.
    auto call = [self](void (HillInfo::*fn)()) {
        return [self, fn] {
            if (self) {
                self->playSound();
                ((*self).*fn)();
            }
        };
    };
    Button("TrainingButton", card, {-170, -212}, {300, 78}, kBlue, Text("HillInfo_Training"), kSnow,
           call(&HillInfo::changeSceneTrainingRoom));
    Button("PlayButton", card, {170, -212}, {300, 78}, kAccent, Text("HillInfo_Play"), kSnow, call(&HillInfo::OnPlayButtonClick));
    // Closing only starts the fade; the panel is destroyed by the event at the end of the clip.
    GameObject* close = Button("HillCloseButton", card, {350, 232}, {58, 58}, kNight, "X", kSnow, [self] {
        if (!self) return;
        self->playSound();
        if (auto* a = self->GetComponent<engine::Animator>()) a->SetTrigger("Disapear");
    });
    close->GetComponent<engine::Image>()->sprite = engine::SpriteLibrary::Load("UI/circle");
    close->GetComponent<engine::Image>()->type = engine::Image::Type::Simple;
    // Searches below "FriendsRecord" and not from the root, because the world line has a child
    // called "Dots" too.
    if (auto* dots = engine::FindDeepChildObject(root, "FriendsRecord")) panel->friendsRecordDots = engine::FindDeepChildObject(dots, "Dots");
    root->AddComponent<engine::Animator>(PanelAnimations());
    return root;
}

// Sets up what the panel otherwise finds already in place: a preferences holder, a backdrop and
// the mode. The hill comes from the "hillPreview.hill" setting.
void BuildPreview() {
    if (!UserPreferences::FindHolder())
        GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    GameObject* canvas = ScreenCanvas("HillInfoPreviewBackdrop", nullptr, 0);
    canvas->rectTransform()->Stretch();
    Backdrop(canvas);
    int id = static_cast<int>(engine::Settings::Get().GetInt("hillPreview.hill"));
    const Hill* hill = HillsManager().GetHill(id);
    // Team hills (ids from 1000) show the team panel.
    Globals::instance()->teamMode = id >= 1000;
    // Must follow the teamMode assignment, since ShowInfo reads the mode from Globals. A hill at
    // position 9 in its world is shown as a boss level, and the medal is a fixed SILVER.
    HillInfo::Open(std::to_string(id), hill && hill->hillPositionInWorld == 9, MEDAL_TYPE::SILVER, id >= 1000);
}

}  // namespace

// Has to run before Open, which instantiates the templates by these names.
void HillInfo::Register() {
    engine::Engine::RegisterTemplate(kTemplate, [](engine::Transform*) { return BuildPanel(kTemplate, false); });
    engine::Engine::RegisterTemplate(kTeamTemplate, [](engine::Transform*) { return BuildPanel(kTeamTemplate, true); });
    engine::Engine::RegisterScene(kPreviewScene, BuildPreview);
}

// teamMode picks only the template here. ShowInfo and the play button go by Globals' teamMode, so
// the caller must have set that to the same value. Returns null when the template gives no panel.
HillInfo* HillInfo::Open(const std::string& hillId, bool boss, MEDAL_TYPE medal, bool teamMode) {
    GameObject* root = engine::Instantiate(teamMode ? kTeamTemplate : kTemplate);
    HillInfo* panel = root ? root->GetComponentInChildren<HillInfo>() : nullptr;
    if (panel) panel->ShowInfo(hillId, boss, medal);
    return panel;
}

// Prepares what ShowInfo relies on: the records manager, the unit text and the background image.
void HillInfo::Awake() {
    recordsManager = RecordsManagerNew::instance();
    SetDistanceOffset();
    hillBg = engine::GetComponentFromNamedChild<engine::Image>(gameObject(), "HillBg");
    Slot("OnDisapearAnimationEnd", [this] { engine::Destroy(gameObject()); });
}

// The unit carries its own leading space, so callers just append it to the number: 130 becomes
// "130 m".
void HillInfo::SetDistanceOffset() {
    distanceOffset = GameLanguage::LanguageName(GameLanguage::GetSystemLanguageForDevice()) == "Russian" ? " \xD0\xBC" : " m";
}

void HillInfo::Update() {
    // The panel is not on the back-key stack: Escape closes it, and the map behind hears it too.
    if (!closing_ && engine::Input::GetButtonDown("Cancel"))
        if (auto* a = GetComponent<engine::Animator>()) {
            // Set at once, so that pressing Escape again during the fade does not fire the trigger
            // a second time.
            closing_ = true;
            a->SetTrigger("Disapear");
        }
}

// The event belongs to a service that outlives the panel, so the listener is taken off here. -1
// stands for no listener, as in solo mode.
void HillInfo::OnDestroy() {
    if (teamListener_ >= 0) TeamDataServerCommunicationEvents::Get().OnGetTeamGlobalRecordReceived.Remove(teamListener_);
    teamListener_ = -1;
}

engine::Text* HillInfo::Label(const std::string& name) const {
    return engine::GetComponentFromNamedChild<engine::Text>(gameObject(), name);
}

// A name without a text child is skipped, so the same calls serve both templates.
void HillInfo::SetText(const std::string& name, const std::string& text) {
    if (auto* t = Label(name)) t->text = text;
}

std::string HillInfo::DistanceText(float distance) {
    return engine::Culture::FloatToString(engine::Json::detail::ShortestFloat(distance));
}

// Gives the colour the hill's name is written in on a known background. The channels are bytes
// scaled to 0..1, for example 0x70 is 112 / 255, about 0.44. An unlisted path gives nothing and
// the caller keeps the colour it has.
std::optional<engine::Color> HillInfo::ColorForBackground(const std::string& path) {
    struct Entry {
        const char* path;
        engine::Color color;
    } table[] = {{"MainMenuBackgrounds/ui_bg_1@0,5x", {1, 1, 1, 1}},
                 {"MainMenuBackgrounds/ui_bg_2@0,5x", {0x0E / 255.0f, 0x70 / 255.0f, 0x9B / 255.0f, 1}},
                 {"MainMenuBackgrounds/ui_bg_3@0,5x", {0xD8 / 255.0f, 0x72 / 255.0f, 0x49 / 255.0f, 1}},
                 {"MainMenuBackgrounds/ui_bg_4@0,5x", {0x83 / 255.0f, 0x65 / 255.0f, 0x99 / 255.0f, 1}}};
    for (const Entry& e : table)
        if (path == e.path) return e.color;
    return std::nullopt;
}

// Fills the panel with what is known now and starts the requests for the rest. hill is set first,
// because the requests and the record lookups read it.
void HillInfo::ShowInfo(const std::string& hill_, bool isBossLevel_, MEDAL_TYPE medalType_) {
    hill = hill_;
    isBossLevel = isBossLevel_;
    medalType = medalType_;
    if (!userPreferences) userPreferences = UserPreferences::FindHolder();
    // Looked up before the request goes out, so that a reply can stop the dots however soon it
    // comes.
    worldRecordDotAnimation = engine::GetComponentFromNamedChild<engine::Animator>(gameObject(), "GlobalRecord");
    if (Globals::instance()->teamMode) {
        RequestTeamWorldRecord();
    } else {
        friendsRecordDotAnimation = engine::GetComponentFromNamedChild<engine::Animator>(gameObject(), "FriendsRecord");
        RequestWorldRecord();
    }
    // An unreadable or unknown id is logged but the panel still opens, with an empty name and
    // K-point, the "unknown" miniature and the default background.
    std::optional<int> id = ParseHillId(hill);
    const Hill* found = id ? HillsManager().GetHill(*id) : nullptr;
    if (!found) engine::Debug::LogError("HillInfo: no catalogue hill " + hill);
    // Comes before the colouring below, as it may change hillInfoColor. An unreadable id goes in
    // as -1.
    SetHillBackgroundInfo(id.value_or(-1));
    for (const char* name : {"Name", "ConstructionPoint"})
        if (auto* t = Label(name)) t->color = hillInfoColor;
    // The plate behind the name is light or dark, whichever the name's colour reads on.
    if (auto* shade = engine::GetComponentFromNamedChild<engine::Image>(gameObject(), "Shade"))
        shade->color = UiWidgets::WithAlpha(UiWidgets::PlateFor(hillInfoColor), kShadeAlpha);
    SetText("Name", found ? found->name : "");
    SetText("ConstructionPoint", found ? "K " + std::to_string(found->constructionPoint) : "");
    // Without a records manager the line shows 0.
    float local = recordsManager ? recordsManager->getRecord(hill).localRecord : 0;
    SetText("LocalValue", DistanceText(local) + distanceOffset);
    if (auto* mini = engine::GetComponentFromNamedChild<engine::Image>(gameObject(), "SkiImage"))
        mini->sprite = engine::SpriteLibrary::Load("HillsMiniature/" + (found ? found->sprite : std::string("unknown")));
    if (auto* medal = engine::GetComponentFromNamedChild<engine::Image>(gameObject(), "MedalImage")) {
        // With no medal the image is switched off, so it does not draw as a blank square.
        medal->setEnabled(medalType != MEDAL_TYPE::NONE);
        // Indexed by the medal's enum value, so the order must follow MEDAL_TYPE. The empty first
        // entry only holds the place of NONE and is not loaded.
        const char* sprites[] = {"", "medal_bronze_hill", "medal_silver_hill", "medal_gold_hill"};
        if (medalType != MEDAL_TYPE::NONE) medal->sprite = engine::SpriteLibrary::Load(sprites[static_cast<int>(medalType)]);
    }
    if (!Globals::instance()->teamMode) GetDataToInitializeFriendRecordLabel();
}

// Falls back to the default background when the hill is unknown or names no picture of its own.
void HillInfo::SetHillBackgroundInfo(int hillId) {
    const Hill* found = HillsManager().GetHill(hillId);
    std::string path = found && !found->backgroundSprite.empty() ? found->backgroundSprite : kDefaultBackground;
    if (hillBg) hillBg->sprite = engine::SpriteLibrary::Load(path);
    if (auto color = ColorForBackground(path)) hillInfoColor = *color;
}

// Sends the request through an object of its own, so that closing the panel does not leave the
// network manager with a dead receiver.
void HillInfo::RequestWorldRecord() {
    auto& requests = engine::Services::Get<WorldRecordRequests>().pending;
    // Sweeps out the answered requests here, outside their callbacks; those still waiting stay.
    std::erase_if(requests, [](const auto& r) { return r->done; });
    auto request = std::make_unique<WorldRecordRequest>();
    request->panel = this;
    NetworkGetHillRecord body;
    body.hill_id = ParseHillId(hill).value_or(0);
    // The manager gets a plain pointer. Ownership stays with request and then moves into pending,
    // which does not move the object itself, so the pointer holds.
    HttpNetworkManager::instance()->HttpRequest({request.get(), HttpRequestType::GetHillRecord, engine::Json::Write(body)});
    requests.push_back(std::move(request));
}

// The panel's own replies go through its request object, which outlives it.
void HillInfo::OnMessageReceived(const HttpResponse& response) {
    if (response.requestType != HttpRequestType::GetHillRecord) return;
    // An error reply stores nothing, yet the display still runs, so the dots end and the last
    // stored record is shown.
    StoreWorldRecordReply(response);
    ShowStoredWorldRecord();
}

// Uses no panel, so it works for replies that come after closing. It checks the reply, stores it
// under the reply's own hill id and may send a better local record back.
void HillInfo::StoreWorldRecordReply(const HttpResponse& response) {
    if (response.IsError()) return;
    auto tree = engine::Json::Parse(response.data);
    // Looks for hill_id in the parsed tree before the typed read, so that a reply which is no
    // object, or lacks the field, is told apart from a record and logged.
    const engine::Json::Tree* id = tree && tree->is_object() ? engine::Json::Member(*tree, "hill_id") : nullptr;
    if (!id) {
        engine::Debug::LogError("HillInfo: the world record reply is no hill record: " + response.data);
        return;
    }
    NetworkHill reply = engine::Json::Read<NetworkHill>(response.data);
    // Turns away a hill that is not in the catalogue and a distance that is infinite, negative or
    // not a number. NaN needs the isfinite test, as NaN < 0 is false. A distance of 0 passes.
    if (!HillsManager().GetHill(reply.hill_id) || !std::isfinite(reply.distance) || reply.distance < 0) {
        engine::Debug::LogError("HillInfo: world record reply for hill " + std::to_string(reply.hill_id) + " with distance " +
                                DistanceText(reply.distance) + " ignored");
        return;
    }
    auto* records = RecordsManagerNew::instance();
    // Records are keyed by the id as plain decimal text. The panel looks them up by hill, so hill
    // must be written the same way: "7" finds the record, "07" does not.
    std::string hillId = std::to_string(reply.hill_id);
    records->setNewWorldRecord(hillId, reply.name, reply.distance, reply.profile, true);
    // A better local record than the server knows goes up again (only while logged in).
    if (records->getRecord(hillId).localRecord > reply.distance) NetworkHillsRecordsController::instance()->SaveRecordForHill(reply.hill_id);
}

// Reads from the records manager and not from the reply, so after a failed request it shows what
// was stored earlier.
void HillInfo::ShowStoredWorldRecord() {
    if (recordsManager) {
        const RecordNew& record = recordsManager->getRecord(hill);
        SetText("WorldValue", DistanceText(record.worldRecord) + distanceOffset);
        SetText("WorldPlayerName", record.worldRecordName + " - ");
    }
    if (worldRecordDotAnimation) worldRecordDotAnimation->SetTrigger("EndAnimation");
}

// Subscribes before asking, so that a quick reply is not missed. The listener's number is kept for
// OnDestroy.
void HillInfo::RequestTeamWorldRecord() {
    engine::Ref<HillInfo> self = this;
    teamListener_ = TeamDataServerCommunicationEvents::Get().OnGetTeamGlobalRecordReceived.Add(
        [self](const NetworkTeamGlobalRecordOnHill& record) {
            if (self) self->OnTeamGlobalRecordReceived(record);
        });
    MenuServices::Current().RequestTeamGlobalRecord(ParseHillId(hill).value_or(0));
}

void HillInfo::OnTeamGlobalRecordReceived(const NetworkTeamGlobalRecordOnHill& record) {
    // The event may carry a record for another hill than the one on show; such a record is
    // ignored. The ids are compared as text, so 1003 matches "1003".
    if (std::to_string(record.hill_id) != hill) return;
    // The team record goes straight to the labels and is not put in the records manager, unlike a
    // solo world record.
    SetText("WorldPlayerName", record.team_name + " - ");
    SetText("WorldValue", DistanceText(record.distance) + distanceOffset);
    if (worldRecordDotAnimation) worldRecordDotAnimation->SetTrigger("EndAnimation");
}

void HillInfo::GetDataToInitializeFriendRecordLabel() {
    // Without a social network the line would wait for ever: it is hidden instead.
    if (!MenuServices::Current().HasSocialNetwork()) {
        // Each remaining row then moves down by 36, half the 72 between lines: the local one from
        // 10 to -26, the world one from -62 to -98.
        if (auto* line = engine::FindDeepChildObject(gameObject(), "FriendsRecord")) line->SetActive(false);
        // The two lines left take the middle of the space.
        for (const char* name : {"LocalRecord", "GlobalRecord"})
            if (auto* row = engine::FindDeepChildObject(gameObject(), name)) row->rectTransform()->anchoredPosition.y -= 36;
        return;
    }
    // Run as a coroutine because both the record and the friends list may arrive much later.
    StartCoroutine(FriendsRoutine());
}

// Waits first for the hill's friend record, then for the friends list, which is needed to turn the
// holder's id into a name and photo. Neither wait has a time limit, and the dots pulse meanwhile.
engine::Routine HillInfo::FriendsRoutine() {
    MenuServices& social = MenuServices::Current();
    // Stays true only if the friends list is there at the first look; one pass through the waiting
    // loop clears it.
    bool hideAtOnce = true;
    int id = ParseHillId(hill).value_or(-1);
    std::optional<MenuServices::FriendHillRecord> record = social.GetFriendHillRecord(id);
    if (!record) {
        // Asks the server once, then looks for the answer every 0.1 s.
        social.GetHillsRecordsFromServer({id});
        while (!(record = social.GetFriendHillRecord(id))) co_await engine::WaitForSeconds(0.1f);
    }
    for (;;) {
        if (social.IsFriendsListDownloaded()) {
            if (hideAtOnce) {
                // With the list ready at once, the dots are removed and their animator stopped
                // without a fade. After a wait the "EndAnimation" trigger fades them out instead.
                if (friendsRecordDots) friendsRecordDots->SetActive(false);
                if (friendsRecordDotAnimation) friendsRecordDotAnimation->setEnabled(false);
                if (auto* t = Label("FriendRecordDistance")) t->color = engine::Color::white();
            } else if (friendsRecordDotAnimation) {
                friendsRecordDotAnimation->SetTrigger("EndAnimation");
            }
            InitializeFriendRecordLabel(record->distance, record->facebook_id);
            co_return;
        }
        co_await engine::WaitForSeconds(1);
        // From now on the dots have been seen waiting, so they leave with the fade.
        hideAtOnce = false;
    }
}

// Fills the friends' line for the record's holder, who may be the player. The name and photo then
// come from the player's own account instead of the friends list.
void HillInfo::InitializeFriendRecordLabel(float distance, const std::string& holderId) {
    MenuServices& social = MenuServices::Current();
    GameObject* photo = engine::FindDeepChildObject(gameObject(), "Photo");
    if (photo) photo->SetActive(true);
    bool own = holderId == social.GetUserId();
    std::string name = own ? social.GetUserName() : social.GetUserNameFromFacebookId(holderId);
    std::shared_ptr<engine::Sprite> picture = own ? social.GetUserPhoto() : social.GetFriendPhoto(holderId);
    // A friend's record gets the red frame and line; the player's own keeps the look from
    // BuildPanel.
    if (!own) {
        if (auto* frame = photo ? engine::GetComponentFromNamedChild<engine::Image>(photo, "PhotoBackground") : nullptr)
            frame->sprite = engine::SpriteLibrary::Load(redPhotoFrame);
        if (auto* line = engine::GetComponentFromNamedChild<engine::Image>(gameObject(), "FriendsRecord"))
            line->sprite = engine::SpriteLibrary::Load(redPanelSprite);
    }
    if (auto* image = photo ? engine::GetComponentFromNamedChild<engine::Image>(photo, "FbPhoto") : nullptr) image->sprite = picture;
    // Keeps the first word only: "Anna Maria" becomes "Anna". Without a space find gives npos, and
    // substr then returns the whole name.
    std::string first = name.substr(0, name.find(' '));
    // Always " m" here, whatever the language.
    SetText("FriendRecordDistance", first + " - " + DistanceText(distance) + " m");
}

// Starts the game at once when a loot box can still be added or the warning was shown before.
// Otherwise the warning opens first, and its callback starts the game.
void HillInfo::OnPlayButtonClick() {
    MenuServices& services = MenuServices::Current();
    UserPreferences* prefs = userPreferences ? userPreferences.get() : UserPreferences::FindHolder();
    bool shown = prefs && prefs->playerData.noFreeLootBoxMessageShown;
    if (services.CanAddLootBoxToInventory() || shown) {
        setGameData();
        changeSceneGameRoom();
        return;
    }
    // The callback may run after the panel is gone, so it holds a Ref and checks it.
    engine::Ref<HillInfo> self = this;
    if (services.OpenNoFreeLootBoxWarning([self] {
            if (!self) return;
            self->setGameData();
            self->changeSceneGameRoom();
        })) {
        // The flag is set and saved only when the warning really opened, so one that failed to
        // open is tried again at the next click.
        if (prefs) {
            prefs->playerData.noFreeLootBoxMessageShown = true;
            prefs->Save(false);
        }
    }
}

namespace {
// The one human of a game started from the panel: the saved name, else the localised default.
std::vector<std::string> PanelPlayerNames() {
    CompetitionServices& services = CompetitionServices::Current();
    std::string name = services.Player().playerName;
    if (name.empty()) name = services.GetLocalizedString("PlayerName");
    return {name};
}
}  // namespace

// Describes a single-player game on this one hill, boss flag included, and gives the hill to the
// team side as well, whatever the mode. It must run before the scene change, which takes no hill
// of its own.
void HillInfo::setGameData() {
    CompetitionServices::Current().SetCurrentGameInfo(std::make_shared<GameInfo>(
        GameType::SINGLEPLAYER, std::vector<std::string>{hill}, PanelPlayerNames(), isBossLevel, 0));
    MenuServices::Current().SetTeamGameInfo(hill);
}

void HillInfo::changeSceneGameRoom() {
    std::string scene = Globals::instance()->teamMode ? "TeamGameRoom" : "GameRoom";
    // Until the team jump room exists its play says it is coming.
    if (!engine::Engine::HasScene(scene)) {
        // Leaves before the music is muted, so the menu carries on as before under the pop-up.
        ComingPopUp::Show("MainMenu_TeamGameRoom");
        return;
    }
    if (auto* audio = AudioController::instance()) audio->MuteBackgroundMusic();
    MenuServices::Current().StartLoadingCanvasAnimation(scene);
}

void HillInfo::changeSceneTrainingRoom() {
    // Training reads its hill from the running model: a practice one on this panel's hill, which no
    // competition, record or award reads, rather than whatever competition was played last.
    CompetitionServices::Current().SetCurrentGameInfo(std::make_shared<GameInfo>(
        GameType::PRACTICE_MODE, std::vector<std::string>{hill}, PanelPlayerNames(), false, 0));
    // The music is muted after the practice game is set and just before the loading screen starts,
    // as for a normal game.
    if (auto* audio = AudioController::instance()) audio->MuteBackgroundMusic();
    MenuServices::Current().StartLoadingCanvasAnimation("TrainingScene");
}

// Does nothing when there is no audio controller, so the buttons work without sound.
void HillInfo::playSound() {
    if (auto* audio = AudioController::instance()) audio->Play("snd_button", nullptr, true);
}
