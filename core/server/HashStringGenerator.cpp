/*
 * Lets a digest through only at its full 32 digits, never a partial one.
 */
#include "core/server/HashStringGenerator.h"

#include "engine/io/Md5.h"

std::string HashStringGenerator::GenerateMd5Hash(std::string_view input) {
    std::string hex = engine::Md5::Hex(input);
    return hex.size() == 32 ? hex : std::string();
}
