// Reads a record from JSON text: a record of defaults when the text is empty, no JSON or of another
// shape; missing or wrongly typed keys keep their defaults.
#pragma once
#include <string_view>

#include "engine/io/Json.h"

using Json = engine::Json::Tree;

class JsonDecoder {
public:
    template <class T>
    static T FromJson(std::string_view json) {
        return engine::Json::Read<T>(json);
    }
};
