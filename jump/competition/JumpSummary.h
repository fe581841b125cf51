// The panel after each human jump: name, distance, points, predicted place and the judges' notes.
// Its distance and points texts are the hand-over to the decision after the jump.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "jump/jumper/LandType.h"
#include "jump/competition/PlayerScore.h"

class CalculateNotes;
class GameInfo;
namespace engine {
class Text;
class CanvasGroup;
}  // namespace engine

class JumpSummary : public engine::Component {
public:
    enum Info { NAME = 0, DISTANCE1 = 1, DISTANCE2 = 2, POINTS = 3, PLACE = 4 };

    // The texts under "PlayerInfo" in order, and the panel's canvas groups in order (common, unused,
    // second-series column), found when a jump is summarised.
    std::vector<engine::Text*> info;
    std::vector<engine::CanvasGroup*> groups;
    engine::GameObject* notes = nullptr;
    // The competition, handed over once by the jump scene; the next button reads it from here.
    std::shared_ptr<GameInfo> game;
    PlayerScoreRef playerScore;
    int playerPosition = 0;
    int happy_pos_min = 1;
    int happy_pos_max = 3;
    int stand_idle_min = 4;
    int stand_idle_max = 10;
    float emotionDelaySeconds = 1;
    std::string unit = " m";
    float totalPoints = 0;
    std::vector<engine::GameObject*> objectsToHide;

    void Awake() override;
    void Start() override;

    virtual void SummarizeJump(float jumpQuality, float flightStability, LandType landType, int hillSize, int pointK,
                               float jumpLength);
    virtual void FindPanelObjects();
    void SetActiveElements(bool enabled, bool immediately);
    PlayerScoreRef GetPlayerScore() const { return playerScore; }
    // The place of the jump on screen once more, from the competition as it stands now (an online
    // room learns the others' jumps while the summary shows); nothing once the jump has been handed on.
    void RefreshPlace();
    void Pause();
    void PlaySound();

    // What the next button reads back: the distance (text 1, text 2 in the second series) and the
    // points, without the unit, in the fixed culture; nothing when a text does not hold a number.
    std::optional<float> ShownDistance() const;
    std::optional<float> ShownPoints() const;
    // The numbers behind the texts, as the jump gave them.
    float lastDistance = 0;
    std::string InfoText(int index) const;
    bool GroupShown(int index) const;

    static std::string DistanceText(float metres, const std::string& unit);
    static std::string PointsText(float points);
    static std::optional<float> ReadNumber(const std::string& text, const std::string& unit);

protected:
    // A jump outside any competition (training, tutorial): distance, notes and points for the fixed
    // hill given, with the three column groups shown as asked; nothing is stored or counted.
    void SummarizePracticeJump(float jumpQuality, float flightStability, LandType landType, int hillSize, int pointK,
                               float jumpLength, std::array<bool, 3> shownGroups);
    // Binds the button of the object with that name anywhere below the summary.
    void BindButton(const char* name, std::function<void()> action);

    // For a summary of another layout (the team's): the texts, the groups and the jumper's emotion.
    void FindInfoTexts();
    engine::Routine Emotion(int place);
    void SetInfo(int index, std::string text);
    void ShowGroups(std::array<bool, 3> shown);
    bool secondSeries_ = false;

private:
    void FillFromGameInfo(float jumpQuality, float flightStability, LandType landType, int hillSize, int pointK,
                          float jumpLength);
    engine::Routine ApplyWhenIdle(bool enabled);
    void Apply(bool enabled);
    engine::RoutineId pendingChange_ = 0;
    bool placeOpen_ = false;  // a jump of the competition is summarised and not yet handed on
};
