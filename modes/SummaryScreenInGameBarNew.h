// One cell of the standings list: place, head, name, one or two distances, points, medal, and the
// background of the row's kind (highlighted player or not, passed the cut or not).
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/runtime/Math.h"
#include "engine/ui/RecyclingListView.h"
#include "jump/competition/GameType.h"
#include "jump/competition/PlayerScore.h"
#include "jump/competition/RoundType.h"
#include "modes/SummaryBarType.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Sprite;
}  // namespace engine

class SummaryScreenInGameBarNew : public engine::Component, public engine::IListCell {
public:
    static constexpr engine::Color kLooseTextColor{177 / 255.0f, 210 / 255.0f, 221 / 255.0f, 1};

    engine::GameObject* backgroundImageFirst = nullptr;
    engine::GameObject* backgroundImageSecond = nullptr;
    engine::GameObject* backgroundImageGeneral = nullptr;
    engine::GameObject* backgroundImageDisqualification = nullptr;
    engine::GameObject* barNoQualifyImage = nullptr;
    engine::Image* medal = nullptr;
    engine::Image* head = nullptr;
    engine::Text* position = nullptr;
    engine::Text* playerName = nullptr;
    engine::Text* second = nullptr;
    engine::Text* first = nullptr;
    engine::Text* value = nullptr;
    std::array<float, 2> specialFloatValue{-1, -2};

    void Awake() override;
    std::unique_ptr<engine::Component> Clone() const override;

    virtual void ScrollCellReturn() {}
    void ScrollCellIndex(int idx) override;
    virtual void ScrollCellContent(engine::GameObject* /*obj*/) {}

    void InitBarObject(const PlayerScore& player, const std::string& playerName, int maxWiningPosition,
                       RoundType roundType, GameType gameType, const std::string& unitType,
                       std::shared_ptr<engine::Sprite> headSprite);
    void ResetState();
    static SummaryBarType GetBarType(const PlayerScore& player, const std::string& playerName, int maxWiningPosition);
    void SetDataForBar(const PlayerScore& player, RoundType roundType, GameType gameType,
                       const std::string& unitType);
    void SetColorsForBarType(SummaryBarType barType, RoundType roundType);
    void SetMedalForBar(const PlayerScore& player, RoundType roundType);
    void SetPosition(const PlayerScore& player);
    void SetColorForTexts(engine::Color color);
    bool IsSpecialFloatValue(float distance) const;
    std::string GetSpecialFloatValue(float distance) const;
    // The distance as the list shows it: to the nearest half metre, one decimal, the unit.
    std::string DistanceText(float distance, const std::string& unitType) const;

    // The variant shown now under the backgrounds ("" when none), for tests and screenshots.
    std::string ShownBackground() const;

private:
    void FindWidgets();
};
