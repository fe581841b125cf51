// What the game and its local server (localserver/) share about the server's folder: the files in
// it and the address file's form, and the request that tells a live server from a stale address.
#pragma once
#include <optional>
#include <string>

namespace LocalServerFiles {

constexpr const char* kDatabaseFile = "server.sqlite";
constexpr const char* kAddressFile = "address.json";  // {"port":N,"pid":P}, written once listening
constexpr const char* kLogFile = "server.log";
constexpr const char* kAlivePath = "LocalServerAlive";  // answers {"pid":P}: the process behind the port

struct Address {
    int port = 0;
    int pid = 0;
};

std::string AddressText(const Address& address);
// None unless the text holds a port (1-65535) and a pid (above 0).
std::optional<Address> ReadAddress(const std::string& text);
std::string AliveReply(int pid);
// The pid an alive reply names; 0 when it names none.
int AlivePid(const std::string& reply);

}  // namespace LocalServerFiles
