// The save files of the player's record in the private data folder, and their cipher.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/JsonDecoder.h"

struct SaveFiles {
    static bool Exists(std::string_view fileName);
    // None when the file is missing or cannot be read.
    static std::optional<std::string> Read(std::string_view fileName);
    // Atomic: the old content stays whole when the write fails.
    static bool Write(std::string_view fileName, std::string_view text);
    static bool Delete(std::string_view fileName);
    // Renames the file to its name + ".bad"; "" when nothing was moved.
    static std::string MoveAside(std::string_view fileName, std::string_view reason);
    static std::string Encrypt(std::string_view text, std::string_view key);
    // "" on any failure.
    static std::string Decrypt(std::string_view base64, std::string_view key);
    // The old save's record as a JSON tree of its fields; none when the file holds no such record.
    static std::optional<Json> LoadOldPlayerData(std::string_view fileName);
};
