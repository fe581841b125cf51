// The local server's records in one SQLite database: WAL, a transaction per write, prepared
// statements with bound values only. A database that cannot be opened or read is moved aside
// (".bad") with a log line, and a fresh one is made.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "localserver/store/ServerStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace localserver {

class SqliteStore : public ServerStore {
  public:
    // ":memory:" keeps nothing beyond the process (development runs without a database).
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<std::vector<StoreRow>> ReadAll(std::string& error) override;
    bool Write(const std::vector<StoreRow>& rows) override;

    const std::string& path() const { return path_; }

  private:
    explicit SqliteStore(std::string path) : path_(std::move(path)) {}
    // Opens, sets the database up and reads it once through; false (and why) when it fails.
    bool Connect(std::string& error);
    void Close();
    bool Run(const char* sql, std::string& error);

    static constexpr size_t kTables = std::size(kStoreTables);
    std::string path_;
    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, kTables> put_{};
    std::array<sqlite3_stmt*, kTables> remove_{};
    std::array<sqlite3_stmt*, kTables> all_{};
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace localserver
