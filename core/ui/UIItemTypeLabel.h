// Marks the heading tile of a group of items in a slanted grid: it closes its row.
#pragma once
#include "engine/scene/Component.h"

class UIItemTypeLabel : public engine::Component {};
