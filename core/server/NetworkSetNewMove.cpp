/*
 * Signs a jump by its whole distance and points: 98.5 points count as 98, unreadable points as 0.
 */
#include "core/server/NetworkSetNewMove.h"

#include "core/server/HashStringGenerator.h"
#include "engine/runtime/Culture.h"

void NetworkSetNewMove::CreateSecureString() {
    double points = engine::Culture::ParseDouble(move.score).value_or(0.0);
    s = HashStringGenerator::GenerateMd5Hash(user_id + Floored(move.distance) + Floored(points) + MoveConstant());
}
