/*
 * Keeps the one competition service in use: a plain default at first, then whatever Install puts
 * in, with null bringing back a fresh default.
 */
#include "jump/CompetitionServices.h"

namespace {
std::shared_ptr<CompetitionServices>& installed() {
    static std::shared_ptr<CompetitionServices> services = std::make_shared<CompetitionServices>();
    return services;
}
}  // namespace

// Fetch this again after an Install, which may destroy the object behind an earlier reference.
CompetitionServices& CompetitionServices::Current() { return *installed(); }

void CompetitionServices::Install(std::shared_ptr<CompetitionServices> services) {
    installed() = services ? std::move(services) : std::make_shared<CompetitionServices>();
}
