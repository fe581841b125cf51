/*
 * Shows the result of a finished team competition on the podium and pays out its prizes. Awake
 * fetches the game from Globals, brings the places up to date and dresses the jumpers; Start then
 * creates the prize data, which is also the moment of payment, and fills the plate and the prize
 * panel. Without a finished game nothing is paid and the prize panel is hidden.
 */
#include "team/podium/TeamSummaryScreenController.h"

#include "core/state/Globals.h"
#include "economy/LootBoxesManager.h"
#include "economy/PrizeSceneController.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jump/hill/HillsManager.h"
#include "modes/PrizeDataDTO.h"
#include "team/CompetitionTeamFlags.h"
#include "team/TeamExp.h"
#include "team/TeamGameInfo.h"

std::shared_ptr<TeamGameInfo> TeamSummaryScreenController::FinishedGame() const {
    std::shared_ptr<TeamGameInfo> game = globals ? globals->teamGameInfo : nullptr;
    if (game && game->IsFinished()) return game;
    engine::Debug::LogError("PrizeSceneTeam: no finished team competition; nothing is awarded");
    return nullptr;
}

// Places count from 1, so 0 stands for no game or no player team.
int TeamSummaryScreenController::PlayerTeamPlace() const {
    return game_ && game_->LocalPlayerTeam() ? game_->LocalPlayerTeam()->Position() : 0;
}

void TeamSummaryScreenController::Awake() {
    DefineConnections();
    LayOut();
    game_ = FinishedGame();
    if (!game_) return;
    // The places as the results left them; ties keep the order they were listed in.
    game_->RecalculateTeamsScore();
    // A winning player's team already stands on the podium, so the four figures beside it are
    // switched off instead of showing the same members twice. This relies on the recalculation
    // just above.
    if (PlayerTeamPlace() == 1)
        for (PrizeSkeleton* skeleton : outOfPodiumPlayers)
            if (skeleton) skeleton->DeactivateSkeleton();
    SetSkinsOnPodium(game_->FirstPlaceTeam(), game_->LocalPlayerTeam());
}

void TeamSummaryScreenController::SetSkinsOnPodium(const TeamRef& podiumTeam, const TeamRef& outOfPodiumTeam) {
    if (!podiumTeam) return;
    auto dress = [](const std::vector<PrizeSkeleton*>& skeletons, const Team& team) {
        // Skeleton and member are matched by index. Where either is missing, that place is skipped
        // and the others are still dressed.
        for (size_t i = 0; i < skeletons.size(); ++i) {
            PlayerScoreRef member = team.GetPlayer(static_cast<int>(i));
            if (!skeletons[i] || !member) continue;
            skeletons[i]->setAttachments(*member);
            skeletons[i]->gameObject()->SetActive(true);
        }
    };
    dress(podiumPlayers, *podiumTeam);
    if (outOfPodiumTeam && PlayerTeamPlace() != 1) dress(outOfPodiumPlayers, *outOfPodiumTeam);
}

void TeamSummaryScreenController::Start() { SetData(); }

// More than a getter: the first call for a game pays out experience, money and perhaps a chest. A
// game already awarded gets data with a background and no prizes.
std::shared_ptr<PrizeDataDTO> TeamSummaryScreenController::CreatePrizeDataDTO() {
    if (!game_) return nullptr;
    // The background is that of the last hill jumped, or an empty name when the game lists no
    // hills.
    std::string background = game_->hillsId.empty() ? "" : HillsManager().BackgroundSprite(game_->hillsId.back());
    if (game_->Awarded()) {
        // Shown again, paid once.
        engine::Debug::LogWarning("PrizeSceneTeam: this competition was awarded already; no prizes");
        return std::make_shared<PrizeDataDTO>(std::vector<PlayerScoreRef>{}, "", background, std::vector<PrizeTypeItem>{},
                                              std::vector<PrizeTypeLootBox>{});
    }
    game_->AddExpAndMoney();
    // Read after the award, so the amounts shown are those that stand once it is done. Without
    // this record both are 0.
    std::shared_ptr<TeamExp> exp = globals ? globals->teamExpInfo : nullptr;
    std::vector<PrizeTypeItem> items{{ItemType::MONEY, exp ? exp->moneyGainedFromPosition : 0, true, 0},
                                     {ItemType::XP, exp ? exp->expGained : 0, true, 0}};
    std::vector<PrizeTypeLootBox> chests;
    if (PlayerTeamPlace() == 1) {
        LootBoxesManager* boxes = LootBoxesManager::instance();
        // The second field tells whether the chest really went into the inventory; it is false
        // when there is no manager.
        chests.push_back({LootBoxType::COMMON, boxes && boxes->AddLootBoxToInventory(LootBoxType::COMMON)});
    }
    return std::make_shared<PrizeDataDTO>(std::vector<PlayerScoreRef>{}, "", background, items, chests);
}

void TeamSummaryScreenController::SetData() {
    std::shared_ptr<PrizeDataDTO> dto = CreatePrizeDataDTO();
    if (globals) globals->prizeDataDTO = nullptr;
    // No data means no game, so game_ can be used without a test further down.
    if (!dto) {
        if (engine::Transform* panel = Find("Panel_Prizes_Image")) panel->gameObject()->SetActive(false);
        return;
    }
    SetBackgroundImage(dto->backgroundImage);
    int place = PlayerTeamPlace();
    StartCoroutine(PlaySoundOnPosition(place));
    const TeamRef& team = game_->LocalPlayerTeam();
    // The background and the sound of the place have been dealt with by now; the rest needs a
    // team.
    if (!team) return;
    SetTeamName(team->Name());
    auto flag = CompetitionTeamFlags::Current().GetFlagData(team->Flag());
    SetTeamFlag(flag ? engine::SpriteLibrary::TryLoad(flag->curvedSprite) : nullptr);
    SetPlace(place);
    SetAllPrizes(*dto);
    SetLootBoxesNotifications(*dto);
}

void TeamSummaryScreenController::SetTeamName(const std::string& name) {
    if (teamNameText) teamNameText->text = name;
}

void TeamSummaryScreenController::SetTeamFlag(std::shared_ptr<engine::Sprite> sprite) {
    if (!flagImage) return;
    flagImage->sprite = sprite;
    // Without a sprite the image is hidden rather than left as a blank rectangle. With one, the
    // native size replaces the 120 by 80 set when the scene was built.
    flagImage->gameObject()->SetActive(sprite != nullptr);
    if (sprite) flagImage->SetNativeSize();
}
