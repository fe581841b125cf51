// Sits on the series summary template: adds the summary screen of the running game mode, hands it
// the competition and removes itself.
#pragma once
#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "jump/competition/GameType.h"

class GameInfo;
class SummaryScreenInGameController;

class SummaryScreenInGameFactory : public engine::Component {
public:
    using Maker = std::function<SummaryScreenInGameController*(engine::GameObject*)>;
    // Modes built later add their screen from their folder's Register(), for the run (single player and
    // hot seat are known from the start).
    static void Register(GameType type, Maker maker);

    void Awake() override;
    void CreateObject(std::shared_ptr<GameInfo> gameInfo, engine::GameObject* obj);
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SummaryScreenInGameFactory>(); }
};
