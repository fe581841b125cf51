// Marks the take-off edge, the origin of every jump distance.
#pragma once
#include "engine/scene/Component.h"

class SkiHillEnd : public engine::Cloneable<SkiHillEnd> {};
