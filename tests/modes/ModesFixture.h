// A headless jump scene as far as the result screens go: the save-record holder, the jump summary
// with its next button, the series summary made from its template, the game's bindings, and a
// stand-in for the jump scene's controller that readies the next jump as it would.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state/Globals.h"
#include "core/save/LootBoxesInInventory.h"
#include "core/save/UserPreferences.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/scripted/ScriptedDevice.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/GameServices.h"
#include "jump/competition/CalculateNotes.h"
#include "jump/competition/GameInfo.h"
#include "jump/competition/JumpSummary.h"
#include "jump/competition/PlayerScore.h"
#include "modes/DecideNextScreen.h"
#include "modes/ModesServices.h"
#include "modes/ModesTemplates.h"
#include "modes/SummaryScreenInGameController.h"
#include "support/TempFolder.h"

struct SceneJumper : CompetitionJumper {
    bool fall = false;
    bool LastLandingWasFall() const override { return fall; }
};

// The economy as the game binds it, with the jump scene's next jump and the curtain recorded.
template <class Base>
struct RecordingModes : Base {
    int resets = 0;
    std::vector<std::string> scenes;
    void ResetGamePlay() override {
        ++resets;
        // As the jump scene does: in a series the bots jump before the humans.
        auto game = Globals::instance()->gameInfo;
        if (game && game->roundType != RoundType::ELIMINATIONS) {
            game->generateJumpForBots();
            game->clearHumanPlayerData();
        }
    }
    void StartLoadingCanvasAnimation(const std::string& scene) override {
        scenes.push_back(scene);
        ModesServices::StartLoadingCanvasAnimation(scene);
    }
};

class ModesTest : public ::testing::Test {
protected:
    ModesTest() {
        engine::Settings::Get().ResetToDefaults();
        engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
        engine::Random::InitState(11);
        game::Register();
        RegisterScenes();
    }
    ~ModesTest() override { engine::Platform::Reset(); }

    // The binding of the game with the scene side recorded.
    template <class Modes>
    std::shared_ptr<Modes> InstallModes() {
        auto modes = std::make_shared<Modes>();
        ModesServices::Install(modes);
        return modes;
    }

    static void RegisterScenes() {
        engine::Engine::RegisterScene("ModesRoom", [] { BuildRoom(); });
        engine::Engine::RegisterScene("MainMenu", [] {});
    }

    // The jump summary with its texts and next button; the series summary from its template.
    static void BuildRoom() {
        engine::GameObject::Create("Utilities")->AddComponent<UserPreferences>();
        engine::GameObject* root = engine::GameObject::CreateUI("UI_JumpSummary(Clone)");
        engine::GameObject* body = engine::GameObject::CreateUI("Panel", root->transform());
        for (const char* group : {"Common", "Unused", "Series2"})
            engine::GameObject::CreateUI(group, body->transform())->AddComponent<engine::CanvasGroup>();
        engine::GameObject* texts = engine::GameObject::CreateUI("PlayerInfo", body->transform());
        for (const char* text : {"Name", "Distance1", "Distance2", "Points", "Place"})
            engine::GameObject::CreateUI(text, texts->transform())->AddComponent<engine::Text>();
        engine::GameObject::CreateUI("UI_Notes_Group", body->transform())->AddComponent<CalculateNotes>();
        engine::GameObject* next = engine::GameObject::CreateUI("Next_Button", body->transform());
        next->AddComponent<engine::Button>();
        next->AddComponent<DecideNextScreen>();
        root->AddComponent<JumpSummary>()->game = Globals::instance()->gameInfo;  // as the jump scene hands it over
        engine::Instantiate(SummaryScreenInGameController::kTemplate);
        // As the jump scene starts: the hill's bots.
        if (auto game = Globals::instance()->gameInfo) game->generateBotData();
    }

    // A competition on the hill started as the career panel starts it, then the room.
    void StartRoom(std::shared_ptr<GameInfo> game = nullptr) {
        if (game) Globals::instance()->gameInfo = game;
        engine.LoadScene("ModesRoom");
        Frame();
        Globals::instance()->gameInfo->setJumperController(jumper);
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60);
    }
    GameInfo& game() { return *Globals::instance()->gameInfo; }
    UserPreferences& holder() { return *UserPreferences::FindHolder(); }
    JumpSummary& summary() { return *engine::FindObjectOfType<JumpSummary>(true); }
    DecideNextScreen& decide() { return *engine::FindObjectOfType<DecideNextScreen>(true); }
    SummaryScreenInGameController* screen() { return engine::FindObjectOfType<SummaryScreenInGameController>(true); }
    engine::Button* ScreenButton(const char* name) {
        return engine::GetComponentFromNamedChild<engine::Button>(engine::GameObject::Find("UI_SeriesSummary(Clone)"), name);
    }
    std::string ButtonText(const char* name) {
        auto* button = ScreenButton(name);
        auto* text = button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : "";
    }

    // The human lands at the length and taps the summary's next button.
    void Jump(float length, float quality = 0.9f) {
        const auto& g = game();
        summary().SummarizeJump(quality, 10, LandType::Telemark, g.hillSize, g.kPoint, length);
        decide().OnButtonClick();
    }
    // Enough frames for the waiting screen to come and go.
    void WaitForStandings() { Frame(160); }
    // The summary screen at the end of the second series, the field's scores made by hand: the
    // human's and the first bots' given, the other bots' lower; takenSlots chest slots already full.
    void ShowSecondSeriesEnd(float humanScore, const std::vector<float>& topBots, int takenSlots) {
        for (int slot = 0; slot < takenSlots; ++slot)
            holder().playerData.lootBoxesInInventory.lootBoxes.emplace_back(slot, LootBoxType::EPIC);
        GameInfo& g = game();
        g.roundType = RoundType::SERIES2;
        int i = 0;
        for (auto& row : g.playersData) {
            if (!IsBot(*row)) {
                row->score = humanScore;
                continue;
            }
            row->score = i < static_cast<int>(topBots.size()) ? topBots[i] : 10.0f + i * 0.01f;
            ++i;
        }
        std::vector<PlayerScoreRef> list = g.getScore();
        g.deletePlayersFromList();
        screen()->FadeIn();
        g.setNextRound();
        PlayerScoreRef human = g.getHumanData();
        screen()->Show(list, human->EntityName(), 75, RoundType::SERIES2, human->position);
    }

    testing_support::TempFolder dataFolder;
    engine::Engine engine;
    engine::ScriptedDevice& device = engine::Platform::Install<engine::ScriptedDevice>();
    std::shared_ptr<SceneJumper> jumper = std::make_shared<SceneJumper>();
};
