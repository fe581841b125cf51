/*
 * Signs the save record's plain text, then encrypts it in place, so a second call would sign and
 * encrypt the cipher text.
 */
#include "core/server/NetworkSaveUserPreferences.h"

#include "core/server/HashStringGenerator.h"
#include "core/save/SaveKeys.h"
#include "engine/io/Des.h"

void NetworkSaveUserPreferences::CreateSecureString() {
    s = HashStringGenerator::GenerateMd5Hash(SuffixConstant() + preferences + user_id + date + SuffixConstant());
    preferences = engine::Des::EncryptToBase64(preferences, SaveKeys::ServerCopy());
}
