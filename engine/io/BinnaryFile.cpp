/*
 * Moves object graphs between memory and the data folder: BinaryFormat turns them into bytes and
 * back, and DataFolder does the file work. A missing file is a plain none, while a bad one is also
 * rejected.
 */
#include "engine/io/BinnaryFile.h"

#include "engine/io/DataFolder.h"

namespace engine {

bool BinnaryFile::SaveValue(std::string_view fileName, const nrbf::Value& root, Generations generations) {
    std::string bytes = nrbf::BinaryFormat::Write(root);
    // Empty bytes count as a failed conversion, so an existing file is not replaced.
    return !bytes.empty() && DataFolder::WriteText(fileName, bytes, generations);
}

bool BinnaryFile::Exists(std::string_view fileName) { return DataFolder::Exists(fileName); }

std::optional<nrbf::Value> BinnaryFile::LoadValue(std::string_view fileName) {
    if (!DataFolder::Exists(fileName)) return std::nullopt;
    auto bytes = DataFolder::ReadText(fileName);
    if (!bytes) {
        Reject(fileName, "cannot be read");
        return std::nullopt;
    }
    auto value = nrbf::BinaryFormat::Read(*bytes);
    if (!value) Reject(fileName, "is not a binary object file");
    return value;
}

void BinnaryFile::Reject(std::string_view fileName, std::string_view why) { DataFolder::MoveAside(fileName, why); }

}  // namespace engine
