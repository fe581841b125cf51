/*
 * Builds the rivalry section of the menu and sends each mode tile to its screen. Quick game and
 * friends' games need two logins first, the platform's game services and then the game server; the
 * pressed tile is remembered so that the server's later answer can carry on to the right place.
 * Friends' games add a social login after those. Small components on the tiles fill in labels,
 * choose the locked or unlocked ranked tile and close the friends tile on devices in other
 * languages. Parts are found by object name at run time, so names given while building must match
 * the later lookups.
 */
#include "online/rivalry/RivalryController.h"

#include <algorithm>
#include <cmath>

#include "core/analytics/AnalyticsController.h"
#include "core/save/UserPreferences.h"
#include "core/server/HttpNetworkManager.h"
#include "core/server/NetworkRequests.h"
#include "core/server/ServerCommunication.h"
#include "core/sound/AudioController.h"
#include "core/state/Globals.h"
#include "core/state/LastActiveMenu.h"
#include "core/texts/GameLanguage.h"
#include "core/texts/StringFormater.h"
#include "core/ui/NoInternetPanelManager.h"
#include "core/ui/ServerProblemPanelManager.h"
#include "core/ui/UiWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/MenuServices.h"
#include "menu/career/MainMenuMapController.h"
#include "menu/display/PanelAnimation.h"
#include "menu/overlay/MainMenuOverlayController.h"
#include "menu/sections/ComingPopUp.h"
#include "menu/sections/MenuSection.h"
#include "menu/sections/SectionPage.h"
#include "modes/hotseat/HotSeatController.h"
#include "online/FastGameController.h"
#include "online/OnlineServices.h"
#include "online/rankings/RankingsPanelController.h"

namespace {
using namespace UiWidgets;
using engine::GameObject;

// Without an audio controller the press is simply silent.
void PlayButtonSound() {
    if (auto* audio = AudioController::instance()) audio->Play("snd_button");
}

UserPreferences* Holder() { return UserPreferences::FindHolder(); }

void HideTopBar() {
    if (auto* map = engine::FindObjectOfType<MainMenuMapController>()) map->HideTopBar();
}

// One mode tile: a coloured plate, a drawn shape icon, the top plate and the label.
GameObject* Tile(GameObject* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                 engine::Color color, const std::string& icon, const std::string& textId) {
    // The button's own caption is switched off, since the tile places its own label further down.
    GameObject* button = Button(name, parent, at, size, color, "", kSnow, nullptr);
    if (auto* caption = engine::GetComponentFromNamedChild<engine::Text>(button, "Text")) caption->gameObject()->SetActive(false);
    GameObject* top = Panel("top", button, {0, size.y / 2 - 10}, {size.x - 24, 12}, {1, 1, 1, 0.35f});
    // The plate, icon and label ignore touches, so a tap anywhere on the tile reaches the button
    // itself.
    top->GetComponent<engine::Image>()->raycastTarget = false;
    // A wide tile puts its icon beside the label, a narrow one above it (lower tiles a smaller one).
    bool wide = size.x > 3 * size.y;
    // The 544 by 130 tile is wide (544 > 390) and gets an icon of 84. A 264 by 150 tile gets 64
    // and a 264 by 130 tile 50.
    float iconSize = wide ? 84.0f : size.y >= 150 ? 64.0f : 50.0f;
    // For the 264 by 150 tile the icon's centre lies at 75 - 22 - 32 = 21 above the middle; for
    // the wide tile it lies at -272 + 96 = -176 from the centre.
    engine::Vector2 iconAt = wide ? engine::Vector2{-size.x / 2 + 96, -4} : engine::Vector2{0, size.y / 2 - 22 - iconSize / 2};
    // "@" names a sprite; anything else is drawn as a glyph.
    if (icon.rfind('@', 0) == 0)
        Emblem(Child("Icon", button, iconAt, {iconSize, iconSize}), icon.substr(1))->raycastTarget = false;
    else
        Label(Child("Icon", button, iconAt, {size.x, iconSize + 6}), icon, static_cast<int>(iconSize * 0.8f), kSnow, true)
            ->raycastTarget = false;
    engine::Vector2 labelAt = wide ? engine::Vector2{60, -4} : engine::Vector2{0, -size.y / 2 + 36};
    // Left empty here: the controller added below writes the localized text when it starts.
    engine::Text* label = Label(Child("Text", button, labelAt, {wide ? size.x - 200 : size.x - 16, 64}), "", 24, kSnow, true);
    label->raycastTarget = false;
    auto* controller = button->AddComponent<RivarlyMidButtonController>();
    controller->sectionName = textId;
    return button;
}
}  // namespace

void RivalryController::Register() { MenuSections::Register(MenuSections::Kind::Rivalry, Build); }

engine::GameObject* RivalryController::Build(engine::Transform* parent) {
    GameObject* root = SectionPage::Build("UI_Rivalry", parent, "MainMenu_Rivalry", "MainMenu_RivalryComing");
    GameObject* card = engine::FindDeepChildObject(root, "Card");
    GameObject* content = engine::FindDeepChildObject(root, "Content");
    // The fades and the panel switching look this object up as "rivarly_panel", so the new name
    // must stay the same in all of them.
    content->setName("rivarly_panel");
    auto* controller = root->AddComponent<RivalryController>();
    root->AddComponent<RivalaryPanelSwitching>();
    engine::Ref<RivalryController> self = controller;
    // Click handlers hold a checked reference instead of a bare pointer, so a click after the
    // controller is gone does nothing.
    auto bind = [self](GameObject* button, void (RivalryController::*call)()) {
        button->GetComponent<engine::Button>()->onClick.AddListener([self, call] {
            if (self) (self.get()->*call)();
        });
    };
    // Three people's modes on top; tournaments and the ranked part below.
    const float w = 264, h = 150;
    bind(Tile(card, "QuickGameButton", {-280, 40}, {w, h}, kAccent, "@Rivalry/icon_quick", "Rivalry_QuickGameLabel"), &RivalryController::OnClickQuickGame);
    GameObject* friends = Tile(card, "FbGameButton", {0, 40}, {w, h}, kBlue, "@Rivalry/icon_friends", "Rivalry_FriendsGamesLabel");
    bind(friends, &RivalryController::OnClickFbGame);
    // A grey cover of the tile's own size, hidden by default. The language component's Awake looks
    // for it by the name "Image", so it is built before that component is added.
    GameObject* inactive = Panel("Image", friends, {0, 0}, {w, h}, {0.35f, 0.38f, 0.42f, 1});
    Label(Child("InactiveText", inactive, {0, 0}, {w - 20, 80}), Text("Rivalry_FriendsPolishOnly"), 22, kSnow, true);
    inactive->SetActive(false);
    friends->AddComponent<DeactivateFacebookGameOnNonPolishLanguage>();
    bind(Tile(card, "HotSeatButton", {280, 40}, {w, h}, kBlue, "@Rivalry/icon_hotseat", "Rivalry_HotSeatLabel"), &RivalryController::onClickHotSeat);
    bind(Tile(card, "OnlineTournamentsButton", {-140, -132}, {544, 130}, kBlue, "@trophy_slot_2", "Rivalry_OnlineTournamentsLabel"),
         &RivalryController::OnOnlineTournamentsPressed);
    // The unlocked and locked versions share one place and size; RivalaryPanelSwitching shows
    // exactly one of them when it starts.
    GameObject* unlocked = Child("ranked_unlocked", card, {280, -132}, {w, 130});
    bind(Tile(unlocked, "button_ranking", {0, 0}, {w, 130}, kAccent, "@Rivalry/icon_rankings", "Rivalry_RankingsLabel"),
         &RivalryController::OnRankingPressed);
    GameObject* locked = Panel("ranked_locked", card, {280, -132}, {w, 130}, {0.55f, 0.58f, 0.62f, 1});
    Emblem(Child("Padlock", locked, {0, 28}, {52, 52}), "Levels/SnowLock");
    Label(Child("LockText", locked, {0, -30}, {w - 20, 60}), "", 20, kSnow, true)->gameObject()->AddComponent<UILockedRankedGamesText>();
    // The back arrow returns to the career.
    Button("BackArrow", card, {-400, 200}, {64, 52}, kBlue, "<", kSnow, [] {
        if (auto* overlay = engine::FindObjectOfType<MainMenuOverlayController>()) overlay->OnBackButtonPressed();
    });
    // Takes every touch while the server login is under way.
    GameObject* block = Stretched("Rivalry_BlockInputPanel", root);
    auto* blockImage = block->AddComponent<engine::Image>();
    // Fully transparent, so it blocks touches without being seen; it starts switched off and
    // SetBlockInput turns it on.
    blockImage->color = {0, 0, 0, 0};
    blockImage->raycastTarget = false;
    if (auto* message = engine::FindDeepChildObject(root, "Message")) message->SetActive(false);
    return root;
}

void RivalryController::Start() {
    // Keeps the built position, which ApplyMotion writes back at every step.
    if (GameObject* ranking = engine::FindDeepChildObject(gameObject(), "button_ranking"))
        finalPanelPosition = ranking->rectTransform()->anchoredPosition;
    animationEnded = true;
}

// Added on first use and reused afterwards, so repeated logins go through one component on this
// object.
ServerCommunication* RivalryController::serverCommunication() { return gameObject()->GetOrAddComponent<ServerCommunication>(); }

// Takes the progress from 0 to 1. At 0 only the position is set and the panel stays hidden; any
// value above 0 makes it fully opaque, and 1 also marks the animation as ended.
void RivalryController::ApplyMotion(float v) {
    // The panel does not slide: it shows at the first step and counts as shown at the end.
    if (GameObject* ranking = engine::FindDeepChildObject(gameObject(), "button_ranking"))
        ranking->rectTransform()->anchoredPosition = finalPanelPosition;
    auto* group = engine::GetComponentFromNamedChild<engine::CanvasGroup>(gameObject(), "rivarly_panel");
    if (group && v > 0) group->alpha = 1;
    if (v >= 1) animationEnded = true;
}

// Hides the content, enables the canvas and starts Show, which reveals the content on a following
// frame. The overlay's running flag is cleared at once, without waiting for Show to finish.
void RivalryController::FadeIn() {
    Globals::instance()->teamMode = false;
    animationEnded = false;
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    if (auto* group = engine::GetComponentFromNamedChild<engine::CanvasGroup>(gameObject(), "rivarly_panel")) group->alpha = 0;
    ApplyMotion(0);
    StartCoroutine(Show());
    if (auto* switching = GetComponent<RivalaryPanelSwitching>()) switching->StartCoroutine(switching->FadeInAnimation(0));
    if (auto* overlay = engine::FindObjectOfType<MainMenuOverlayController>()) overlay->animationRunning = false;
}

engine::Routine RivalryController::Show() {
    float t = 0;
    while (t < kShowTime) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        float x = std::min(1.0f, t / kShowTime);
        // A quartic ease-out: halfway through the time, x = 0.5 gives 1 - 0.0625 = 0.9375. The
        // tiny lower bound keeps the value above 0 even on a frame with no elapsed time, because
        // ApplyMotion shows the panel only above 0.
        ApplyMotion(x >= 1 ? 1.0f : std::max(1e-6f, 1 - std::pow(1 - x, 4.0f)));
    }
    // Covers a show time of zero, where the loop never runs; after a normal run it repeats the
    // last step without effect.
    ApplyMotion(1);
}

void RivalryController::FadeOut() {
    // Set by hand, because stopping the coroutines may cut Show off before it marks the end.
    animationEnded = true;
    StopAllCoroutines();
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(false);
}

void RivalryController::endAnimation() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(false);
}
// Switches off only the map's canvas and leaves its object alone; OnDisapearAnimation finds it by
// the same name and switches the canvas on again.
void RivalryController::OnApear() {
    if (GameObject* map = GameObject::Find("UI_Canvas_Map"))
        if (auto* canvas = map->GetComponent<engine::Canvas>()) canvas->setEnabled(false);
}
void RivalryController::OnDisapearAnimation() {
    if (GameObject* map = GameObject::Find("UI_Canvas_Map"))
        if (auto* canvas = map->GetComponent<engine::Canvas>()) canvas->setEnabled(true);
}

// Quick game.

void RivalryController::OnClickQuickGame() {
    PlayButtonSound();
    MenuServices& services = MenuServices::Current();
    UserPreferences* holder = Holder();
    // A player who has seen the warning goes straight on, even with no room for another loot box.
    bool warned = holder && holder->playerData.noFreeLootBoxMessageShown;
    if (services.CanAddLootBoxToInventory() || warned) {
        QuickGameSignedIn();
        return;
    }
    engine::Ref<RivalryController> self = this;
    // The game continues from the warning's callback, not from here. The flag is set only if the
    // call returns true and there is a holder, so without a holder the warning can come again. It
    // is not saved at this point.
    if (services.OpenNoFreeLootBoxWarning([self] {
            if (self) self->QuickGameSignedIn();
        }) && holder)
        holder->playerData.noFreeLootBoxMessageShown = true;
}

// The tile is noted before any login starts, because OnLoginResponse arrives later and reads it to
// decide where to go. The lobby opens directly only when both logins are already in place.
void RivalryController::QuickGameSignedIn() {
    pressedButtonType = RivalryButton::QuickGame;
    Globals* globals = Globals::instance();
    if (globals->googlePlayLoggedIn && globals->ServerLoggedIn())
        OpenQuickGameLobby();
    else
        SignInOrLogIn();
}

void RivalryController::SignInOrLogIn() {
    Globals* globals = Globals::instance();
    // With the platform login done only the server login is missing, so the stored id is used
    // again. The empty name leaves the player's name as it is.
    if (globals->googlePlayLoggedIn) {
        UserPreferences* holder = Holder();
        OnPlayGamesLoginSuccess("", holder ? holder->playerData.userId : "");
        return;
    }
    engine::Debug::Log("NOT LOGGED IN GOOGLE PLAY");
    engine::Ref<RivalryController> self = this;
    engine::Platform::gameServices().Authenticate([self](const engine::SignInResult& result) {
        if (self) self->SignInCallback(result);
    });
}

void RivalryController::SignInCallback(const engine::SignInResult& result) {
    // A failed or cancelled sign-in ends here without a message; input has not been blocked yet,
    // so the tiles still respond.
    if (!result.success) return;
    OnPlayGamesLoginSuccess(result.userName.empty() ? "Player" : result.userName, result.playerId);
}

void RivalryController::OnPlayGamesLoginSuccess(const std::string& platformName, const std::string& platformId) {
    // The server login uses this formatted id, not the raw platform id, and the same value is
    // stored for later requests.
    std::string userId = core::StringFormater::FormatStringToId(platformId);
    // An id without digits would log in as nobody.
    if (userId.empty()) {
        engine::Debug::LogError("Server login not started: the platform id has no digits");
        return;
    }
    if (UserPreferences* holder = Holder()) {
        // The platform's name only fills a gap; a nickname the player already has is never
        // replaced.
        if (holder->playerData.playerName.empty() && !platformName.empty()) holder->playerData.playerName = platformName;
        holder->playerData.userId = userId;
        holder->Save(false);
    }
    // Reached only with a usable id, so an id that formats to nothing leaves the flag unchanged
    // and the next press tries again.
    Globals::instance()->googlePlayLoggedIn = true;
    ServerCommunication* server = serverCommunication();
    // The receiver is set before the login starts, so the answer has somewhere to go; it comes
    // back through OnLoginResponse.
    server->SetServerResponse(this);
    server->LoginUser();
    // Stops further presses from starting a second login; OnLoginResponse lifts the block.
    SetBlockInput(true);
}

void RivalryController::SetBlockInput(bool on) {
    if (auto* block = engine::GetComponentFromNamedChild<engine::Image>(gameObject(), "Rivalry_BlockInputPanel")) block->raycastTarget = on;
}

void RivalryController::OnLoginResponse(LOGIN_RESPONSE response) {
    // Lifted before the answer is looked at, so every outcome, including those the switch ignores,
    // gives the menu back to the player.
    SetBlockInput(false);
    switch (response) {
        // A user unknown to the server is sent to choose an avatar and nickname instead of going
        // on to the pressed mode.
        case LOGIN_RESPONSE::USER_NOT_EXISTS: MenuServices::Current().StartLoadingCanvasAnimation("SelectAvatarAndNicknameScene"); break;
        case LOGIN_RESPONSE::NETWORK_ERROR: engine::Instantiate(NoInternetPanelManager::kTemplate); break;
        case LOGIN_RESPONSE::HTTP_ERROR: engine::Instantiate(ServerProblemPanelManager::kTemplate); break;
        case LOGIN_RESPONSE::SUCCESS:
            // Friends' games still need the social login after the server's, while quick game can
            // open at once.
            if (pressedButtonType == RivalryButton::QuickGame)
                OpenQuickGameLobby();
            else
                LogInToSocialNetwork();
            break;
        default: break;
    }
}

void RivalryController::OpenQuickGameLobby() {
    // One lobby at a time: a press while one is open opens none.
    if (GameObject::Find(kQuickGameObject)) return;
    // The top bar is hidden only when a lobby is really opened, since the early return above skips
    // both calls.
    FastGameController::Open();
    HideTopBar();
}

// Friends' games.

void RivalryController::OnClickFbGame() {
    // Works in stages: without both earlier logins it starts those and returns, and
    // OnLoginResponse later carries on with the social login. With them in place, only a missing
    // social login stands before the friends' games.
    pressedButtonType = RivalryButton::FacebookGame;
    Globals* globals = Globals::instance();
    if (!(globals->googlePlayLoggedIn && globals->ServerLoggedIn())) {
        SignInOrLogIn();
        return;
    }
    if (OnlineServices::Current().IsSocialUserLoggedIn())
        OpenFriendsGames();
    else
        LogInToSocialNetwork();
}

void RivalryController::LogInToSocialNetwork() {
    engine::Ref<RivalryController> self = this;
    // The answer may come after this section is gone, so the callback checks its reference first.
    // A refused login is only logged and opens nothing.
    OnlineServices::Current().LogInSocialUser([self](bool loggedIn) {
        if (!self) return;
        if (!loggedIn) {
            engine::Debug::Log("On Facebook login error");
            return;
        }
        // The server learns the player's social id, so friends find each other there.
        NetworkSaveFacebookId record;
        UserPreferences* holder = Holder();
        // The same id that OnPlayGamesLoginSuccess stored, which ties the social id to the
        // server's user.
        record.user_id = holder ? holder->playerData.userId : "";
        record.ios = Globals::instance()->ios;
        record.facebook_id = OnlineServices::Current().GetSocialUserId();
        // Opening the friends' games does not wait for this request, and without a network manager
        // it is skipped.
        if (HttpNetworkManager* client = HttpNetworkManager::instance())
            client->HttpRequest({nullptr, HttpRequestType::SetFacebookId, engine::Json::Write(record)});
        self->OpenFriendsGames();
        ServerCommunication::RegisterPushNotification();
    });
}

// The friends are read again, so the tiles' photos are current.
void RivalryController::OpenFriendsGames() {
    OnlineServices::Current().GetFriends();
    PlayButtonSound();
    OnlineServices::Current().OpenFriendsGames();
}

void RivalryController::onClickHotSeat() {
    // One set-up screen at a time (a second tap while it grows in opens none).
    if (GameObject::Find(HotSeatController::kObjectName)) return;
    // Played before the screen is created, so the press is heard even if the template gives no
    // controller.
    PlayButtonSound();
    GameObject* screen = engine::Instantiate(HotSeatController::kTemplate);
    auto* controller = screen ? screen->GetComponent<HotSeatController>() : nullptr;
    if (!controller) return;
    // Initialised before the canvas is enabled and the fade-in triggered, so the screen is not
    // shown before its set-up has run.
    controller->init();
    if (auto* canvas = screen->GetComponent<engine::Canvas>()) canvas->setEnabled(true);
    if (auto* animator = screen->GetComponent<engine::Animator>()) animator->SetTrigger("FadeIn");
    HideTopBar();
    // Recorded only after the screen was created; a failed opening leaves the last menu and the
    // top bar as they were.
    LastActiveMenu::Set(LastActiveMenu::Menu::HotSeat);
}

void RivalryController::OnOnlineTournamentsPressed() {
    MenuServices::Current().OpenOnlineTournaments();
    PlayButtonSound();
    LastActiveMenu::Set(LastActiveMenu::Menu::OnlineTournaments);
}

void RivalryController::OnRankingPressed() {
    // One panel at a time; without the panel's template (the social side not bound) the pop-up.
    if (engine::FindObjectOfType<RankingsPanelController>()) return;
    if (engine::Engine::HasTemplate(RankingsPanelController::kTemplate))
        engine::Instantiate(RankingsPanelController::kTemplate);
    else
        ComingPopUp::Show("MainMenu_Rankings");
    // The sound and the analytics event also follow the pop-up; only a press while a panel is
    // already open skips them.
    PlayButtonSound();
    AnalyticsController::GameModeEvents(AnalyticsController::GameModeEvent::RankingOpened);
}

// The panel's parts.

void RivalaryPanelSwitching::Find() {
    rivarly_panel = engine::FindDeepChildObject(gameObject(), "rivarly_panel");
    ranked_locked = engine::FindDeepChildObject(gameObject(), "ranked_locked");
    ranked_unlocked = engine::FindDeepChildObject(gameObject(), "ranked_unlocked");
}

void RivalaryPanelSwitching::Start() {
    Find();
    UserPreferences* holder = Holder();
    // Without saved preferences the player counts as level 1.
    int level = holder ? holder->playerData.jumperData.characterLevel : 1;
    // The threshold itself unlocks: with a minimum of 5, level 4 is locked and level 5 is not.
    // This is read once at start, so a level gained later does not switch the tiles by itself.
    bool locked = level < Globals::instance()->minLevelToUnlockRankedGames;
    if (ranked_locked) ranked_locked->SetActive(locked);
    if (ranked_unlocked) ranked_unlocked->SetActive(!locked);
}

engine::Routine RivalaryPanelSwitching::FadeInAnimation(float time) {
    isCoroutineRunning = true;
    // FadeIn may start this before Start has run, so the parts are looked up here if they are
    // still missing.
    if (!rivarly_panel) Find();
    if (rivarly_panel) {
        if (auto* anim = rivarly_panel->GetComponent<PanelAnimation>()) anim->FadeIn(0);
        if (auto* group = rivarly_panel->GetComponent<engine::CanvasGroup>()) {
            // Makes the content respond to touches again, whatever state an earlier fade left it
            // in.
            group->interactable = true;
            group->blocksRaycasts = true;
        }
    }
    // The running flag stays set for this wait; FadeIn passes 0, which asks for no added delay.
    co_await engine::WaitForSeconds(time);
    isCoroutineRunning = false;
}

void RivarlyMidButtonController::Start() {
    auto* label = engine::GetComponentFromNamedChild<engine::Text>(gameObject(), "Text");
    std::string text = Text(sectionName);
    largeTop = text.find('#') != std::string::npos;
    // Each "#" becomes a line break and a space, so "Quick#game" turns into two lines. The search
    // resumes two characters on, just past the inserted text. The flag for the taller plate is
    // taken before this, while the marks are still in the text.
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 2)) text.replace(at, 1, "\n ");
    if (label) label->text = text;
    // The two-line label takes the taller top plate.
    if (auto* top = engine::FindDeepChildObject(gameObject(), "top"))
        if (auto* rect = top->rectTransform()) rect->sizeDelta.y = largeTop ? 20.0f : 12.0f;
}

void UILockedRankedGamesText::Start() {
    std::string text = Text("UnlockRankGameRequirements");
    // Only the first placeholder is filled, with the same minimum level that decides the lock; a
    // text without one is shown unchanged.
    if (size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(Globals::instance()->minLevelToUnlockRankedGames));
    if (auto* label = GetComponent<engine::Text>()) label->text = text;
}

void DeactivateFacebookGameOnNonPolishLanguage::Awake() {
    // Goes by the device's system language, not by a language chosen in the game. On Polish
    // devices the tile stays as built; on others the cover appears and the button stops
    // responding.
    if (GameLanguage::LanguageName(GameLanguage::GetSystemLanguageForDevice()) == "Polish") return;
    if (auto* image = engine::FindDeepChildObject(gameObject(), "Image")) image->SetActive(true);
    if (auto* button = GetComponent<engine::Button>()) button->interactable = false;
}

// Removes the whole panel object, not just this component.
void GooglePlaySigningInPanelController::DestroySigningInPanel() { engine::Destroy(gameObject()); }
