/*
 * Hashes the readable preferences first, then replaces them with their encrypted text, so a second
 * call would work on ciphertext.
 */
#include "core/NetworkSaveUserPreferences.h"

#include "core/HashStringGenerator.h"
#include "core/SaveKeys.h"
#include "engine/io/Des.h"

void NetworkSaveUserPreferences::CreateSecureString() {
    s = HashStringGenerator::GenerateMd5Hash(SuffixConstant() + preferences + user_id + date + SuffixConstant());
    preferences = engine::Des::EncryptToBase64(preferences, SaveKeys::ServerCopy());
}
