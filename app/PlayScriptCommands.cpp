#include "app/PlayScriptCommands.h"

#include <memory>

#include "app/PlayScript.h"
#include "core/ui/LoadingCanvasController.h"
#include "engine/scene/GameObject.h"
#include "jump/drivers/ScriptedJump.h"

namespace app {

namespace {

constexpr double kJumpSeconds = 120;

// A curtain still sliding covers the scene and blocks its input.
bool CurtainDown() {
    for (LoadingCanvasController* curtain : engine::FindObjectsOfType<LoadingCanvasController>())
        if (curtain->isAnimating) return true;
    return false;
}

class JumpStep : public ScriptStep {
public:
    explicit JumpStep(ScriptedJump::Kind kind) : jump_(kind, kJumpSeconds) {}
    StepResult Step() override {
        if (!started_ && CurtainDown()) {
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

}  // namespace

void RegisterGameScriptCommands() {
    PlayScript::SetSceneCoveredCheck(CurtainDown);
    PlayScript::RegisterCommand("jump", [](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
        auto kind = args.size() == 1 ? ScriptedJump::KindFromName(args[0]) : std::nullopt;
        if (!kind) {
            error = std::string("expects one of ") + ScriptedJump::kKindNames;
            return nullptr;
        }
        return std::make_unique<JumpStep>(*kind);
    });
}

}  // namespace app
