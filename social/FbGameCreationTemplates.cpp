/*
 * Builds the panel in which a friends game is put together, friends on the left and hills on the
 * right, plus the templates its list uses and a scene that shows it with made-up profiles.
 * BuildPanel adds the controllers after the objects they work on, then binds the slot, delete and
 * close buttons to the hill controller. FbGameCanvasController moves the panel from outside
 * through MoveIn and MoveOut. Register has to run before a template or the scene is asked for by
 * name.
 */
#include "social/FbGameCreationTemplates.h"

#include "core/ui/LoadingIndicatorController.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "modes/ScrollColumn.h"
#include "engine/scene/Routine.h"
#include "social/FacebookController.h"
#include "modes/hotseat/HotSeatTemplates.h"
#include "social/FbGameCanvasController.h"
#include "social/FriendsGameInvitePlayersController.h"
#include "social/FriendsList.h"

using namespace UiWidgets;
using engine::AnimationClip;
using engine::AnimatorController;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
// The friend rows, the no-friends panel and the invite button's holder share this width, so they
// line up in one column.
constexpr Vector2 kRowSize{436, 56};
constexpr Color kCardBack{0.09f, 0.17f, 0.31f, 0.97f};

// The panel slides in from the right and fades; going out it fades and deactivates itself.
std::shared_ptr<const AnimatorController> PanelAnimations() {
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto in = AnimationClip::Make("ChooseFriendsMoveIn", 0.3f);
        in->Curve("", "anchoredPosition.x", {{0, 320}, {0.3f, 0}}).Curve("", "CanvasGroup.alpha", {{0, 0}, {0.2f, 1}});
        auto out = AnimationClip::Make("ChooseFriendsMoveOut", 0.25f);
        // The event comes at 0.25 s, the moment the alpha reaches 0, so the panel is out of sight
        // before it is switched off.
        out->Curve("", "anchoredPosition.x", {{0, 0}, {0.25f, 320}})
            .Curve("", "CanvasGroup.alpha", {{0, 1}, {0.25f, 0}})
            .Event(0.25f, "AutoDeactivate");
        auto c = std::make_shared<AnimatorController>();
        // Hidden has no clip, so until MoveIn is set the panel keeps the alpha 0 and x 320 that
        // BuildPanel gave it.
        c->Bool("MoveIn").Trigger("MoveOut").State("Hidden").State("In", in).State("Out", out);
        // MoveIn is a bool and leads to In for as long as it is true; whoever fires MoveOut must
        // clear it too, or In can be entered again.
        c->AnyState("In").When("MoveIn").AnyState("Out").When("MoveOut");
        return c;
    }();
    return controller;
}

engine::Text* Heading(GameObject* card, const std::string& name, const std::string& text, Vector2 position, Vector2 size,
                      int fontSize, Color color, engine::TextAnchor alignment, bool bold = true) {
    GameObject* o = Child(name, card, position, size);
    engine::Text* label = Label(o, text, fontSize, color, bold, alignment, 12);
    label->raycastTarget = false;
    return label;
}

// A friend: the photo in a ring, the name, and the add or added button.
GameObject* BuildRow(engine::Transform* parent) {
    GameObject* row = GameObject::CreateUI("UI_FriendBar", parent);
    row->rectTransform()->sizeDelta = kRowSize;
    Picture(row, kRounded, Color::white(), true);
    row->AddComponent<engine::Button>();
    // Offsets run from the row's left edge: the photo centred at 34 covers 12 to 56, its ring 8 to
    // 60, and the name starts at 68.
    GameObject* photo = Child("Photo", row, {0, 0}, {44, 44});
    Place(photo, {0, 0.5f}, {34, 0}, {44, 44});
    auto* picture = photo->AddComponent<engine::Image>();
    picture->sprite = engine::SpriteLibrary::Load(FriendsList::kDefaultPhoto);
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    engine::Text* label = TextChild(row->transform(), "Name", "", 24, kInk, engine::TextAnchor::MiddleLeft, true);
    Place(label->gameObject(), {0, 0.5f}, {68, 0}, {280, 40}, {0, 0.5f});
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    label->raycastTarget = false;
    GameObject* ring = Child("Ring", row, {0, 0}, {52, 52});
    Place(ring, {0, 0.5f}, {34, 0}, {52, 52});
    Emblem(ring, "FbGame/avatar_ring", kBlue)->raycastTarget = false;
    // Both buttons get the same spot at the right edge and both are left active, so the code using
    // the row has to show one at a time.
    for (const char* which : {"AddButton", "AddedButton"}) {
        GameObject* button = Child(which, row, {0, 0}, {44, 44});
        Place(button, {1, 0.5f}, {-32, 0}, {44, 44});
        auto* image = button->AddComponent<engine::Image>();
        image->sprite = engine::SpriteLibrary::Load(std::string(which) == "AddButton" ? "FbGame/friend_add" : "FbGame/friend_added");
        image->preserveAspect = true;
        button->AddComponent<engine::Button>();
    }
    return row;
}

GameObject* BuildFakeFriends(engine::Transform* parent) {
    GameObject* panel = GameObject::CreateUI("UI_FakeFriendsPanel", parent);
    panel->rectTransform()->sizeDelta = {kRowSize.x, 300};
    // The list's column leaves heights alone and so goes by the rect; preferredHeight gives the
    // same 300 to a layout that does set heights.
    panel->AddComponent<engine::LayoutElement>()->preferredHeight = 300;
    Emblem(Child("Photo", panel, {0, 64}, {110, 110}), FriendsList::kDefaultPhoto);
    GameObject* text = Child("Text", panel, {0, -62}, {400, 120});
    Label(text, Text("FbGame_NoFriendsToInvite"), 24, kMist, true, engine::TextAnchor::MiddleCenter, 14)->raycastTarget = false;
    return panel;
}

GameObject* BuildInviteButton(engine::Transform* parent) {
    GameObject* holder = GameObject::CreateUI("UI_InviteFriendsOnFbButton", parent);
    holder->rectTransform()->sizeDelta = {kRowSize.x, 62};
    holder->AddComponent<engine::LayoutElement>()->preferredHeight = 62;
    Button("InviteButton", holder, {0, 0}, {kRowSize.x - 40, 54}, kOther, Text("FbGame_InviteFriends"), kWhite, nullptr);
    return holder;
}
// The preview's player and friends: a social network that holds them without a log-in.
class CreationPreview : public engine::Component {
public:
    void Start() override { StartCoroutine(Show()); }

private:
    // Fills the social data first and builds the screen after it, so the friends are there when
    // the friends list starts. Open is not used, so this routine starts no poll and sets the
    // canvas and alpha by hand.
    engine::Routine Show() {
        FacebookController* social = FacebookController::instance();
        if (!social) co_return;
        social->currentUser->userId = "me";
        social->currentUser->userName = "Ola";
        const char* names[] = {"Anna Kowalska", "Jonas Berg", "Katarzyna Wiśniewska-Grabowska", "Matti Virtanen", "Lukas Huber",
                               "Sakura Tanaka", "Ingrid Solberg"};
        social->facebookFriendsList.clear();
        int n = 0;
        for (const char* name : names) {
            auto user = std::make_shared<FacebookUser>();
            user->userId = "f" + std::to_string(n++);
            user->userName = name;
            // No photo address is set, and the downloader never calls back for such a user, so the
            // photo is marked as done from the start.
            user->photoDownloaded = true;
            social->facebookFriendsList.push_back(user);
        }
        social->isFriendsListDownloaded = true;
        GameObject* object = engine::Instantiate(FbGameCanvasController::kTemplate);
        auto* screen = object ? object->GetComponent<FbGameCanvasController>() : nullptr;
        if (!screen) co_return;
        object->GetComponent<engine::Canvas>()->setEnabled(true);
        object->GetComponent<engine::CanvasGroup>()->alpha = 1;
        // An empty list is enough: it sets noGamesActive and gives cancel its first action.
        screen->SetupFbGamesListPanel({});
        screen->EnableCancelButton();
        // Gives the new components frames to run their own start before the panel opens; one more
        // follows before its rows and slots are used.
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        screen->OpenCreationPanel();
        co_await engine::NextFrame{};
        FriendsList* friends = screen->friendsList;
        FriendsGameInvitePlayersController* hills = screen->hillsController;
        if (!friends || !hills) co_return;
        auto rows = friends->Rows();
        for (size_t i : {size_t{1}, size_t{2}})
            if (i < rows.size()) friends->InviteFriend(*rows[i]);
        int slot = 0;
        for (const char* id : {"12", "57", "12"}) {
            // ChooseHill takes no slot, so slotId must be set before each call: slots 0, 1 and 2
            // get 12, 57 and 12, the same hill twice.
            hills->slotId = slot++;
            hills->ChooseHill(id);
        }
    }
};
}  // namespace

GameObject* FbGameCreationTemplates::BuildPanel(GameObject* screen) {
    GameObject* panel = Stretched("UI_ChooseFriends", screen);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    // Out of sight until it moves in: it is built active so its picker can settle.
    panel->rectTransform()->anchoredPosition = {320, 0};

    // The friends.
    GameObject* friends = Panel("FriendsPanel", panel, {-380, 6}, {480, 500}, kCardBack);
    Heading(friends, "InviteTitle", Text("FbGame_ChooseFriends"), {-60, 216}, {330, 44}, 28, kWhite, engine::TextAnchor::MiddleLeft);
    Heading(friends, "PlayersLabel", Text("FbGame_Players"), {150, 224}, {120, 26}, 18, kMist, engine::TextAnchor::MiddleCenter, false);
    Heading(friends, "ChosenNumber", "1 / 6", {150, 200}, {120, 32}, 28, kGold, engine::TextAnchor::MiddleCenter);
    GameObject* scroll = Child("FriendsScroll", friends, {0, -30}, {456, 420});
    ScrollColumn list = BuildScrollColumn(scroll, "FriendsListContent", {1, 1, 1, 0.03f});
    list.column->spacing = 6;
    list.column->padding = {10, 10, 8, 8};
    // Rows keep their own height of 56: seven of them need 8 + 7 x 56 + 6 x 6 + 8 = 444, more than
    // the scroll's 420, so the list scrolls.
    list.column->childForceExpandHeight = false;
    list.column->childControlHeight = false;
    list.column->childForceExpandWidth = true;
    list.column->childControlWidth = true;
    if (GameObject* spinner = engine::Instantiate(LoadingIndicatorController::kDarkTemplate, friends->transform())) {
        spinner->setName("LoadingIndicatorDark");
        if (auto* indicator = spinner->GetComponentInChildren<LoadingIndicatorController>(true)) indicator->SetIndicatorAppearance(true, 1);
    }

    // The hills.
    GameObject* hills = Panel("HillsPanel", panel, {250, 6}, {740, 500}, kCardBack);
    Heading(hills, "HillsTitle", Text("FbGame_ChooseHills"), {0, 206}, {680, 44}, 28, kWhite, engine::TextAnchor::MiddleCenter);
    Heading(hills, "HillsHint", Text("FbGame_ChooseHillsHint"), {0, 168}, {680, 30}, 19, kMist, engine::TextAnchor::MiddleCenter, false);
    // Slots stand 140 apart with slot 2 in the middle: slot 0 is at -280, slot 1 at -140. The 2
    // has to change if kSlots does. At 128 wide, 12 is left between neighbours.
    for (int slot = 0; slot < FriendsGameInvitePlayersController::kSlots; ++slot)
        // The hot seat's slot, a size smaller (128 x 154).
        HotSeatTemplates::HillSlot(hills, FriendsGameInvitePlayersController::kSlotPrefix, slot, {(slot - 2) * 140.0f, 10},
                                   128.0f / 150);
    Heading(hills, "HillsNote", Text("FbGame_HillsNote"), {0, -118}, {660, 60}, 20, kMist, engine::TextAnchor::MiddleCenter, false);

    HotSeatTemplates::HillChooser(panel, FriendsGameInvitePlayersController::kChooserName, 0.6f);
    panel->AddComponent<engine::Animator>(PanelAnimations());
    // Sits on the scroll's content; FbGameCanvasController::Awake looks for it among the panel's
    // children, and for the hill controller on the panel itself.
    list.content->AddComponent<FriendsList>();
    // Last: the chooser finds its picker, slots and the screen's start button as it is made.
    engine::Ref<FriendsGameInvitePlayersController> chooser = panel->AddComponent<FriendsGameInvitePlayersController>();
    // An object or button that is missing is passed over. Each listener keeps its own copy of call
    // and a Ref, so a tap after the controller is destroyed does nothing.
    auto bind = [chooser](GameObject* o, auto call) {
        if (auto* button = o ? o->GetComponent<engine::Button>() : nullptr)
            button->SetOnlyListener([chooser, call] {
                if (chooser) call(*chooser);
            });
    };
    for (int slot = 0; slot < FriendsGameInvitePlayersController::kSlots; ++slot) {
        GameObject* o = chooser->SlotObject(slot);
        bind(o, [slot](FriendsGameInvitePlayersController& c) { c.showChooseHillPanel(slot); });
        // Searched for inside its own slot, since the same name serves every slot and a search of
        // the whole panel could not tell them apart.
        bind(engine::FindDeepChildObject(o, "DeleteButton"), [slot](FriendsGameInvitePlayersController& c) { c.onClickDeleteButton(slot); });
    }
    bind(engine::FindDeepChildObject(panel, "CloseButton"), [](FriendsGameInvitePlayersController& c) { c.hideChooseHillPanel(); });
    return panel;
}

void FbGameCreationTemplates::Register() {
    OfferTemplate(FriendsList::kRowTemplate, BuildRow);
    OfferTemplate(FriendsList::kFakeFriendsTemplate, BuildFakeFriends);
    OfferTemplate(FriendsList::kInviteTemplate, BuildInviteButton);
    // The function runs when the scene is opened; the preview needs a FacebookController instance
    // by then and otherwise leaves just the sky.
    engine::Engine::RegisterScene(kPreviewScene, [] {
        GameObject* sky = ScreenCanvas("Sky", nullptr, 0);
        Backdrop(sky);
        GameObject::Create("FriendsGameCreationPreview")->AddComponent<CreationPreview>();
    });
}
