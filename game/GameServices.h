// The game's composition root: registers every folder's scenes and templates with the running engine
// and binds what the lower folders ask of the higher ones (the engine's service registry).
#pragma once
#include <string>

namespace game {

// Scenes, templates and services for the running engine; once per engine, before its first scene.
// Tests call it after making their engine, then put in their fakes.
void Register();

struct BootOptions {
    std::string scene;  // empty: the launch
    std::string hill;   // a catalogue id: a competition on that hill, as the hill panel starts it
};

// Register(), then the first scene. False, with the reason, when that scene does not exist.
bool Boot(const BootOptions& options, std::string& error);

// A run of the game (not a test): finds or starts the local game server unless a server is set or
// it is switched off, looking for its program beside the game binary's folder. After Boot, before
// the first frame, which it never holds up.
void BeginLocalServer(const std::string& programFolder);

}  // namespace game
