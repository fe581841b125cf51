/*
 * Shows the jumper's speed as text, converted from metres per second. Update counts time down and
 * refreshes the text when it runs out; each refresh restarts the countdown, including the one made
 * by Start.
 */
#include "jump/room/CurrentCharacterSpeedController.h"

#include <cmath>

#include "core/texts/LanguageController.h"
#include "engine/runtime/Culture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "jump/jumper/JumperController.h"

void CurrentCharacterSpeedController::Awake() {
    jumper = engine::FindObjectOfType<JumperController>();
    if (engine::GameObject* value = engine::FindDeepChildObject(gameObject(), "SpeedValue"))
        text = value->GetComponentInChildren<engine::Text>(true);
    if (LanguageController* language = LanguageController::instance())
        if (language->userLanguageString == "Russian") speedOffset = " км/ч";
}

void CurrentCharacterSpeedController::Update() {
    time -= engine::Time::deltaTime();
    if (time <= 0) UpdateJumperSpeedText();
}

void CurrentCharacterSpeedController::UpdateJumperSpeedText() {
    // Looks again if Awake found no jumper; until one exists the read-out shows 0. A speed of 25
    // becomes 25 * 3.6, shown as 90.0.
    if (!jumper) jumper = engine::FindObjectOfType<JumperController>();
    float speed = jumper ? jumper->onInroadSpeed() : 0;
    if (text) text->text = FormatN1(static_cast<double>(speed * mpsTokmps)) + speedOffset;
    time = updateTime;
}

// Sets the sign aside so that it is not counted as a digit, then inserts commas from the right,
// which keeps the remaining positions valid: 1234567.8 gets them at 4 and 1 and becomes
// 1,234,567.8.
std::string CurrentCharacterSpeedController::FormatN1(double value) {
    std::string plain = engine::Culture::FloatToString(value, 1);
    bool negative = !plain.empty() && plain[0] == '-';
    std::string digits = plain.substr(negative ? 1 : 0);
    size_t point = digits.find('.');
    std::string whole = digits.substr(0, point), rest = point == std::string::npos ? "" : digits.substr(point);
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<size_t>(i), ",");
    return (negative ? "-" : "") + whole + rest;
}
