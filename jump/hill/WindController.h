// The jump scene's wind: a direction and speed that wander every quarter second, and its gauge.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/runtime/Math.h"
#include "engine/scene/Component.h"

class WindController : public engine::Component {
public:
    engine::Vector2 windDirection;
    float windSpeed = 0;
    float pointerAngle = 0;
    float maxAngleSpeed = 36;
    float ActualizeTime = 0.25f;
    float windChangesSpeed = 0.5f;
    std::string windFormat = "0.00";
    std::string windOffset = " m/s";
    bool changeDirection = true;
    bool changeSpeed = true;
    // The gauge: the cursor turns behind the wind, the label shows the speed.
    engine::Ref<engine::Transform> windCursor;
    std::string windSpeedText;

    // What the wind asks of the game, per run (the engine's service registry).
    struct Hooks {
        // The local player's lucky-wind level, or nothing when the scene holds no save record.
        std::function<std::optional<int>()> localLuckyWindLevel;
        // The game's language name ("Russian", "English"...), or nothing without a language service.
        std::function<std::optional<std::string>()> languageName;
    };
    static Hooks& hooks();

    void Start() override;
    void Update() override;

    // Degrees between straight up and the direction (0 to 180), negative when x < 0.
    static float getAngleFromVector2(engine::Vector2 direction);
    // The direction `angle` degrees clockwise from straight up.
    static engine::Vector2 CalculateNewWindDirection(float angle);
    static engine::Vector2 GetNewWinDirection(engine::Vector2 direction, float degrees);

    void SetWindDirection(float angle);
    void SetWindSpeed(float speed);
    void PreventChangingValues();
    void SetRandomWindSpeed();
    void SetRandomDirection();
    void ChangeWindSpeedAndDirection();
    void changeWindSpeed();
    void UpdateWindDirectionDataOnUI();

private:
    engine::Routine Actualize();
};
