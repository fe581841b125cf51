// How a jump ended: the landing type judged by the style notes and kept with the results.
#pragma once
#include <cstdint>

enum class LandType : int32_t { Landfall = 0, LandfallWeak = 1, Telemark = 2, TelemarkWeak = 3, FallDown = 4 };
