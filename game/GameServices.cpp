#include "game/GameServices.h"

#include <climits>
#include <memory>
#include <optional>

#include "character/JumperSkinAttachments.h"
#include "core/server/LocalGameServer.h"
#include "character/NewItemTagManager.h"
#include "character/SkeletonAttachmentController.h"
#include "character/SkisContainer.h"
#include "character/SkinsManager.h"
#include "character/room/DevelopmentRoom.h"
#include "character/room/DevelopmentRoomServices.h"
#include "core/state/CoreServices.h"
#include "core/state/Globals.h"
#include "core/progress/PlayerExp.h"
#include "core/server/ServerCommunication.h"
#include "core/save/SkinSetCatalog.h"
#include "core/launch/LaunchScenes.h"
#include "core/notifications/LocalPushNotificationsController.h"
#include "core/notifications/NotificationsManager.h"
#include "core/texts/LanguageController.h"
#include "core/ui/BackManager.h"
#include "core/ui/CoreTemplates.h"
#include "core/ui/UiWidgets.h"
#include "economy/AdsAndRateAppController.h"
#include "economy/AdsController.h"
#include "economy/FullScreenAd.h"
#include "economy/NetworkAdsManager.h"
#include "economy/PrizeScene.h"
#include "economy/PrizeSceneController.h"
#include "economy/opening/OpeningLootBoxes.h"
#include "economy/shop/ChestsCanvas.h"
#include "economy/NoFreeLootBoxSlotsMessage.h"
#include "engine/effects/ColorTargets.h"
#include "engine/runtime/Culture.h"
#include "engine/scene/GameObject.h"
#include "game/GameCompetitionServices.h"
#include "game/GameMenuServices.h"
#include "game/GameModesServices.h"
#include "game/GameOnlineServices.h"
#include "core/ui/LoadingCanvasController.h"
#include "jump/room/GameRoomServices.h"
#include "jump/competition/JumpSummary.h"
#include "modes/DecideNextScreen.h"
#include "jump/jumper/JumperDressing.h"
#include "jump/jumper/JumperStatistics.h"
#include "jump/practice/TrainingController.h"
#include "jump/practice/TutorialController.h"
#include "jump/hill/HillPreview.h"
#include "jump/jumper/TrailEffects.h"
#include "jump/hill/HillsManager.h"
#include "jump/hill/WindController.h"
#include "jump/room/GameController.h"
#include "menu/HillInfo.h"
#include "menu/MenuTemplates.h"
#include "modes/ModesTemplates.h"
#include "modes/StandingsPreview.h"
#include "modes/tournaments/Tournaments.h"
#include "core/save/UserPreferences.h"
#include "online/AdditionalPrizesOnlineTournament.h"
#include "online/GameInfoMultiplayerFriends.h"
#include "online/OnlineTournamentActiveNotifications.h"
#include "online/RankedDataController.h"
#include "online/OnlineTournamentPreviews.h"
#include "online/RanksPreview.h"
#include "online/OnlineScenes.h"
#include "online/OnlineTournamentLobby.h"
#include "economy/PrizeTiles.h"
#include "social/ActionMessagingManager.h"
#include "social/FacebookController.h"
#include "social/FriendsRecordNotifications.h"
#include "social/NotificationBarController.h"
#include "social/RecordBeatenSceneController.h"
#include "social/FriendsActionsMessages.h"
#include "social/FbGameTemplates.h"
#include "social/FriendsGameControllerNetwork.h"
#include "social/FriendsRecordsController.h"
#include "social/FriendsPlayersRankingController.h"
#include "team/CompetitionTeamFlags.h"
#include "team/TeamDataServerCommunication.h"
#include "team/TeamExp.h"
#include "team/TeamTemplates.h"
#include "team/room/TeamGameController.h"

namespace game {

void Register() {
    engine::RegisterColorTargets();
    GlobalsServices s;
    // The lambdas in this table are just stored for now. They receive the Globals object when they
    // run, so the table can be built before there is one.
    s.teamFlagsData = [](Globals& g) {
        if (!g.teamFlagsData) g.teamFlagsData = std::make_shared<CompetitionTeamFlags>(CompetitionTeamFlags::Load());
        // The advert component sits on the object of Globals from the start.
        g.gameObject()->GetOrAddComponent<AdsController>();
    };
    // Unlike the flags above, this assigns without a check: running it again would replace the
    // object along with whatever it held in memory.
    s.playerExpInfo = [](Globals& g) { g.playerExpInfo = std::make_shared<PlayerExp>(); };
    // GetOrAddComponent reuses a component already on the Globals object, so a second run does not
    // add another.
    s.backManager = [](Globals& g) { g.backManager = g.gameObject()->GetOrAddComponent<BackManager>(); };
    s.notificationsManager = [](Globals& g) {
        g.notificationsManager = std::make_shared<Notifications::NotificationsManager>();
    };
    s.localPushNotificationsController = [](Globals& g) {
        g.localPushNotificationsController = g.gameObject()->GetOrAddComponent<Notifications::LocalPushNotificationsController>();
    };
    s.teamExpInfo = [](Globals& g) { g.teamExpInfo = std::make_shared<TeamExp>(); };
    s.rankedDataController = [](Globals& g) {
        g.rankedDataController = g.gameObject()->GetOrAddComponent<RankedDataController>();
    };
    s.additionalPrizesInOnlineTournaments = [](Globals& g) {
        g.additionalPrizesInOnlineTournaments = std::make_shared<AdditionalPrizesOnlineTournament>();
    };
    s.newItemTagManager = [](Globals& g) {
        g.newItemTagManager = g.gameObject()->GetOrAddComponent<NewItemTagManager>();
    };
    s.actionMessaging = [](Globals& g) { g.actionMessaging = std::make_shared<ActionMessagingManager>(); };
    s.friendsMessaging = [](Globals& g) {
        // The messages are built from actionMessaging, so that hook has to run before this one. In
        // the wrong order friendsMessaging is not made, and while it is null the menu counts zero
        // messages and removes none.
        if (!g.actionMessaging) return;
        g.friendsMessaging = std::make_shared<FriendsActionsMessages>(*g.actionMessaging);
        // The menu's badges recount on each stored friend's record.
        g.friendsMessaging->OnFriendBeatRecordAction.Add(
            [](const FriendBeatRecordMessage&) { FriendsActionsMessagesEvents::Get().OnFriendBeatRecordAction.Invoke(); });
    };
    s.friendsRecordsController = [](Globals& g) { g.friendsRecordsController = std::make_shared<FriendsRecordsController>(); };
    s.onlineTournamentActiveNotifications = [](Globals& g) {
        g.onlineTournamentActiveNotifications = std::make_shared<OnlineTournamentActiveNotifications>();
    };
    // No field of Globals is set here; the component on its object is the result.
    s.tournaments = [](Globals& g) { g.gameObject()->GetOrAddComponent<Tournaments>(); };
    // The table is moved away here, so a further hook has to be set above this line to reach the
    // engine.
    engine::Services::Set(std::make_shared<GlobalsServices>(std::move(s)));
    CoreTemplates::RegisterAll();
    auto& core = CoreServices::Get();
    core.statisticRatio = [](const std::string& name) { return JumperStatistics::GetStatistic(name, false).ratio; };
    core.teamUploader = [](const CompetitionTeamData& team) { TeamDataServerCommunication().SendTeamDataToServer(team); };
    core.skinSetCatalog = []() -> ISkinSetCatalog* { return SkinsManager::instance(); };
    // The house advert's request, once per launch before the menu.
    core.addToLoadingScene = [] { NetworkAdsManager::AddToScene(); };
    auto& room = GameRoomServices::Get();
    // Without a curtain in the scene the answer is false, the same as for a curtain at rest.
    room.curtainAnimating = [] {
        auto* curtain = engine::FindObjectOfType<LoadingCanvasController>();
        return curtain && curtain->isAnimating;
    };
    room.changeSceneThroughCurtain = [](const std::string& scene) {
        auto* curtain = engine::FindObjectOfType<LoadingCanvasController>();
        if (curtain) curtain->StartLoadingCanvasAnimation(scene);
        // Tells the caller whether a curtain took over the change. On false nothing was started,
        // and the scene change is still to be made.
        return curtain != nullptr;
    };
    // Restarting from the pause counts a finished game before the scene reloads.
    room.whatNext = [] { AdsAndRateAppController::WhatNext(); };
    auto& wind = WindController::hooks();
    wind.localLuckyWindLevel = []() -> std::optional<int> {
        UserPreferences* holder = UserPreferences::FindHolder();
        // Empty keeps "no save record" apart from a stored level of 0.
        if (!holder) return std::nullopt;
        return holder->playerData.jumperData.luckyWindLevel;
    };
    wind.languageName = []() -> std::optional<std::string> {
        LanguageController* language = LanguageController::instance();
        if (!language) return std::nullopt;
        return language->userLanguageString;
    };
    auto& dressing = JumperDressing::Get();
    dressing.prepareSkeleton = [](engine::SkeletonData& data) { JumperSkinAttachments::AddTo(data); };
    dressing.dressInPlayerSkins = [](engine::GameObject& jumper) {
        SkeletonAttachmentController::On(jumper)->SetCurrentPlayerSkin();
    };
    // Read at the first loose ski of the run.
    dressing.skisSprite = [skis = std::make_shared<std::optional<SkisContainer>>()](int id) {
        // The optional sits behind a shared_ptr, so copies of this lambda share one container. The
        // first call loads it, and later calls go straight to GetSkis.
        if (!*skis) *skis = SkisContainer::Load();
        return (*skis)->GetSkis(id);
    };
    // The jump summary's next button leads into the decision after the jump, which lives on its own
    // object under the summary (not on the button, which already calls this).
    room.decideNextScreen = [] {
        auto* decide = engine::FindObjectOfType<DecideNextScreen>(true);
        if (!decide) {
            auto* summary = engine::FindObjectOfType<JumpSummary>(true);
            // With neither a decision object nor a jump summary there is nothing to attach to, so
            // the press has no effect.
            if (!summary) return;
            // Made as a child of the summary and found again by the search above on the next
            // press, so presses do not pile up new objects.
            decide = engine::GameObject::Create("DecideNextScreen", summary->transform())->AddComponent<DecideNextScreen>();
        }
        decide->Start();  // guarded: sets itself up once, before the engine's own call
        decide->OnButtonClick();
    };
    // These four calls replace whatever service was installed before, so a test's fake has to be
    // installed after Register or it is lost.
    CompetitionServices::Install(std::make_shared<GameCompetitionServices>());
    ModesServices::Install(std::make_shared<GameModesServices>());
    MenuServices::Install(std::make_shared<GameMenuServices>());
    OnlineServices::Install(std::make_shared<GameOnlineServices>());
    PrizeSceneServices::Get().forgetFriendsRoom = [](engine::GameObject& controller) {
        FriendsGameControllerNetwork::ForgetFinishedRoom(controller);
    };
    PrizeSceneServices::Get().finishedTournamentId = []() -> std::optional<int> {
        // The cast gives null both when no game is set and when the current game is of another
        // kind, so one check covers both.
        auto* tournament = dynamic_cast<GameInfoMultiplayerOnlineTournament*>(Globals::instance()->gameInfo.get());
        if (!tournament) return std::nullopt;
        return tournament->tournamentData.id;
    };
    auto& devRoom = DevelopmentRoomServices::Get();
    devRoom.currentRankProgress = [] {
        auto* ranked = Globals::instance()->rankedDataController.get();
        // Without ranked play the progress reads as zero, and the name below falls back to the
        // text for "Rank0".
        return ranked ? ranked->GetCurrentRankProgress() : 0.0f;
    };
    // Goes through the installed menu service, unlike the progress and the name, which read
    // Globals directly. A replaced menu service therefore changes the icon and the points update
    // but not those two.
    devRoom.rankIcon = [](bool small) { return MenuServices::Current().GetRankIcon(small); };
    devRoom.currentRankName = [] {
        auto* ranked = Globals::instance()->rankedDataController.get();
        return ranked ? ranked->GetCurrentRankName() : UiWidgets::Text("Rank0");
    };
    devRoom.updateRankPoints = [] { MenuServices::Current().UpdateRankPoints(); };
    // Before the launch scenes, whose stand-in tutorial only fills an empty name.
    TrainingController::Register();
    TutorialController::Register();
    // The menu's "MainMenu" before the launch scenes, which stand in only for scenes not built.
    MenuTemplates::Register();
    NoFreeLootBoxSlotsMessage::Register();
    AdsCreator::Register();
    LaunchScenes::Register();
    HillPreview::Register();
    TrailEffects::Register();
    DevelopmentRoom::Register();
    GameController::Register();
    // Before the modes, whose stand-in prize scene registers only when none exists.
    PrizeScene::Register();
    ChestOpening::Register();
    ChestsCanvasController::Register();
    ModesTemplates::Register();
    StandingsPreview::Register();
    RanksPreview::Register();
    TeamTemplates::Register();
    OnlineScenes::Register();
    RecordBeatenSceneController::Register();
    FriendsRecordNotifications::Register();
    NotificationBarController::Register();
    FbGameTemplates::Register();
    FriendsPlayersRankingController::Register();
    OnlineTournamentPreviews::Register();
    OnlineTournamentLobby::Register();
    auto& prizePictures = TournamentPrizePictures::Get();
    prizePictures.itemSprite = [](engine::GameObject& infoPanel, ItemType type, int value) {
        // The first request puts the tile component on the panel, and later ones for the same
        // panel reuse it.
        return infoPanel.GetOrAddComponent<ItemTypeTile>()->GetItemSprite(type, value);
    };
    prizePictures.chestSprite = [](LootBoxType type) { return ChestTypeTile::GetChestTypeSprite(type); };
    prizePictures.adjustSlot = [](ItemType type, engine::GameObject* slot) { ItemTypeTile::AdjustSpriteToTile(type, slot, false); };
    TeamGameController::Register();
}

void BeginLocalServer(const std::string& programFolder) { LocalGameServer::Begin(programFolder); }

bool Boot(const BootOptions& options, std::string& error) {
    // Has to come before the scene check below, because the scenes are registered in there.
    Register();
    std::string first = options.scene.empty() ? LaunchScenes::kFirstScene : options.scene;
    if (!engine::Engine::HasScene(first)) {
        error = "no scene named " + first;
        return false;
    }
    // Checked before the save holder and the hill panel are made, so a bad id ends Boot without
    // leaving either behind. Register has already run by then.
    if (!options.hill.empty()) {
        auto id = engine::Culture::ParseInt(options.hill);
        // The range is tested before the cast to int. "-1" fails as negative, and "3000000000" is
        // refused because it lies above INT_MAX, 2147483647, instead of being narrowed into some
        // other id. "0" passes the range and is left to the catalogue to accept or refuse.
        if (!id || *id < 0 || *id > INT_MAX || !HillsManager().GetHill(static_cast<int>(*id))) {
            error = "no catalogue hill with id " + options.hill;
            return false;
        }
    }
    // The player's record is read before any scene is built, as a scene may save while being built.
    if (!UserPreferences::FindHolder())
        engine::GameObject::Create(UserPreferences::kObjectName)->AddComponent<UserPreferences>();
    // Called for a holder that was already there as well as for a new one, so the record is loaded
    // in both cases.
    UserPreferences::FindHolder()->EnsureLoaded();
    // At start, so a log-in the social network already holds is taken over.
    FacebookController::instance();
    if (!options.hill.empty()) {
        // As the career's hill panel would: a competition on that hill.
        auto* panel = engine::GameObject::Create("HillInfo")->AddComponent<HillInfo>();
        // The text was checked against the catalogue above, so the panel gets the id of a hill
        // that exists.
        panel->hill = options.hill;
        // The team room plays the team model the panel makes beside the single-player one.
        if (first == TeamGameController::teamSceneName) Globals::instance()->teamMode = true;
        // Comes after the hill and the team mode are set, so the game data is made with both in
        // place.
        panel->setGameData();
    }
    // Last, so that the scene finds the save record and the prepared competition when it is built.
    engine::Engine::current().LoadScene(first);
    return true;
}

}  // namespace game
