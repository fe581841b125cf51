/*
 * Checks whether an address may be handed to a browser, and reads the process's memory use from
 * the proc file system.
 */
#include "engine/platform/Device.h"

#include <cctype>
#include <fstream>
#include <string>

namespace engine {

bool IsOpenableAddress(std::string_view address) {
    // Unsigned, so that bytes from 0x80 up do not turn negative and fail the test.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;
    size_t colon = address.find("://");
    if (colon == std::string_view::npos) return false;
    std::string scheme(address.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    std::string_view rest = address.substr(colon + 3);
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

double ResidentMemoryMiB() {
    // Where the file is missing the loop reads nothing and the result stays 0.
    std::ifstream status("/proc/self/status");
    std::string key;
    double kib = 0;
    while (status >> key)
        if (key == "VmRSS:") status >> kib;
    return kib / 1024;
}

}  // namespace engine
