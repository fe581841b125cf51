// The state button under a tournament panel's "StateButtonOrigin": one small component per state
// that fills its template's texts and pictures (the rank needed, sign-up and price, start times,
// countdowns, prizes); SignUp, Jump and GetPrize take a press.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/server/DeviceClock.h"
#include "core/server/ITimeElapsed.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UserPreferences;

namespace OnlineTournamentStateButtons {
// The prefix ends in an underscore, so the state's name is joined on with nothing between:
// "SignUp" gives "OnlineTournaments/StateButtons/OnlineTournamentStateButton_SignUp".
inline constexpr const char* kFolder = "OnlineTournaments/StateButtons/OnlineTournamentStateButton_";
inline std::string TemplateOf(const std::string& state) { return kFolder + state; }
void Register();

// "dd.MM.yyyy - HH:mm"
std::string FullDate(LocalDateTime when);
// Today or tomorrow and "HH:mm" by the local calendar date, else "dd.MM HH:mm".
std::string StartText(LocalDateTime when, LocalDateTime now);
}  // namespace OnlineTournamentStateButtons

// Implemented by the tournament panel the SignUp button sits under.
class IOnlineTournamentSignUp {
public:
    virtual ~IOnlineTournamentSignUp() = default;
    // Takes no argument, so the implementer has to know by itself which tournament the press was
    // for.
    virtual void OnTryingToRegisterToTournament() = 0;
};

class OnlineTournamentWrongRankStateButton : public engine::Cloneable<OnlineTournamentWrongRankStateButton> {
public:
    void SetupStateButton(int requiredRankPoints, LocalDateTime signUpDate);
    // Takes a rank index, while SetupStateButton takes rank points; both are plain ints, so the
    // compiler won't catch one passed for the other.
    void SetRequiredRankTextAndColor(int rankIndex);

    // The text and image pointers in these components are borrowed: no class here deletes them,
    // and they stay null until something sets them.
    engine::Text* requiredRankText = nullptr;
    engine::Image* requiredRankImage = nullptr;
    engine::Text* beginningDateText = nullptr;
    engine::Color bronzeRankColor, silverRankColor, goldRankColor, masterRankColor;
};

class OnlineTournamentSignUpStateButton : public engine::Cloneable<OnlineTournamentSignUpStateButton> {
public:
    void Awake() override;
    // The gemsPrice parameter hides the text field of the same name, so the body has to reach the
    // field through this->.
    void SetupStateButton(LocalDateTime date, int gemsPrice);
    void OnButtonPressed();

    engine::Text* signUpTime = nullptr;
    engine::Text* gemsPrice = nullptr;
};

class OnlineTournamentStartInfoStateButton : public engine::Cloneable<OnlineTournamentStartInfoStateButton> {
public:
    void SetupStateButton(LocalDateTime date);
    engine::Text* startDate = nullptr;
};

class OnlineTournamentNextRoundInfoStateButton : public engine::Cloneable<OnlineTournamentNextRoundInfoStateButton> {
public:
    void SetupStateButton(LocalDateTime date);
    engine::Text* nextJumpDate = nullptr;
};

class OnlineTournamentWaitForPrizeStateButton : public engine::Component, public ITimeElapsed {
public:
    std::unique_ptr<engine::Component> Clone() const override {
        // The copy constructor carries over the text pointer and the current timer value, so a
        // clone made in mid-countdown begins with the same time left as its source.
        return std::make_unique<OnlineTournamentWaitForPrizeStateButton>(*this);
    }
    // Here too the parameter, a number, hides the text field leftTime.
    void SetupStateButton(double leftTime);
    void TimeElapsed(double timeElapsed) override;
    void OnDestroy() override;

    engine::Text* leftTime = nullptr;
    double timer = 0;
};

class OnlineTournamentJumpStateButton : public engine::Component, public ITimeElapsed {
public:
    // 300 seconds is five minutes.
    static constexpr double kLittleTimeSeconds = 300;

    std::unique_ptr<engine::Component> Clone() const override {
        // Copies everything, including the press action with whatever it captured and the private
        // look flag; the two sprites are shared with the source, not duplicated.
        return std::make_unique<OnlineTournamentJumpStateButton>(*this);
    }
    void Awake() override;
    void SetupStateButton(double leftTime);
    void TimeElapsed(double timeElapsed) override;
    void OnDestroy() override;
    void SetOnButtonPressedAction(std::function<void()> action);
    void OnFullSlotAction();
    // Gives the timer as it stands, fractions included; it is 0 on a component not yet set up.
    double GetTimeLeft() const { return timer; }
    bool IsLittleTimeLook() const { return littleTime_; }

    engine::Text* leftTime = nullptr;
    engine::Text* leftTimeLabel = nullptr;
    std::shared_ptr<engine::Sprite> littleTimeNormalButton, littleTimePressedButton;
    engine::Color littleTimeTextColor;
    double timer = 0;
    // Empty until an action is set, and calling an empty std::function throws, so it must be
    // tested before use.
    std::function<void()> fullSlotAction;
    UserPreferences* userPreferences = nullptr;

private:
    // Can be read from outside only through IsLittleTimeLook, and a clone inherits its value.
    bool littleTime_ = false;
};

class OnlineTournamentGetPrizeStateButton : public engine::Cloneable<OnlineTournamentGetPrizeStateButton> {
public:
    // Unlike the Jump button, this class declares no field of its own for the action.
    void SetOnButtonPressedAction(std::function<void()> action);
};
