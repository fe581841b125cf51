// How a result bar looks: another competitor or the highlighted player, passed the cut or not.
#pragma once

enum class SummaryBarType { NONE = 0, NORMAL = 1, LOOSE = 2, PLAYER = 3, PLAYERLOOSE = 4 };
