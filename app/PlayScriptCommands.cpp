/*
 * Adds two play-script commands and the test for a covered scene. The lambdas check the arguments
 * before a step is made, so the steps hold only accepted values. Both steps wait by returning
 * Running: the jump for the curtain and then its driver, the level for a preferences holder.
 * Registration has to come before a script is loaded, because loading rejects unknown commands.
 */
#include "app/PlayScriptCommands.h"

#include <memory>

#include "app/PlayScript.h"
#include "core/save/UserPreferences.h"
#include "core/ui/LoadingCanvasController.h"
#include "engine/runtime/Culture.h"
#include "engine/scene/GameObject.h"
#include "jump/drivers/ScriptedJump.h"

namespace app {

namespace {

constexpr double kJumpSeconds = 120;

// A curtain still sliding covers the scene and blocks its input.
bool CurtainDown() {
    // One animating curtain is enough; with no curtain at all the scene counts as uncovered.
    for (LoadingCanvasController* curtain : engine::FindObjectsOfType<LoadingCanvasController>())
        if (curtain->isAnimating) return true;
    return false;
}

class JumpStep : public ScriptStep {
public:
    explicit JumpStep(ScriptedJump::Kind kind) : jump_(kind, kJumpSeconds) {}
    StepResult Step() override {
        // Once started_ is set the curtain is not looked at again, so one sliding during the jump
        // does not hold the driver back.
        if (!started_ && CurtainDown()) {
            // The limit counts frames, not seconds: 60 * 120 = 7200 covered frames pass and the
            // next one fails.
            if (++coveredFrames_ > 60 * kJumpSeconds) return Fail("the scene stayed covered by its curtain");
            return StepResult::Running;
        }
        started_ = true;
        switch (jump_.Step()) {
            case ScriptedJump::Status::Running: return StepResult::Running;
            case ScriptedJump::Status::Done: return StepResult::Done;
            case ScriptedJump::Status::Failed: return Fail(jump_.failure());
        }
        return StepResult::Running;
    }

private:
    StepResult Fail(const std::string& why) {
        failure = why;
        return StepResult::Failed;
    }
    ScriptedJump jump_;
    bool started_ = false;
    long long coveredFrames_ = 0;
};

// Gives the saved player a character level, so a script reaches what opens at that level without
// playing up to it; the menus read it at their next load.
class PlayerLevelStep : public ScriptStep {
public:
    explicit PlayerLevelStep(int level) : level_(level) {}
    StepResult Step() override {
        UserPreferences* holder = UserPreferences::FindHolder();
        if (!holder) return StepResult::Running;
        // Loading comes before the change and saving after it, so the level lands on the loaded
        // data and is part of what is saved.
        holder->EnsureLoaded();
        holder->playerData.jumperData.characterLevel = level_;
        holder->Save(false);
        return StepResult::Done;
    }

private:
    int level_;
};

}  // namespace

void RegisterGameScriptCommands() {
    PlayScript::SetSceneCoveredCheck(CurtainDown);
    PlayScript::RegisterCommand("jump", [](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
        // A wrong argument count and an unknown name both end as nullopt, so one message serves
        // both and args[0] is never read from an empty list.
        auto kind = args.size() == 1 ? ScriptedJump::KindFromName(args[0]) : std::nullopt;
        if (!kind) {
            error = std::string("expects one of ") + ScriptedJump::kKindNames;
            return nullptr;
        }
        return std::make_unique<JumpStep>(*kind);
    });
    PlayScript::RegisterCommand("player-level", [](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
        auto level = args.size() == 1 ? engine::Culture::ParseInt(args[0]) : std::nullopt;
        // The empty result is tested first, so *level is read only when there is one; the range
        // also keeps the cast to int below lossless.
        if (!level || *level < 1 || *level > 1000) {
            error = "expects a character level from 1 to 1000";
            return nullptr;
        }
        return std::make_unique<PlayerLevelStep>(static_cast<int>(*level));
    });
}

}  // namespace app
