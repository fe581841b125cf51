#include "game/GameServices.h"

#include <memory>

#include "character/JumperSkinAttachments.h"
#include "character/NewItemTagManager.h"
#include "character/SkeletonAttachmentController.h"
#include "character/SkisContainer.h"
#include "character/SkinsManager.h"
#include "core/state/Globals.h"
#include "core/progress/PlayerExp.h"
#include "core/server/ServerCommunication.h"
#include "core/save/SkinSetCatalog.h"
#include "core/launch/LaunchScenes.h"
#include "core/notifications/LocalPushNotificationsController.h"
#include "core/notifications/NotificationsManager.h"
#include "core/ui/BackManager.h"
#include "core/ui/CoreTemplates.h"
#include "economy/AdsController.h"
#include "engine/effects/ColorTargets.h"
#include "engine/scene/GameObject.h"
#include "game/GameCompetitionServices.h"
#include "game/GameMenuServices.h"
#include "game/GameModesServices.h"
#include "core/ui/LoadingCanvasController.h"
#include "jump/room/GameRoomServices.h"
#include "jump/competition/JumpSummary.h"
#include "modes/DecideNextScreen.h"
#include "jump/jumper/JumperDressing.h"
#include "jump/jumper/JumperStatistics.h"
#include "jump/practice/TrainingController.h"
#include "jump/practice/TutorialController.h"
#include "menu/MenuTemplates.h"
#include "online/AdditionalPrizesOnlineTournament.h"
#include "online/OnlineTournamentActiveNotifications.h"
#include "online/RankedDataController.h"
#include "social/ActionMessagingManager.h"
#include "social/FriendsActionsMessages.h"
#include "social/FriendsRecordsController.h"
#include "team/CompetitionTeamFlags.h"
#include "team/TeamDataServerCommunication.h"
#include "team/TeamExp.h"

namespace game {

void InstallGameServices() {
    engine::RegisterColorTargets();
    GlobalsServices s;
    s.teamFlagsData = [](Globals& g) {
        if (!g.teamFlagsData) g.teamFlagsData = std::make_shared<CompetitionTeamFlags>(CompetitionTeamFlags::Default());
        // The advert component sits on the object of Globals from the start.
        g.gameObject()->GetOrAddComponent<AdsController>();
    };
    s.playerExpInfo = [](Globals& g) { g.playerExpInfo = std::make_shared<PlayerExp>(); };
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
        if (g.actionMessaging) g.friendsMessaging = std::make_shared<FriendsActionsMessages>(*g.actionMessaging);
    };
    s.friendsRecordsController = [](Globals& g) { g.friendsRecordsController = std::make_shared<FriendsRecordsController>(); };
    s.onlineTournamentActiveNotifications = [](Globals& g) {
        g.onlineTournamentActiveNotifications = std::make_shared<OnlineTournamentActiveNotifications>();
    };
    Globals::InstallServices(std::move(s));
    CoreTemplates::RegisterAll();
    PlayerExp::SetStatisticRatioSource(
        [](const std::string& name) { return JumperStatistics::GetStatistic(name, false).ratio; });
    GameRoomServices::curtainAnimating = [] {
        auto* curtain = engine::FindObjectOfType<LoadingCanvasController>();
        return curtain && curtain->isAnimating;
    };
    GameRoomServices::changeSceneThroughCurtain = [](const std::string& scene) {
        auto* curtain = engine::FindObjectOfType<LoadingCanvasController>();
        if (curtain) curtain->StartLoadingCanvasAnimation(scene);
        return curtain != nullptr;
    };
    JumperDressing::prepareSkeleton = [](engine::SkeletonData& data) { JumperSkinAttachments::AddTo(data); };
    JumperDressing::dressInPlayerSkins = [](engine::GameObject& jumper) {
        jumper.GetOrAddComponent<SkeletonAttachmentController>()->SetCurrentPlayerSkin();
    };
    JumperDressing::skisSprite = [](int id) {
        static SkisContainer skis = SkisContainer::Load();
        return skis.GetSkis(id);
    };
    ISkinSetCatalog::SetProvider([]() -> ISkinSetCatalog* { return SkinsManager::instance(); });
    // The jump summary's next button leads into the decision after the jump, which lives on its own
    // object under the summary (not on the button, which already calls this).
    GameRoomServices::decideNextScreen = [] {
        auto* decide = engine::FindObjectOfType<DecideNextScreen>(true);
        if (!decide) {
            auto* summary = engine::FindObjectOfType<JumpSummary>(true);
            if (!summary) return;
            decide = engine::GameObject::Create("DecideNextScreen", summary->transform())->AddComponent<DecideNextScreen>();
        }
        decide->Start();  // guarded: sets itself up once, before the engine's own call
        decide->OnButtonClick();
    };
    CompetitionServices::Install(std::make_shared<GameCompetitionServices>());
    ModesServices::Install(std::make_shared<GameModesServices>());
    MenuServices::Install(std::make_shared<GameMenuServices>());
    ServerCommunication::SetTeamUploader(
        [](const CompetitionTeamData& team) { TeamDataServerCommunication().SendTeamDataToServer(team); });
    // Before the launch scenes, whose stand-in tutorial only fills an empty name.
    TrainingController::Register();
    TutorialController::Register();
    // The menu's "MainMenu" before the launch scenes, which stand in only for scenes not built.
    MenuTemplates::Register();
    LaunchScenes::Register();
}

}  // namespace game
