// The series summary of a team tournament: the offline tournament's screen as it is; no mode
// makes it yet.
#pragma once
#include "modes/tournaments/SummaryScreenInGameControllerTournament.h"

class SummaryScreenInGameControllerTeamTournament : public SummaryScreenInGameControllerTournament {};
