// The game's local server (the program of localserver/), the default game server when no
// `server.baseAddress` is set: one per user data folder, shared by every game of that user. A run
// of the game finds it through the address file in its folder (checked by a request) or starts
// it, detached, without holding up a frame; while the game runs it sends a heartbeat, so the server,
// which stops itself after its idle time, stays. A server that stops answering is found or started
// again.
#pragma once
#include <chrono>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class LocalGameServer : public engine::Component {
  public:
    static constexpr const char* kObjectName = "LocalGameServer";
    // How long a start may take before the game goes on without the server.
    static constexpr double kStartBoundSeconds = 5;

    // Finds or starts the local server unless a `server.baseAddress` is set or `server.local` is
    // off. `programFolder` is the game binary's folder, where the server's program is looked for.
    static void Begin(const std::string& programFolder);
    // "http://127.0.0.1:<port>/" once the server answered; "" before, or without one.
    static std::string Address();
    // Being found or started: the log-in waits for it (at most the start bound).
    static bool Pending();
    // The server's folder: `server.localFolder`, else "localserver" in the user's data folder.
    static std::string Folder();

    void Start() override;

    enum class State { Finding, Ready, Off };
    State state() const { return state_; }

  private:
    engine::Routine Run();
    // Whether the address file names a server that answers as that process.
    engine::Routine Check(bool& answered);
    bool Spawn();
    std::string ProgramPath() const;

    std::string programFolder_;
    State state_ = State::Finding;
    int port_ = 0;
};
