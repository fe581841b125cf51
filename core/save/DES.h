// The save-file cipher under the game's name for it: DES-CBC (key as IV), PKCS#7, as Base64 text.
#pragma once
#include "engine/io/Des.h"

using DES = engine::Des;
