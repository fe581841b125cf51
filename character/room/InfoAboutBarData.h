// One level bar of the skills or equipment panel: a row of points, one per level reached, and a
// button with the price of the next level, paid with the player's skill points or coins.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class MoneyAndPointsUpdater;
class UserPreferences;
struct JumperData;

// The twelve level fields of a jumper record by name; null for any other name.
int* JumperLevelField(JumperData& jumper, const std::string& fieldName);

class InfoAboutBarData : public engine::Component {
public:
    enum class BarType { SKILL = 0, EQUIPMENT = 1 };
    static constexpr int kMaxPrices = 10;
    static constexpr float kStartDelay = 0.3f;
    // The appear time (UIBarPoint.animationTime) of the points the point templates make.
    static constexpr float kPointAppearTime = 0.6f;

    std::string fieldName;
    std::string fileName;
    std::string sectionToRead;
    BarType barType = BarType::SKILL;
    float offsetBetweenSkills = 66;

    std::vector<int> prices;
    JumperData* jumperData = nullptr;
    int* field = nullptr;
    UserPreferences* userPreferences = nullptr;
    engine::Ref<engine::GameObject> button;
    engine::Ref<engine::GameObject> right, middle;
    MoneyAndPointsUpdater* moneyAndPointsUpdater = nullptr;

    void InitializeJumperData(JumperData& jumper);
    void Start() override;
    void OnDisable() override;

    void onBuy();
    void setButtonState();
    void buyPoint();
    void UpdateMoneyAndPoints();
    engine::Routine CreatePoints(bool upgradeSkill, float delay);
    void loadData();
    void createButton();
    // The bound level, 0 for a negative one (logged) or no field.
    int Level() const;

private:
    mutable bool negativeReported_ = false;
};
