/*
 * Registers scenes that simulate a competition and open the result screen on a chosen round. Each
 * scene gives Show a last round and a fixed human length; Show plays the rounds in order on one
 * GameInfo, so earlier results decide who is left in the later ones.
 */
#include "modes/StandingsPreview.h"

#include "core/state/Globals.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "jump/competition/GameInfo.h"
#include "modes/SummaryScreenInGameController.h"

namespace {

// Plays the competition up to the end of `last` with the human jumping `humanLength` each time.
void Show(RoundType last, float humanLength) {
    // The fixed seed must be set before the bots are generated, so that the random draws repeat on
    // each run.
    engine::Random::InitState(3);
    auto game = std::make_shared<GameInfo>(GameType::SINGLEPLAYER, std::vector<std::string>{"1"},
                                           std::vector<std::string>{"Player"}, false, 0);
    Globals::instance()->gameInfo = game;
    game->generateBotData();
    engine::GameObject* root = engine::Instantiate(SummaryScreenInGameController::kTemplate);
    auto* screen = root ? root->GetComponent<SummaryScreenInGameController>() : nullptr;
    for (;;) {
        RoundType round = game->roundType;
        if (round != RoundType::ELIMINATIONS) {
            game->generateJumpForBots();
            game->clearHumanPlayerData();
        }
        // The cut, the human's row and the list are taken before the game moves to its next round,
        // so they belong to the round just played.
        int cut = game->getMaxWiningPosition();
        PlayerScoreRef human = game->getHumanData();
        // A length equal to kPoint gives 112 points, and 5 beyond it gives 136. The second series
        // adds this to the score so far.
        float points = 60 + (humanLength - game->kPoint) * 4.8f + 52;
        game->setHumanScore(humanLength, round == RoundType::SERIES2 ? human->score + points : points);
        if (round == RoundType::ELIMINATIONS) game->generateJumpForBots();
        std::vector<PlayerScoreRef> list = game->getScore();
        game->deletePlayersFromList();
        game->setNextRound();
        if (round == last) {
            if (screen) {
                screen->FadeIn();
                screen->Show(list, human->EntityName(), cut, round, human->position);
            }
            return;
        }
    }
}

}  // namespace

void StandingsPreview::Register() {
    engine::Engine::RegisterScene("StandingsPreviewQualification", [] { Show(RoundType::ELIMINATIONS, 40); });
    engine::Engine::RegisterScene("StandingsPreviewSeries1", [] { Show(RoundType::SERIES1, 44); });
    engine::Engine::RegisterScene("StandingsPreviewSeries2", [] { Show(RoundType::SERIES2, 46); });
    engine::Engine::RegisterScene("StandingsPreviewOut", [] { Show(RoundType::ELIMINATIONS, 20); });
}
