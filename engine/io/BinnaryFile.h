// One record per file in the binary object format, inside the data folder ("/tdan.dat").
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/BinaryFormat.h"
#include "engine/io/BinaryRecord.h"
#include "engine/io/DataFolder.h"

namespace engine {

class BinnaryFile {
public:
    using Generations = DataFolder::Generations;

    // Creates or replaces the file (atomically).
    template <class T>
    static bool Save(std::string_view fileName, const T& data, Generations generations = Generations::One) {
        using engine::nrbf::ToBinary;
        return SaveValue(fileName, ToBinary(data), generations);
    }
    static bool Exists(std::string_view fileName);
    // None when the file does not exist. A file that cannot be read, or holds another class, also
    // gives none; it is then moved aside so that the next save cannot replace it unseen. A file saved
    // with KeepPrevious falls back to its previous generation first.
    template <class T>
    static std::optional<T> Load(std::string_view fileName, Generations generations = Generations::One) {
        using engine::nrbf::FromBinary;
        if (generations == Generations::KeepPrevious) {
            T data{};
            auto readable = [&data](const std::string& bytes) {
                auto value = nrbf::BinaryFormat::Read(bytes);
                data = T{};
                return value && FromBinary(*value, data);
            };
            if (!DataFolder::ReadWithPrevious(fileName, readable, "is no binary object file of its kind")) return std::nullopt;
            return data;
        }
        auto value = LoadValue(fileName);
        if (!value) return std::nullopt;
        T data{};
        if (FromBinary(*value, data)) return data;
        Reject(fileName, "holds another kind of object");
        return std::nullopt;
    }

    static bool SaveValue(std::string_view fileName, const nrbf::Value& root, Generations generations = Generations::One);
    static std::optional<nrbf::Value> LoadValue(std::string_view fileName);

private:
    static void Reject(std::string_view fileName, std::string_view why);
};

}  // namespace engine
