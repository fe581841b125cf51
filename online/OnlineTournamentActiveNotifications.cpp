#include "online/OnlineTournamentActiveNotifications.h"

#include "core/SaveFiles.h"
#include "engine/runtime/Log.h"

OnlineTournamentActiveNotifications::OnlineTournamentActiveNotifications() {
    if (!SaveFiles::Exists(kFileName)) return;
    engine::Debug::Log("Loaded:");
    for (const auto& w : activeNotifications)
        engine::Debug::Log(std::to_string(w.tournamentId) + " " + w.start + " " + w.end);
}
