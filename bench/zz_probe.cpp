// temporary probe (not committed)
#include <cstdio>
#include <cstdlib>
#include "engine/runtime/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "jump/JumpDriver.h"
#include "jump/JumperController.h"
#include "jump/SkiHillController.h"
#include "engine/physics/Physics2D.h"

// Plays one jump on the hill named by the first argument and prints each flight frame as a row:
// frame, position, velocity, length of a downward ray and height above ground, where -1 stands for
// no hit or no height.
int main(int argc, char** argv) {
    engine::Resources::SetRoot(SKIJUMP_DATA_DIR);
    engine::Debug::SetConsoleEnabled(false);
    JumpDriverOptions o; o.hill = argv[1];
    float shift = argc > 2 ? std::atof(argv[2]) : 0;
    bool one = argc > 3 && argv[3][0] == '1';
    JumpDriver d(o);
    d.Frame(); d.Press(0); d.Frame(); d.Release(0); d.Frame(); d.Frame();
    // A positive shift moves the take-off target further along x than the perfect point, a
    // negative one before it.
    float target = d.hill().getSlopPerfectPoint().x + shift;
    bool pressed = false;
    while (d.jumper().jumperState == JumperState::OnInroad) {
        // Both buttons go down once the target lies between two predictions: with target 10,
        // PredictX(1) = 9.8 and PredictX(2) = 10.3 trigger it.
        if (!one) { if (!pressed && d.PredictX(1) <= target && d.PredictX(2) > target) { d.Press(0); d.Press(1); pressed = true; } }
        else if (pressed) d.Release(0);
        else if (d.PredictX(2) <= target && d.PredictX(3) > target) { d.Press(0); pressed = true; }
        d.Frame();
    }
    d.Release(0); d.Release(1);
    std::printf("# strength %f\n", d.jumper().jumpStrength());
    int f = 0;
    // The cap of 3000 frames ends the output even if the jumper never leaves OnAir.
    while (d.jumper().jumperState == JumperState::OnAir && f < 3000) {
        auto p = d.jumper().getPosition(); auto v = d.jumper().getVelocity();
        engine::RaycastHit2D hit = engine::Physics2D::Raycast(p, {0, -1}, 300, d.jumper().layerMask);
        auto h = d.HeightAboveGround();
        std::printf("%d %.3f %.3f %.3f %.3f %.3f %.3f\n", f, p.x, p.y, v.x, v.y, hit ? hit.distance : -1.f, h ? *h : -1.f);
        d.Frame(); ++f;
    }
}
