/*
 * Turns the local server's address and alive reply into small JSON texts and reads them back. Both
 * readers check the text's form and the number ranges before narrowing to int, so a broken or
 * foreign text gives none or 0, not a half-filled value.
 */
#include "core/server/LocalServerFiles.h"

#include "engine/io/Json.h"

namespace LocalServerFiles {

namespace {
// A missing, fractional or quoted number gives 0, which both callers turn down as out of range.
long long Whole(const engine::Json::Tree& tree, const char* name) {
    const engine::Json::Tree* member = engine::Json::Member(tree, name);
    return member && member->is_number_integer() ? member->get<long long>() : 0;
}
}  // namespace

std::string AddressText(const Address& address) {
    return engine::Json::Tree{{"port", address.port}, {"pid", address.pid}}.dump();
}

std::optional<Address> ReadAddress(const std::string& text) {
    std::optional<engine::Json::Tree> tree = engine::Json::Parse(text);
    if (!tree || !tree->is_object()) return std::nullopt;
    long long port = Whole(*tree, "port"), pid = Whole(*tree, "pid");
    // The pid bound is the largest 32-bit int, so the casts below cannot cut a value; a port of
    // 70000 gives none.
    if (port < 1 || port > 65535 || pid < 1 || pid > 0x7fffffff) return std::nullopt;
    return Address{static_cast<int>(port), static_cast<int>(pid)};
}

std::string AliveReply(int pid) {
    return engine::Json::Tree{{"pid", pid}}.dump();
}

int AlivePid(const std::string& reply) {
    std::optional<engine::Json::Tree> tree = engine::Json::Parse(reply);
    if (!tree || !tree->is_object()) return 0;
    long long pid = Whole(*tree, "pid");
    return pid > 0 && pid <= 0x7fffffff ? static_cast<int>(pid) : 0;
}

}  // namespace LocalServerFiles
