/*
 * Keeps a wind vector and speed that drift in small random steps, and shows them on a gauge. Start
 * picks the first values and launches the Actualize loop, which alters them every ActualizeTime
 * seconds and refreshes pointerAngle. Update then eases the cursor toward that angle each frame
 * and rewrites the speed label. The setters write the same fields as the loop, so a fixed wind
 * also needs the change flags cleared.
 */
#include "jump/hill/WindController.h"

#include <cmath>

#include "engine/runtime/Culture.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "jump/jumper/JumperStatistics.h"

using engine::Random;
using engine::Vector2;

WindController::Hooks& WindController::hooks() { return engine::Services::Get<Hooks>(); }

float WindController::getAngleFromVector2(Vector2 direction) {
    float magnitude = direction.magnitude();
    if (magnitude < 1e-15f) return 0;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    float cosine = engine::Mathf::Clamp(direction.y / magnitude, -1.0f, 1.0f);
    float angle = std::acos(cosine) * engine::Mathf::Rad2Deg;
    return direction.x < 0 ? -angle : angle;
}

Vector2 WindController::CalculateNewWindDirection(float angle) {
    // An angle of 90 gives theta 270, whose sine is -1, so the result is (1, 0), pointing right.
    float theta = (360.0f - angle) * engine::Mathf::Deg2Rad;
    return {-std::sin(theta), std::cos(theta)};
}

// Rotates counterclockwise for positive degrees and keeps the vector's length.
Vector2 WindController::GetNewWinDirection(Vector2 direction, float degrees) {
    float phi = degrees * engine::Mathf::Deg2Rad;
    float c = std::cos(phi), s = std::sin(phi);
    return {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
}

void WindController::Start() {
    SetRandomDirection();
    windSpeed = Random::Range(0.5f, 2.0f);
    auto& languageName = hooks().languageName;
    if (auto language = languageName ? languageName() : std::nullopt; language && *language == "Russian")
        windOffset = " м/с";
    StartCoroutine(Actualize());
}

engine::Routine WindController::Actualize() {
    for (;;) {
        ChangeWindSpeedAndDirection();
        pointerAngle = getAngleFromVector2(windDirection);
        co_await engine::WaitForSeconds(ActualizeTime);
    }
}

void WindController::Update() { UpdateWindDirectionDataOnUI(); }

void WindController::SetRandomDirection() {
    auto& luckyWind = hooks().localLuckyWindLevel;
    std::optional<int> luckyLevel = luckyWind ? luckyWind() : std::nullopt;
    if (!luckyLevel) {
        windDirection = {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        return;
    }
    // A chance of 30 wins on draws 0 to 29, and a chance of 0 cannot win.
    float chance = JumperStatistics::GetStatistic("LuckyWind", false).GetValue(*luckyLevel, 15);
    int draw = Random::Range(0, 101);
    if (chance > static_cast<float>(draw)) {
        windDirection = {Random::Range(0.0f, 0.9f), Random::Range(0.9f, 1.0f)};
        return;
    }
    float x = Random::Range(-1.0f, 1.0f);
    // Without luck, a wind blowing to the right also points down, while one to the left may point
    // up as far as 0.8.
    float y = x < 0 ? Random::Range(-1.0f, 0.8f) : Random::Range(-1.0f, -0.5f);
    windDirection = {x, y};
}

void WindController::ChangeWindSpeedAndDirection() {
    if (changeDirection) windDirection = GetNewWinDirection(windDirection, maxAngleSpeed * Random::Range(-1.0f, 1.0f));
    if (changeSpeed) changeWindSpeed();
}

void WindController::changeWindSpeed() {
    windSpeed = engine::Mathf::Clamp(windSpeed + Random::Range(-windChangesSpeed, windChangesSpeed), 0.6f, 2.0f);
}

// Leaves changeDirection alone, so the wind drifts on from here unless PreventChangingValues was
// called; SetWindSpeed does stop the speed's drift.
void WindController::SetWindDirection(float angle) {
    windDirection = CalculateNewWindDirection(angle);
    UpdateWindDirectionDataOnUI();
}

void WindController::SetWindSpeed(float speed) {
    changeSpeed = false;
    windSpeed = speed;
    UpdateWindDirectionDataOnUI();
}

void WindController::PreventChangingValues() {
    changeDirection = false;
    changeSpeed = false;
}

void WindController::SetRandomWindSpeed() { windSpeed = Random::Range(0.5f, 2.0f); }

void WindController::UpdateWindDirectionDataOnUI() {
    if (engine::Transform* cursor = windCursor.get()) {
        float dt = engine::Engine::exists() ? engine::Time::deltaTime() : 0.0f;
        // The frame time is the blend factor: a 0.02 s frame closes 2% of the remaining gap, and
        // without an engine the cursor stays put.
        cursor->setLocalEulerZ(engine::Mathf::LerpAngle(cursor->localEulerZ(), pointerAngle, dt));
    }
    windSpeedText = engine::Culture::FloatToString(windSpeed, 2) + windOffset;
}
