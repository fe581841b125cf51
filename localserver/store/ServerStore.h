// Where the local server keeps its records: tables of JSON records by key, read whole at start and
// written a request's changes at a time. SqliteStore is the one behind it today; another database
// can stand behind the same calls.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace localserver {

enum class StoreTable { Users, Rooms, WorldRecords, TeamRecords, Tournaments, Messages, Meta };
inline constexpr StoreTable kStoreTables[] = {
    StoreTable::Users,       StoreTable::Rooms,    StoreTable::WorldRecords, StoreTable::TeamRecords,
    StoreTable::Tournaments, StoreTable::Messages, StoreTable::Meta};

struct StoreRow {
    StoreTable table = StoreTable::Meta;
    std::string key;
    std::string text;  // the record's JSON; empty: the row goes
};

class ServerStore {
  public:
    virtual ~ServerStore() = default;
    // Every row; none (and the reason) when the store cannot be read.
    virtual std::optional<std::vector<StoreRow>> ReadAll(std::string& error) = 0;
    // All of the rows or none, in one transaction; false (and logged) when it fails.
    virtual bool Write(const std::vector<StoreRow>& rows) = 0;
};

}  // namespace localserver
