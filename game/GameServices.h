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
    // The game binary's folder in a run of the game, which finds or starts its local game server
    // there; empty (tests) starts none.
    std::string programFolder;
};

// Register(), then the first scene. False, with the reason, when that scene does not exist.
bool Boot(const BootOptions& options, std::string& error);

}  // namespace game
