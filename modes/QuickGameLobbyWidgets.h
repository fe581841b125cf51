// The quick-game lobby's widgets: the canvas's coming and going, the status line with the start
// countdown, a joined player's card, and a hill miniature that draws its hill.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

struct Hill;
class UserPreferences;
namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Sprite;
}  // namespace engine

class QuickGameCanvasAnimator : public engine::Component {
public:
    engine::CanvasGroup* mainCanvasGroup = nullptr;
    engine::RectTransform* lowerCorner = nullptr;
    engine::RectTransform* upperCorner = nullptr;
    engine::CanvasGroup* titleCanvasGroup = nullptr;
    engine::RectTransform* titlePanel = nullptr;
    engine::CanvasGroup* cancelButtonCanvasGroup = nullptr;
    engine::Vector3 lowerCornerFinalPosition, lowerCornerStartingPosition, upperCornerFinalPosition,
        upperCornerStartingPosition;
    float lowerCornerFinalRotation = 0, lowerCornerStartingRotation = 0, upperCornerFinalRotation = 0,
          upperCornerStartingRotation = 0;
    engine::RectTransform *hillMiniature1 = nullptr, *hillMiniature2 = nullptr, *hillMiniature3 = nullptr;

    void Start() override;
    // Fades the whole lobby out and removes it.
    void FadeOutWholeCanvas();
    void OnCanvasAppearUpdate(float v);

private:
    engine::Routine Appear();
    engine::Routine Disappear();
    engine::Routine Content(float from, float to);
    engine::Routine TitleSlide(bool in);
    engine::Vector2 titlePlace_;
    bool leaving_ = false;
};

class QuickGameActionText : public engine::Component {
public:
    static constexpr int kFrames = 39;
    static constexpr float kSeconds = 3;
    std::string path = "QuickGameLobby/LoadingCircle/";
    engine::CanvasGroup* searchingForPlayers = nullptr;
    engine::CanvasGroup* waitingToStart = nullptr;
    engine::Image* circleImage = nullptr;
    engine::Text* secondsNumber = nullptr;
    std::array<std::shared_ptr<engine::Sprite>, kFrames> sprites;
    std::function<void()> actionAfterTimerEnd;
    engine::RoutineId changingMessageCoroutine = 0;

    void Awake() override;
    // The cross-fade to "about to start" and the 3-second countdown, once per lobby.
    void ShowWaitingToStartGameMessage();

private:
    engine::Routine ChangeMessage();
    engine::Routine Countdown();
};

class QuickGameAvatarSetup : public engine::Component {
public:
    static constexpr const char* kDefaultHead = "SkinsMenu/shop_helmet_1_male";
    UserPreferences* userPreferences = nullptr;
    engine::Image* nameBar = nullptr;
    engine::Text* nameText = nullptr;
    engine::Image* playerHead = nullptr;
    std::shared_ptr<engine::Sprite> localPlayerNameBarSprite;
    bool playedScaleUpAnimation = false;

    void Awake() override;
    void InitializeAvatar(const std::string& name, int gender, int helmetId);
    // Shorter than 15 UTF-16 units: whole; else its first 13 units (whole characters) and "...".
    static std::string FitTextOnNameBar(const std::string& name);

private:
    engine::Routine ScaleUp();
};

class HillMiniatureLottery : public engine::Component {
public:
    static constexpr int kPreviews = 17;
    static constexpr int kDrawFrames = 90;
    std::string pathToSprites = "QuickGameLobby/BlurredHillMiniatures/";
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::array<std::string, 5> hillNames;
    int currentSprite = 0;
    int currentHillName = 0;
    engine::Image* hillMiniatureImage = nullptr;
    engine::Image* hillMiniatureStyleImage = nullptr;
    engine::Text* hillNameTextComponent = nullptr;
    std::string targetHillName;
    std::shared_ptr<engine::Sprite> targetBackgroundSprite, targetStyleSprite;
    bool settled = false;

    // The decoy names of a device language ("any other" for one outside the table).
    static std::array<std::string, 5> DecoyNames(const std::string& language);

    void Awake() override;
    void SetTargetHill(const Hill& targetHill);
    void StartAnimatingLottery(float delay);
    std::shared_ptr<engine::Sprite> GetNextSprite();
    std::string GetNextHillName();

private:
    engine::Routine Lottery(float delay);
};
