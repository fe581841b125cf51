// Where the jumper is in its jump, from the start bench to a fall.
#pragma once
#include <cstdint>

enum class JumperState : int32_t { OnStartBeam = 1, OnInroad = 2, OnAir = 3, Landing = 4, Landed = 5, OnControllLost = 6 };
