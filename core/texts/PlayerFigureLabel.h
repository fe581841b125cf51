// Base of the coin and skill-point labels: shows one figure of the save record with a blank between
// groups of three, refreshes the layout around it, and registers with the scene's updater.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

class MoneyAndPointsUpdater;
class UserPreferences;

class PlayerFigureLabel : public engine::Component {
public:
    engine::Ref<engine::Text> textComponent;
    engine::Ref<UserPreferences> userPreferences;
    engine::Ref<MoneyAndPointsUpdater> moneyAndPointsUpdater;

    void Start() override;
    void OnEnable() override;

    // The decimal text with a blank before every group of three characters from the right (the
    // minus sign counts as a character: -100 gives "- 100").
    static std::string FormatGroups(int value);

protected:
    virtual int Figure(const UserPreferences& holder) const = 0;
    virtual void Register(MoneyAndPointsUpdater& updater) = 0;
    void Show();

private:
    bool started_ = false;
};
