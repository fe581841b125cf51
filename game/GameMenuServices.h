// The main menu's binding to the game. Ranked play and the new-season pop-up are not built yet, so
// it keeps the menu's defaults (unranked, no pop-up); their issues override the calls here.
#pragma once
#include "menu/MenuServices.h"

class GameMenuServices : public MenuServices {};
