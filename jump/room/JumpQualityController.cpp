/*
 * Turns a take-off's quality into a verdict, stripe colour and sound, then sends the needle to the
 * matching place. The children stay hidden until a verdict is played.
 */
#include "jump/room/JumpQualityController.h"

#include <algorithm>

#include "core/sound/AudioController.h"
#include "engine/scene/GameObject.h"
#include "jump/room/JumpQualityIndicator.h"

void JumpQualityController::Awake() {
    QualityBanner::Awake();
    // Each band lists max, min and the needle's offsets at those two values, best quality nearest
    // the centre.
    if (indicator) indicator->states = {{1, 0.95f, 0, 40}, {0.94f, 0.85f, 41, 100}, {0.85f, 0.7f, 101, 164}, {0.69f, 0.5f, 165, 281}};
    Hide();
}

void JumpQualityController::Show() {
    for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(true);
}

void JumpQualityController::Hide() {
    for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(false);
}

void JumpQualityController::PlayQualityAnimation(float quality, float sign) {
    Show();
    double q = quality;  // the bounds are compared in double precision
    std::string sound;
    // 0.7f widens to just under 0.7 and so counts as red, while 0.85f widens to just over 0.85 and
    // counts as yellow.
    if (q < 0.7) {
        Present(sign < 1 ? weakJumpToEarly : weakJumpToLate, "red");
        sound = "particle_take_off_bad";
    } else if (q < 0.85) {
        Present(goodJump, "orange");
        sound = "particle_take_off_good";
    } else if (q < 0.95) {
        Present(averageJump, "yellow");
        sound = "particle_take_off_good";
    } else {
        Present(excellentJump, "green");
        sound = "particle_take_off_vgood";
    }
    AudioController::instance()->Play(sound);
    // The lowest band ends at 0.5, so a quality of 0.2 is raised to it and the needle stops at
    // 281.
    if (indicator) indicator->PlayAnimation(std::clamp(quality, 0.5f, 1.0f), sign);
}
