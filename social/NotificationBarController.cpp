/*
 * Builds and shows self-removing news bars from one registered template. A public Show call
 * instantiates the template, fills icon, title and description and returns the bar's object, or
 * null if none could be made. The bar then runs by itself: Start begins a timed coroutine, which
 * sets the animator's fade-out trigger, and the fade clip's closing event destroys the object.
 * Object names, the clips' paths and the slot name tie the builder, the animation and the
 * controller together, so they have to change together.
 */
#include "social/NotificationBarController.h"

#include <vector>

#include "core/ui/UiWidgets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/io/Utf8.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using namespace UiWidgets;

namespace {

constexpr const char* kTournamentIcon = "NotificationBar/nb_icon_tournaments";
constexpr const char* kFriendsGameIcon = "NotificationBar/nb_icon_fb_game";
constexpr const char* kChestsIcon = "NotificationBar/nb_icon_chests";

// Built on the first call and shared by the bars after that. In the curves, an empty path means
// the root with its CanvasGroup and "Bar" the child that BuildBar creates under that name.
std::shared_ptr<const engine::AnimatorController> BarAnimations() {
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto in = engine::AnimationClip::Make("SlideIn", 0.35f);
        // The bar travels from 80 units above the top edge to 70 below it in 0.35 s and is fully
        // opaque after 0.2 s, so it is solid before it comes to rest.
        in->Curve("", "CanvasGroup.alpha", {{0, 0}, {0.2f, 1}}).Curve("Bar", "anchoredPosition.y", {{0, 80}, {0.35f, -70}});
        // Holds the bar at -70, the value where SlideIn ends and FadeOut starts, so that it does
        // not jump between the states.
        auto shown = engine::AnimationClip::Make("Shown", 1, true);
        shown->Curve("Bar", "anchoredPosition.y", {{0, -70}, {1, -70}});
        // The event sits at the clip's end, 0.4 s, and calls the slot that destroys the bar.
        // Without it the faded bar would stay in the scene, unseen.
        auto out = engine::AnimationClip::Make("FadeOut", 0.4f);
        out->Curve("", "CanvasGroup.alpha", {{0, 1}, {0.4f, 0}})
            .Curve("Bar", "anchoredPosition.y", {{0, -70}, {0.4f, -30}})
            .Event(0.4f, "OnFadeOutCompleted");
        // SlideIn passes to Shown once it has played through. The fade can start from whichever
        // state is current, so a notificationTime shorter than the slide of 0.35 s still leads to
        // a fade.
        auto c = std::make_shared<engine::AnimatorController>();
        c->Trigger("FadeOut")
            .State("SlideIn", in)
            .State("Shown", shown)
            .State("FadeOut", out)
            .Transition("SlideIn", "Shown")
            .ExitTime(1)
            .AnyState("FadeOut")
            .When("FadeOut");
        return c;
    }();
    return controller;
}

// The template's tree. Awake finds the icon and both texts by their names, and the animation moves
// the child named "Bar"; a renamed object would stay empty or stand still.
GameObject* BuildBar(engine::Transform* parent) {
    GameObject* root = ScreenCanvas("NotificationBar", parent, 90);
    root->AddComponent<engine::CanvasGroup>();
    GameObject* bar = GameObject::CreateUI("Bar", root->transform());
    auto* rt = bar->rectTransform();
    // Anchored to the middle of the top edge, so the bar keeps its place there whatever the
    // screen's width.
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->sizeDelta = {640, 100};
    rt->anchoredPosition = {0, -70};
    // The bar is news and no button: its plate lets taps through to the screen beneath.
    Picture(bar, kRounded, kBlue, true)->raycastTarget = false;
    // The icon's place at the bar's left; the factories shift the icon within it.
    GameObject* holder = GameObject::CreateUI("IconHolder", bar->transform());
    // The holder has no size, so the icon's x counts from a point 50 units inside the bar's left
    // edge.
    holder->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    holder->rectTransform()->sizeDelta = {0, 0};
    holder->rectTransform()->anchoredPosition = {50, 0};
    GameObject* icon = GameObject::CreateUI("NotificationIcon", holder->transform());
    icon->rectTransform()->sizeDelta = {72, 72};
    icon->transform()->setLocalPosition({8, 0, 0});
    Emblem(icon, "");
    GameObject* title = GameObject::CreateUI("NotificationTitle", bar->transform());
    title->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    // With the pivot on the left, x = 132 is where the text begins, clear of the icon. 132 + 490 =
    // 622 stays inside the bar's width of 640.
    title->rectTransform()->pivot = {0, 0.5f};
    title->rectTransform()->sizeDelta = {490, 40};
    title->rectTransform()->anchoredPosition = {132, 16};
    Label(title, "", 30, kWhite, true, engine::TextAnchor::MiddleLeft, 16);
    GameObject* line = GameObject::CreateUI("NotificationDescription", bar->transform());
    line->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    line->rectTransform()->pivot = {0, 0.5f};
    // Same left edge and width as the title, and set lower, so the two lines align.
    line->rectTransform()->sizeDelta = {490, 32};
    line->rectTransform()->anchoredPosition = {132, -20};
    Label(line, "", 22, kSnow, false, engine::TextAnchor::MiddleLeft, 14);
    // The animator and the controller come last, when the named children they work on are in
    // place.
    root->AddComponent<engine::Animator>(BarAnimations());
    root->AddComponent<NotificationBarController>();
    return root;
}

// Null when the template gives no object; Show and ShowFriend pass that null on to their callers.
NotificationBarController* NewBar() {
    GameObject* root = engine::Instantiate(NotificationBarController::kTemplate);
    return root ? root->GetComponent<NotificationBarController>() : nullptr;
}

// Fills a new bar; the icon from its path at its own size.
GameObject* Show(const std::string& iconPath, const std::string& title, const std::string& description) {
    NotificationBarController* bar = NewBar();
    if (!bar) return nullptr;
    if (bar->notificationIcon) {
        bar->notificationIcon->sprite = engine::SpriteLibrary::Load(iconPath);
        // Has to follow the sprite, whose size it takes over; the template's 72 by 72 no longer
        // counts then.
        bar->notificationIcon->SetNativeSize();
    }
    if (bar->notificationTitle) bar->notificationTitle->text = title;
    if (bar->notificationDescription) bar->notificationDescription->text = description;
    // Handed back so that a caller can still shift or scale the icon.
    return bar->gameObject();
}

// Changes x alone and keeps y and z. A null bar is accepted, so callers can pass on the result of
// Show unchecked.
void MoveIconX(GameObject* bar, float x) {
    auto* controller = bar ? bar->GetComponent<NotificationBarController>() : nullptr;
    if (!controller || !controller->notificationIcon) return;
    engine::Transform* t = controller->notificationIcon->transform();
    engine::Vector3 p = t->localPosition();
    t->setLocalPosition({x, p.y, p.z});
}

// Works like Show, but with a picture that is already loaded and a description given as a text id;
// the friend's name is shown as it comes.
GameObject* ShowFriend(std::shared_ptr<engine::Sprite> photo, const std::string& name, const char* descriptionId) {
    NotificationBarController* bar = NewBar();
    if (!bar) return nullptr;
    // A photo keeps the icon's size, whatever its pixels.
    if (bar->notificationIcon) bar->notificationIcon->sprite = std::move(photo);
    if (bar->notificationTitle) bar->notificationTitle->text = name;
    if (bar->notificationDescription)
        bar->notificationDescription->text = NotificationBarController::GetNotificationTranslatedText(descriptionId);
    // The photo stands 50 + 30 = 80 units from the bar's left edge, further right than the
    // template's 50 + 8 = 58.
    MoveIconX(bar->gameObject(), 30);
    return bar->gameObject();
}

// Every kind of bar, one under the other, as the player would see each at the top.
void BuildPreview() {
    GameObject* canvas = ScreenCanvas("NotificationBarPreviewBack", nullptr, 10);
    Backdrop(canvas);
    // The bars stand from top to bottom in the order of this array.
    GameObject* bars[] = {
        NotificationBarController::ShowTournamentNextJumpNotification("Winter Grand Prix Zakopane"),
        NotificationBarController::ShowUnlockedCountryNotification("NORWAY"),
        NotificationBarController::ShowChestWaitingNotification(),
        NotificationBarController::ShowFriendChallengeNotification(engine::SpriteLibrary::Load("Social/default_photo"),
                                                                   "Marta Nord"),
    };
    // Steps of 150 give -70, -220, -370 and -520. A bar that could not be made is skipped before
    // the step and leaves no gap.
    float y = -70;
    for (GameObject* bar : bars) {
        if (!bar) continue;
        // Kept in view: the preview shows them standing.
        bar->GetComponent<NotificationBarController>()->notificationTime = 1e9f;
        // A running animator would write the bar's y and alpha again and pull the bars back onto
        // one place. With it off, the alpha has to be set by hand, as the slide-in that raises it
        // does not play.
        if (auto* animator = bar->GetComponent<engine::Animator>()) animator->setEnabled(false);
        if (auto* group = bar->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
        if (engine::Transform* frame = engine::FindDeepChild(bar->transform(), "Bar")) frame->gameObject()->rectTransform()->anchoredPosition.y = y;
        y -= 150;
    }
}

}  // namespace

// The name must match the event text in the FadeOut clip, through which the animation reaches this
// method.
NotificationBarController::NotificationBarController() { Slot("OnFadeOutCompleted", [this] { OnFadeOutCompleted(); }); }

// References that are already set are kept; the empty ones are looked up by name among the
// children. A child that is not found leaves its field null, and the fillers check for that.
void NotificationBarController::Awake() {
    animator = GetComponent<engine::Animator>();
    GameObject* root = gameObject();
    if (!notificationIcon) notificationIcon = engine::GetComponentFromNamedChild<engine::Image>(root, "NotificationIcon");
    if (!notificationTitle) notificationTitle = engine::GetComponentFromNamedChild<engine::Text>(root, "NotificationTitle");
    if (!notificationDescription)
        notificationDescription = engine::GetComponentFromNamedChild<engine::Text>(root, "NotificationDescription");
}

// The coroutine reads notificationTime when it begins, so a value set before Start counts; the
// preview relies on this.
void NotificationBarController::Start() { StartCoroutine(LifeRoutine()); }

engine::Routine NotificationBarController::LifeRoutine() {
    // The time includes the slide-in: of the 4 s the bar rests for about 3.65 s, then takes 0.4 s
    // more to fade.
    co_await engine::WaitForSeconds(notificationTime);
    // Without a running animator no clip event would come, so the bar is removed directly.
    if (animator && animator->enabled())
        animator->SetTrigger("FadeOut");
    else
        OnFadeOutCompleted();
}

// Removes the whole root, with its canvas, texts and this component.
void NotificationBarController::OnFadeOutCompleted() { engine::Destroy(gameObject()); }

std::string NotificationBarController::GetNotificationTranslatedText(const std::string& id) { return Text(id); }

// With the text "Tournament", the name "Winter Grand Prix Zakopane" gives "Tournament WINTER GRAND
// P...": 10 letters, a blank and 14 characters of the name make 25, and the dots come on top.
std::string NotificationBarController::TournamentDescription(const std::string& text, const std::string& tournamentName) {
    std::string line = text + " " + engine::Utf8::ToUpper(tournamentName);
    // Counted and cut in code points, not bytes, so a letter of several bytes is not split. A line
    // of exactly 25 stays whole.
    std::vector<char32_t> cps = engine::Utf8::Decode(line);
    if (cps.size() <= kDescriptionLength) return line;
    cps.resize(kDescriptionLength);
    return engine::Utf8::Encode(cps) + "...";
}

// "NORWAY" gives "World_Norway". A second word stays in lower case: "NEW ZEALAND" gives "World_New
// zealand". The ids in the language data have to be written the same way.
std::string NotificationBarController::CountryTitleId(const std::string& countryName) {
    std::vector<char32_t> cps = engine::Utf8::Decode(engine::Utf8::ToLower(countryName));
    // An empty name has no first letter to raise; the id is then just "World_".
    if (!cps.empty()) cps[0] = engine::Utf8::ToUpper(cps[0]);
    return "World_" + engine::Utf8::Encode(cps);
}

// "NORWAY" gives "NotificationBar/country_norway", so the case of the caller's name does not
// matter.
std::string NotificationBarController::CountryIconPath(const std::string& countryName) {
    return "NotificationBar/country_" + engine::Utf8::ToLower(countryName);
}

// The length limit covers the translated text and the name together, so a longer translation
// leaves less room for the name.
GameObject* NotificationBarController::ShowTournamentNextJumpNotification(const std::string& tournamentName) {
    return Show(kTournamentIcon, GetNotificationTranslatedText("NotificationJump"),
                TournamentDescription(GetNotificationTranslatedText("NotificationTournament"), tournamentName));
}

GameObject* NotificationBarController::ShowTournamentGetPrizesNotification(const std::string& tournamentName) {
    return Show(kTournamentIcon, GetNotificationTranslatedText("NotificationGetPrizes"),
                TournamentDescription(GetNotificationTranslatedText("NotificationTournament"), tournamentName));
}

GameObject* NotificationBarController::ShowTournamentNewAvailableNotification() {
    return Show(kTournamentIcon, GetNotificationTranslatedText("NotificationNewTournament"),
                GetNotificationTranslatedText("NotificationTournamentSignUp"));
}

GameObject* NotificationBarController::ShowUnlockedCountryNotification(const std::string& countryName) {
    GameObject* bar = Show(CountryIconPath(countryName), GetNotificationTranslatedText(CountryTitleId(countryName)),
                           GetNotificationTranslatedText("NotificationCountryUnlocked"));
    // Applied after Show has given the icon its native size, and multiplies it: a picture 100
    // units wide appears 51 wide.
    if (auto* controller = bar ? bar->GetComponent<NotificationBarController>() : nullptr)
        if (controller->notificationIcon) controller->notificationIcon->transform()->setLocalScale({0.51f, 0.51f, 0});
    // Slightly left of the template's 8. Both adjustments skip a null bar, which is then returned
    // as it is.
    MoveIconX(bar, 5);
    return bar;
}

GameObject* NotificationBarController::ShowUpgradePlayerNotification() {
    return Show("NotificationBar/nb_icon_skills", GetNotificationTranslatedText("NotificationUpgradePlayer"),
                GetNotificationTranslatedText("NotificationJumpFurther"));
}

GameObject* NotificationBarController::ShowUpgradeEquipmentNotification() {
    return Show("NotificationBar/nb_icon_equipment", GetNotificationTranslatedText("NotificationUpgradeEquipment"),
                GetNotificationTranslatedText("NotificationJumpFurther"));
}

GameObject* NotificationBarController::ShowFacebookNextJumpNotification() {
    return Show(kFriendsGameIcon, GetNotificationTranslatedText("NotificationJump"),
                GetNotificationTranslatedText("NotificationFacebookGame"));
}

GameObject* NotificationBarController::ShowFacebooGetPrizesNotification() {
    return Show(kFriendsGameIcon, GetNotificationTranslatedText("NotificationGetPrizes"),
                GetNotificationTranslatedText("NotificationFacebookGame"));
}

GameObject* NotificationBarController::ShowChestUnlockedNotification() {
    return Show(kChestsIcon, GetNotificationTranslatedText("NotificationOpenChest"),
                GetNotificationTranslatedText("NotificationChestUnlocked"));
}

GameObject* NotificationBarController::ShowChestWaitingNotification() {
    return Show(kChestsIcon, GetNotificationTranslatedText("NotificationChestWaiting"),
                GetNotificationTranslatedText("NotificationChestPrizes"));
}

// The picture is handed on by move and ends up in the icon; a null one leaves the bar without a
// picture.
GameObject* NotificationBarController::ShowFriendChallengeNotification(std::shared_ptr<engine::Sprite> photo, const std::string& name) {
    return ShowFriend(std::move(photo), name, "NotificationFriendChallenge");
}

GameObject* NotificationBarController::ShowFriendBetterRankNotification(std::shared_ptr<engine::Sprite> photo, const std::string& name) {
    return ShowFriend(std::move(photo), name, "NotificationFriendBetterRank");
}

// The scene is registered once, even if this is called again. The template has to be offered
// before a Show call, which instantiates it by name.
void NotificationBarController::Register() {
    OfferTemplate(kTemplate, BuildBar);
    if (!engine::Engine::HasScene(kPreviewScene)) engine::Engine::RegisterScene(kPreviewScene, BuildPreview);
}
