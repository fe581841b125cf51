// Reading the online records from reply bodies, and copying them: any body reads to a record
// (of defaults, with a logged error, when it is empty, no JSON or not a record), and a copy is
// the record written and read back, so it shares nothing with the original.
#pragma once
#include <string>
#include <string_view>

#include "engine/io/Json.h"
#include "engine/runtime/Log.h"

template <class T>
T ReadNetworkRecord(std::string_view body, std::string_view recordName) {
    T record{};
    auto tree = engine::Json::Parse(body);
    if (!tree || !engine::Json::FromTree(*tree, record)) {
        engine::Debug::LogError("online: the reply is no " + std::string(recordName) + ", read as defaults");
        return T{};
    }
    return record;
}

template <class T>
T DeepCopy(const T& record) {
    return engine::Json::Read<T>(engine::Json::Write(record));
}
