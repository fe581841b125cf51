/*
 * Keeps two lists of label objects and repaints one list on request, finding the label component
 * anew on each object. It also defines, for the coin and the skill-point label, which save field
 * is shown and which list is joined, so their shared base needs to know neither.
 */
#include "core/texts/MoneyAndPointsUpdater.h"

#include <algorithm>

#include "core/texts/GetMoney.h"
#include "core/texts/GetPoints.h"
#include "core/save/UserPreferences.h"
#include "engine/scene/GameObject.h"

void MoneyAndPointsUpdater::Register(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* object) {
    if (!object) return;
    // A label registers again whenever it is enabled after its start; without this check it would
    // be listed, and repainted, several times.
    if (std::none_of(list.begin(), list.end(), [&](const auto& known) { return known == object; }))
        list.emplace_back(object);
}

void MoneyAndPointsUpdater::updateMoney() {
    for (const auto& object : moneyToUpdate)
        if (object)
            if (auto* label = object->GetComponent<GetMoney>()) label->updateMoney();
}

void MoneyAndPointsUpdater::updatePoints() {
    for (const auto& object : pointsToUpdate)
        if (object)
            if (auto* label = object->GetComponent<GetPoints>()) label->updatePoints();
}

int GetMoney::Figure(const UserPreferences& holder) const { return holder.playerData.money; }
void GetMoney::Register(MoneyAndPointsUpdater& updater) { updater.registerMoneyObject(gameObject()); }

int GetPoints::Figure(const UserPreferences& holder) const { return holder.playerData.jumperData.unusedPoints; }
void GetPoints::Register(MoneyAndPointsUpdater& updater) { updater.registerPointsObject(gameObject()); }
