// One per scene that shows coins or skill points: refreshes every registered label at once after
// a spend or a grant.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class MoneyAndPointsUpdater : public engine::Component {
public:
    // In registration order, each once; destroyed labels stay listed and are skipped.
    std::vector<engine::Ref<engine::GameObject>> moneyToUpdate;
    std::vector<engine::Ref<engine::GameObject>> pointsToUpdate;

    void registerMoneyObject(engine::GameObject* object) { Register(moneyToUpdate, object); }
    void registerPointsObject(engine::GameObject* object) { Register(pointsToUpdate, object); }
    void updateMoney();
    void updatePoints();

private:
    static void Register(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* object);
};
