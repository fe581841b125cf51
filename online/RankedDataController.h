// Ranks and rank points of ranked play, on the object of Globals.
#pragma once
#include "engine/scene/Component.h"

class RankedDataController : public engine::Component {};
