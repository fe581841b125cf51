/*
 * One coroutine, Run, looks for a live server, starts one if none answers, then keeps asking it
 * until it falls silent, which sends the loop back to the search. Check gives the verdict and the
 * port, Spawn starts the process, and the state decides what the static Address and Pending tell
 * their callers. Those two look the component up on each call, so before Begin they report no
 * server. Once the state is Off the coroutine has ended, and nothing here restarts it.
 */
#include "core/server/LocalGameServer.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/server/LocalServerFiles.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/desktop/Launcher.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {
using Clock = std::chrono::steady_clock;

const engine::Setting<bool>& LocalSetting() {
    static engine::Setting<bool> s("server.local", true);
    return s;
}
const engine::Setting<std::string>& FolderSetting() {
    static engine::Setting<std::string> s("server.localFolder", "");
    return s;
}
const engine::Setting<std::string>& ProgramSetting() {
    static engine::Setting<std::string> s("server.localProgram", "");
    return s;
}
const engine::Setting<int>& IdleSetting() {
    // Accepts 2 seconds up to 86400, a full day. The same value goes to the server at its start
    // and sets the pace of the heartbeat.
    static engine::Setting<int> s("server.localIdleExit", 300,
                                  [](const int& v) { return v >= 2 && v <= 86400; });
    return s;
}
// Each setting is a static inside its function and would otherwise come into being only at first
// use; calling all four here declares them at start-up.
[[maybe_unused]] const bool declaredAtStart =
    (LocalSetting(), FolderSetting(), ProgramSetting(), IdleSetting(), true);

constexpr const char* kProgramName = "skijump-server";

LocalGameServer* Running() {
    auto* server = engine::FindObjectOfType<LocalGameServer>();
    return server;
}

// Measured on the steady clock, so a change of the system time neither shortens nor stretches the
// wait.
engine::WaitUntil WaitSeconds(double seconds) {
    Clock::time_point until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    return engine::WaitUntil([until] { return Clock::now() >= until; });
}
}  // namespace

void LocalGameServer::Begin(const std::string& programFolder) {
    if (!engine::Settings::Get().GetString("server.baseAddress").empty() || !LocalSetting().Get() ||
        Running())
        return;
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(object);
    // The folder has to be in place before Start runs, since Run may reach ProgramPath in its
    // first pass.
    object->AddComponent<LocalGameServer>()->programFolder_ = programFolder;
}

std::string LocalGameServer::Address() {
    LocalGameServer* server = Running();
    // The port counts only in the Ready state. While a lost server is being found again, port_
    // still holds the old number, but callers get an empty address.
    if (!server || server->state_ != State::Ready) return "";
    return "http://127.0.0.1:" + std::to_string(server->port_) + "/";
}

bool LocalGameServer::Pending() {
    LocalGameServer* server = Running();
    return server && server->state_ == State::Finding;
}

std::string LocalGameServer::Folder() {
    std::string folder = FolderSetting().Get();
    return folder.empty() ? engine::DataFolder::UserPath() + "/localserver" : folder;
}

void LocalGameServer::Start() {
    StartCoroutine(Run());
}

std::string LocalGameServer::ProgramPath() const {
    namespace fs = std::filesystem;
    // A path from the setting wins and is returned without a look at the disk.
    if (std::string set = ProgramSetting().Get(); !set.empty()) return set;
    // Installed beside the game; in a build tree, in its own folder beside app/.
    std::error_code ec;
    // The first regular file wins, so an installed program goes before one in the build tree. The
    // error code keeps a missing path from throwing.
    for (fs::path p : {fs::path(programFolder_) / kProgramName,
                       fs::path(programFolder_) / "../localserver" / kProgramName})
        if (fs::is_regular_file(p, ec)) return fs::weakly_canonical(p, ec).string();
    return "";
}

bool LocalGameServer::Spawn() {
    std::string program = ProgramPath();
    if (program.empty()) {
        engine::Debug::LogWarning("LocalGameServer: no " + std::string(kProgramName) +
                                  " beside the game; playing offline");
        return false;
    }
    std::string folder = Folder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The log is appended to (a second server that finds the folder taken must not wipe it) and
    // starts anew past a megabyte, the last one kept.
    std::string log = folder + "/" + LocalServerFiles::kLogFile;
    // For a log that does not exist yet, file_size returns the largest possible number and sets
    // ec, so the size test alone would pass; the !ec after it prevents a pointless rename.
    if (std::filesystem::file_size(log, ec) > (1u << 20) && !ec)
        std::filesystem::rename(log, log + ".old", ec);
    int pid =
        engine::Launcher::StartDetached({program, "--folder", folder, "--data-dir", engine::Resources::Root(),
                                         "--idle-exit", std::to_string(IdleSetting().Get())},
                                        log);
    if (!pid) {
        engine::Debug::LogError("LocalGameServer: " + program + " does not start; playing offline");
        return false;
    }
    engine::Debug::Log("LocalGameServer: started the local server for " + folder + " (pid " +
                       std::to_string(pid) + ")");
    // True means only that the process was started; whether it answers is for Check to find out.
    return true;
}

// The flag is a reference into the frame of Run, which waits for this coroutine and so outlives
// it.
engine::Routine LocalGameServer::Check(bool& answered) {
    answered = false;
    std::optional<std::string> text =
        engine::FileSystem::Read(Folder() + "/" + LocalServerFiles::kAddressFile);
    std::optional<LocalServerFiles::Address> address =
        text ? LocalServerFiles::ReadAddress(*text) : std::nullopt;
    // With no address file, or one that does not parse, the answer is no without any request being
    // sent.
    if (!address) co_return;
    auto request = engine::WebRequest::Post(
        "http://127.0.0.1:" + std::to_string(address->port) + "/" + LocalServerFiles::kAlivePath,
        std::string(1, '\0'));
    request->timeout = 2;
    request->SetOwner(this);
    request->Send();
    co_await request;
    // Another program on a port a killed server left behind answers otherwise, or not at all.
    answered = request->result() == engine::WebRequest::Result::Success &&
               LocalServerFiles::AlivePid(request->data()) == address->pid;
    // The port changes only after the reply has given the same process id as the address file, so
    // a failed check leaves the previous one.
    if (answered) port_ = address->port;
}

engine::Routine LocalGameServer::Run() {
    // A quarter of the idle time, held between 1 and 60 seconds: 100 gives 25, the default 300
    // gives 75 and is cut to 60, and 2 gives 0.5 and is raised to 1.
    const double heartbeat = std::clamp(IdleSetting().Get() / 4.0, 1.0, 60.0);
    for (;;) {
        state_ = State::Finding;
        bool answered = false;
        // Asking before starting lets a game join a server that is already running.
        co_await Check(answered);
        if (!answered) {
            if (!Spawn()) {
                // Off also ends Pending, so whoever waits for the server goes on without it.
                state_ = State::Off;
                co_return;
            }
            // Another game may have started one at the same moment: whichever holds the folder
            // writes the address, and both games find it.
            Clock::time_point until =
                Clock::now() + std::chrono::seconds(static_cast<int>(kStartBoundSeconds));
            // A new process needs a moment to write its address, hence the short polls. The
            // deadline is tested only between checks, so one begun just before it still runs to
            // its end.
            while (!answered && Clock::now() < until) {
                co_await WaitSeconds(0.05);
                co_await Check(answered);
            }
            if (!answered) {
                engine::Debug::LogError(
                    "LocalGameServer: the local server did not answer in time; playing offline (" + Folder() +
                    "/" + LocalServerFiles::kLogFile + ")");
                state_ = State::Off;
                co_return;
            }
        }
        if (state_ != State::Ready)
            engine::Debug::Log("LocalGameServer: the local server answers on port " + std::to_string(port_));
        state_ = State::Ready;
        // The heartbeat: the server stays while a game runs, and one that went is found or started anew.
        while (answered) {
            co_await WaitSeconds(heartbeat);
            engine::Launcher::Reap();  // a server that ended leaves no zombie
            // A single missed answer ends this loop; the outer one then checks once more before it
            // starts a new process.
            co_await Check(answered);
        }
        engine::Debug::LogWarning("LocalGameServer: the local server stopped answering; finding it again");
    }
}
