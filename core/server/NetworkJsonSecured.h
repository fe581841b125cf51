// The base of the signed requests: an MD5 signature over chosen fields and constants shared with
// the server, and the millisecond of the device clock at creation.
#pragma once
#include <string>

#include "core/server/NetworkJson.h"

struct NetworkJsonSecured : NetworkJson {
    std::string s;
    std::string date;

    NetworkJsonSecured();
    virtual ~NetworkJsonSecured() = default;
    // Sets s from the filled fields; call it last, before writing the JSON text.
    virtual void CreateSecureString() = 0;

protected:
    NetworkJsonSecured(const NetworkJsonSecured&) = default;
    NetworkJsonSecured& operator=(const NetworkJsonSecured&) = default;

    // The shared secrets (settings, never logged).
    static std::string PrefixConstant();
    static std::string SuffixConstant();
    static std::string MoveConstant();
    // A whole number as signed: decimal with a minus sign when negative; floor of the value.
    static std::string Floored(double value);
};
ENGINE_JSON_RECORD_DERIVED(NetworkJsonSecured, NetworkJson, s, date)
