// A play script: one command a line, run in order on the frame loop (headless or in the window), so
// the whole road of the game can be driven from a text file by names instead of screen coordinates.
// The commands are described in docs/play-scripts.md.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"

namespace app {

// What a command reports at the start of each frame until it ends.
enum class StepResult { Running, Done, Failed };

// A command in progress. Step runs at the start of every frame, before input is read, so touches
// and keys it queues arrive in that frame.
class ScriptStep {
public:
    virtual ~ScriptStep() = default;
    virtual StepResult Step() = 0;
    // What was found instead, once failed.
    std::string failure;
};

// Makes the step of one command from its arguments; returns null with `error` set for bad arguments.
using ScriptCommand =
    std::function<std::unique_ptr<ScriptStep>(const std::vector<std::string>& args, std::string& error)>;

class PlayScript : public engine::EngineSystem {
public:
    static constexpr int kFailedStatus = 3;
    static constexpr std::size_t kMaxBytes = 1u << 20;
    // The random seed of a headless run.
    static constexpr uint32_t kSeed = 3;
    static constexpr double kDefaultWaitSeconds = 30;

    // Commands beyond the built-in ones, added by the game (a later one of the same name replaces it).
    static void RegisterCommand(const std::string& name, ScriptCommand command);
    // True while the active scene is still covered (the game's loading curtain); wait-scene and
    // click wait it out.
    static void SetSceneCoveredCheck(std::function<bool()> covered);
    static bool SceneCovered();

    // Reads and checks every line; null with a one-line error (file and line number) when the file
    // is missing, a line is unreadable, a command unknown or an argument bad.
    static std::unique_ptr<PlayScript> Load(const std::string& path, std::string& error);
    static std::unique_ptr<PlayScript> Parse(const std::string& text, const std::string& source, std::string& error);

    // Advances the commands; asks the engine to quit when the script ends, fails or says "quit".
    void BeginFrame() override;
    // A headless run seeds the random generator again before each scene is built: waits last at
    // least as long on the wall clock, so how many frames ran before depends on the machine.
    void SceneUnloading(const engine::Scene&) override;
    void SeedEachScene(bool on) { seedEachScene_ = on; }

    bool finished() const { return finished_; }
    bool failed() const { return !failure_.empty(); }
    // The one-line report of a failure: the line, the command and what was found instead.
    const std::string& failure() const { return failure_; }
    // 0 for a script run to its end (or to "quit"), 3 for a failure.
    int exitStatus() const { return failed() ? kFailedStatus : 0; }
    // Some command writes pictures, so frames must be drawn even headless.
    bool drawsPictures() const { return drawsPictures_; }
    // Called when the host stops the loop first (a frame limit, the window closed).
    void Interrupted(const std::string& why);

private:
    struct Line {
        int number = 0;
        std::string text;
        std::string name;
        std::vector<std::string> args;
    };
    PlayScript() = default;
    void Finish();
    std::string source_;
    std::vector<Line> lines_;
    std::vector<ScriptCommand> commands_;  // parallel to lines_, checked at load
    size_t next_ = 0;
    std::unique_ptr<ScriptStep> current_;
    bool finished_ = false;
    bool drawsPictures_ = false;
    bool seedEachScene_ = false;
    std::string failure_;
};

// The names of active objects nearest to `name` (case-insensitive edit distance), for failure reports.
std::vector<std::string> NearestNames(const std::string& name, const std::vector<std::string>& candidates, size_t count = 4);

}  // namespace app
