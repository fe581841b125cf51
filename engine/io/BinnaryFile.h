// One record per file in the binary object format, inside the data folder ("/tdan.dat").
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/BinaryFormat.h"
#include "engine/io/BinaryRecord.h"

namespace engine {

class BinnaryFile {
public:
    // Creates or replaces the file (atomically).
    template <class T>
    static bool Save(std::string_view fileName, const T& data) {
        using engine::nrbf::ToBinary;
        return SaveValue(fileName, ToBinary(data));
    }
    static bool Exists(std::string_view fileName);
    // None when the file does not exist. A file that cannot be read, or holds another class, also
    // gives none; it is then moved aside so that the next save cannot replace it unseen.
    template <class T>
    static std::optional<T> Load(std::string_view fileName) {
        using engine::nrbf::FromBinary;
        auto value = LoadValue(fileName);
        if (!value) return std::nullopt;
        T data{};
        if (FromBinary(*value, data)) return data;
        Reject(fileName, "holds another kind of object");
        return std::nullopt;
    }

    static bool SaveValue(std::string_view fileName, const nrbf::Value& root);
    static std::optional<nrbf::Value> LoadValue(std::string_view fileName);

private:
    static void Reject(std::string_view fileName, std::string_view why);
};

}  // namespace engine
