/*
 * Builds the rivalry page and carries out its buttons. Build ties each card button to a member
 * function; FadeIn and FadeOut switch the canvas, and Slide keeps sliding_ true while the page
 * comes in. Hot seat instantiates its own screen, while the friends' games path may wait for a
 * login answer before it goes on. Quick game is handed to MenuServices, and the remaining modes
 * show ComingPopUp.
 */
#include "menu/rivalry/RivalryController.h"

#include "core/save/UserPreferences.h"
#include "core/server/HttpNetworkManager.h"
#include "core/server/NetworkRequests.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/state/LastActiveMenu.h"
#include "engine/anim/Animator.h"
#include "core/ui/UiWidgets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/runtime/Log.h"
#include "menu/MenuServices.h"
#include "menu/career/MainMenuMapController.h"
#include "menu/career/UIStoryModeController.h"
#include "menu/display/PanelAnimation.h"
#include "modes/hotseat/HotSeatController.h"
#include "menu/overlay/MainMenuOverlayController.h"
#include "menu/MenuServices.h"
#include "menu/sections/ComingPopUp.h"
#include "menu/sections/SectionPage.h"

engine::GameObject* RivalryController::Build(engine::Transform* parent) {
    engine::GameObject* root = SectionPage::Build("UI_Rivalry", parent, "MainMenu_Rivalry", "MainMenu_RivalryComing");
    auto* controller = root->AddComponent<RivalryController>();
    // The listeners outlive this call, so they hold a Ref they can test and not a bare pointer.
    engine::Ref<RivalryController> self = controller;
    struct Entry {
        const char* name;
        const char* text;
        int row, column, columns;
        // Virtual members are still dispatched virtually through this pointer, so an override in a
        // derived class would be the one called.
        void (RivalryController::*call)();
    } entries[] = {{"QuickGameButton", "MainMenu_QuickGame", 0, 0, 2, &RivalryController::OnQuickGamePressed},
                   {"HotSeatButton", "MainMenu_HotSeat", 0, 1, 2, &RivalryController::onClickHotSeat},
                   {"FbGameButton", "MainMenu_FriendsGames", 1, 0, 2, &RivalryController::OnClickFbGame},
                   {"OnlineTournamentsButton", "MainMenu_OnlineTournaments", 1, 1, 2, &RivalryController::OnOnlineTournamentsPressed},
                   {"RankingsButton", "MainMenu_Rankings", 2, 0, 1, &RivalryController::OnRankingsPressed}};
    for (const Entry& e : entries)
        SectionPage::CardButton(root, e.name, e.row, e.column, e.columns, e.text, e.row == 0)
            ->GetComponent<engine::Button>()
            ->onClick.AddListener([self, call = e.call] {
                if (self) (self.get()->*call)();
            });
    // The back arrow returns to the career.
    engine::GameObject* card = engine::FindDeepChildObject(root, "Card");
    UiWidgets::Button("BackArrow", card, {-400, 200}, {64, 52}, UiWidgets::kBlue, "<", UiWidgets::kSnow, [] {
        if (auto* overlay = engine::FindObjectOfType<MainMenuOverlayController>()) overlay->OnBackButtonPressed();
    });
    return root;
}

void RivalryController::FadeIn() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    // Showing the teams section turns team mode on and hiding it leaves it on, so this section
    // turns it off.
    Globals::instance()->teamMode = false;
    if (auto* overlay = engine::FindObjectOfType<MainMenuOverlayController>()) overlay->animationRunning = false;
    StartCoroutine(Slide());
}

// Holds sliding_ for kSlideTime, 0.4 seconds, even if Content or its PanelAnimation is absent, so
// IsAnimationEnded still turns true afterwards.
engine::Routine RivalryController::Slide() {
    sliding_ = true;
    if (auto* content = engine::FindDeepChildObject(gameObject(), "Content"))
        if (auto* anim = content->GetComponent<PanelAnimation>()) anim->FadeIn(0);
    co_await engine::WaitForSeconds(kSlideTime);
    sliding_ = false;
}

void RivalryController::FadeOut() {
    if (auto* content = engine::FindDeepChildObject(gameObject(), "Content"))
        if (auto* anim = content->GetComponent<PanelAnimation>()) anim->FadeOut();
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(false);
}

// The top bar and LastActiveMenu are touched last, so a failed Instantiate leaves them as they
// were.
void RivalryController::onClickHotSeat() {
    // One set-up screen at a time (a second tap while it grows in opens none).
    if (engine::GameObject::Find(HotSeatController::kObjectName)) return;
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
    engine::GameObject* screen = engine::Instantiate(HotSeatController::kTemplate);
    auto* controller = screen ? screen->GetComponent<HotSeatController>() : nullptr;
    if (!controller) return;
    // Set up before the canvas is enabled, so the screen is not shown unprepared.
    controller->init();
    if (auto* canvas = screen->GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    if (auto* animator = screen->GetComponent<engine::Animator>()) animator->SetTrigger("FadeIn");
    if (auto* map = engine::FindObjectOfType<MainMenuMapController>()) map->HideTopBar();
    LastActiveMenu::Set(LastActiveMenu::Menu::HotSeat);
}
// A logged-in player goes straight on; otherwise the rest happens in the login callback, which may
// run after this method has returned.
void RivalryController::OnClickFbGame() {
    MenuServices& social = MenuServices::Current();
    if (social.IsSocialUserLoggedIn()) {
        OpenFriendsGames();
        return;
    }
    engine::Ref<RivalryController> self = this;
    social.LogInSocialUser([self](bool loggedIn) {
        // The section can be gone by the time the login answers; then nothing is sent or opened.
        if (!self) return;
        if (!loggedIn) {
            engine::Debug::Log("On Facebook login error");
            // Show returns null when the pop-up is already open, and its text then stays. On a new
            // one the title still names friends' games and only the message is replaced.
            if (auto* popUp = ComingPopUp::Show("MainMenu_FriendsGames"))
                if (auto* message = engine::GetComponentFromNamedChild<engine::Text>(popUp->gameObject(), "MessageText"))
                    message->text = UiWidgets::Text("Social_LoginFailed");
            return;
        }
        // The server learns the player's social id, so friends can find each other there.
        NetworkSaveFacebookId record;
        // Without a save record the id is sent empty.
        UserPreferences* holder = UserPreferences::FindHolder();
        record.user_id = holder ? holder->playerData.userId : "";
        record.ios = Globals::instance()->ios;
        record.facebook_id = MenuServices::Current().GetUserId();
        // The friends' games open right after the request is handed over, with no check of its
        // result; without a network manager the request is skipped and they open all the same.
        if (HttpNetworkManager* client = HttpNetworkManager::instance())
            client->HttpRequest({nullptr, HttpRequestType::SetFacebookId, engine::Json::Write(record)});
        self->OpenFriendsGames();
    });
}

// The friends-games screen comes with a later update; the friends are read again all the same.
void RivalryController::OpenFriendsGames() {
    MenuServices::Current().GetFriends();
    ComingPopUp::Show("MainMenu_FriendsGames");
}
void RivalryController::OnOnlineTournamentsPressed() { ComingPopUp::Show("MainMenu_OnlineTournaments"); }
void RivalryController::OnQuickGamePressed() { MenuServices::Current().OpenQuickGame(); }
void RivalryController::OnRankingsPressed() { ComingPopUp::Show("MainMenu_Rankings"); }
