// A skill-point label: the jumper's unspent points, refreshed by the scene's updater.
#pragma once
#include "core/texts/PlayerFigureLabel.h"

class GetPoints : public PlayerFigureLabel {
public:
    void updatePoints() { Show(); }
    static std::string formatPoints(int value) { return FormatGroups(value); }

protected:
    int Figure(const UserPreferences& holder) const override;
    void Register(MoneyAndPointsUpdater& updater) override;
};
