/*
 * Signs a hill-record upload; changing the order or text of a joined part changes the hash.
 */
#include "core/server/NetworkSaveHillRecord.h"

#include "core/server/HashStringGenerator.h"

void NetworkSaveHillRecord::CreateSecureString() {
    s = HashStringGenerator::GenerateMd5Hash(PrefixConstant() + user_id + std::to_string(hill_id) + Floored(distance) +
                                             date + SuffixConstant());
}
