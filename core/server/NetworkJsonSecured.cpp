/*
 * Supplies what the signed requests share: the date field, the constants read from settings and
 * the whole-number text of a distance or score. The constructor fills date, and each record's own
 * CreateSecureString() joins the pieces it needs before hashing.
 */
#include "core/server/NetworkJsonSecured.h"

#include <cmath>

#include "core/server/DeviceClock.h"
#include "engine/runtime/Settings.h"

namespace {
// Accepts exactly the given length of a-z and 0-9; an upper-case letter fails.
std::function<bool(const std::string&)> LowerAlnum(size_t length) {
    return [length](const std::string& v) {
        if (v.size() != length) return false;
        for (char c : v)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
        return true;
    };
}

struct Constants {
    engine::Setting<std::string> prefix{"server.signaturePrefix", "k3v9a0x7qm", LowerAlnum(10), true};
    engine::Setting<std::string> suffix{"server.signatureSuffix", "p4w8n2d6r1zt", LowerAlnum(12), true};
    engine::Setting<std::string> move{"server.signatureMove", "h5c0j7s3y9fb", LowerAlnum(12), true};
};

const Constants& constants() {
    static Constants c;
    return c;
}
// Declared at start-up, so values from the command line meet their validators at once.
[[maybe_unused]] const bool declaredAtStart = (constants(), true);
}  // namespace

NetworkJsonSecured::NetworkJsonSecured() {
    auto ms = DeviceClock::LocalNow().time_since_epoch().count() % 1000;
    // A clock set before 1970 gives a negative remainder, so 1000 is added: -250 becomes 750.
    date = std::to_string(ms < 0 ? ms + 1000 : ms);
}

std::string NetworkJsonSecured::PrefixConstant() { return constants().prefix.Get(); }
std::string NetworkJsonSecured::SuffixConstant() { return constants().suffix.Get(); }
std::string NetworkJsonSecured::MoveConstant() { return constants().move.Get(); }

std::string NetworkJsonSecured::Floored(double value) {
    // Infinity and NaN have no whole value to cast. Floor rounds downwards: 123.9 gives 123, -0.5
    // gives -1.
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<long long>(std::floor(value)));
}
