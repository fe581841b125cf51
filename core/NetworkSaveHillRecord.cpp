/*
 * Hashes the user, hill, distance and date between two constants; their order is part of the
 * result.
 */
#include "core/NetworkSaveHillRecord.h"

#include "core/HashStringGenerator.h"

void NetworkSaveHillRecord::CreateSecureString() {
    s = HashStringGenerator::GenerateMd5Hash(PrefixConstant() + user_id + std::to_string(hill_id) + Floored(distance) +
                                             date + SuffixConstant());
}
