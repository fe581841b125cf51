// A coin label: the player's coins, refreshed by the scene's updater.
#pragma once
#include "core/texts/PlayerFigureLabel.h"

class GetMoney : public PlayerFigureLabel {
public:
    void updateMoney() { Show(); }
    static std::string formatMoney(int value) { return FormatGroups(value); }

protected:
    int Figure(const UserPreferences& holder) const override;
    void Register(MoneyAndPointsUpdater& updater) override;
};
