#include "online/OnlineTournamentActiveNotifications.h"

#include "engine/io/BinnaryFile.h"
#include "engine/runtime/Log.h"

OnlineTournamentActiveNotifications::OnlineTournamentActiveNotifications() {
    // The windows' record form belongs to online play; until it is read, a kept file is only noted.
    if (engine::BinnaryFile::Exists(kFileName)) engine::Debug::Log("OnlineTournamentActiveNotifications: kept file not read yet");
}
