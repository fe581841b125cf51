/*
 * Keeps each record as a key and a JSON text in one SQLite file, with one table per StoreTable
 * value. Open has Connect make the tables, prepare the statements and read everything once;
 * ReadAll and Write then reuse those statements, resetting them after each run. All calls share
 * one connection opened with NOMUTEX, so SQLite does no locking of its own on it and two threads
 * must not be inside the store at once.
 */
#include "localserver/store/SqliteStore.h"

#include <sqlite3.h>

#include "engine/io/FileSystem.h"
#include "engine/runtime/Log.h"

namespace localserver {

namespace {
// Fixed names, never from a request: the one place a table name enters SQL text.
constexpr const char* kTableNames[] = {"users",       "rooms",    "world_records", "team_records",
                                       "tournaments", "messages", "meta"};
// A StoreTable value is used directly as the index here, so the names must stand in the enum's
// order. The assert catches a missing name, not two swapped ones.
static_assert(std::size(kTableNames) == std::size(kStoreTables));

// SQLite leaves the handle null when it cannot even allocate the connection, and then there is
// nothing to ask for a message.
std::string Why(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}
}  // namespace

// Makes at most two attempts, the second on a fresh file. After a successful second attempt error
// still holds the first failure, so success is told by the pointer and not by the text.
std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    if (store->Connect(error)) return store;
    // Releases the file before it is renamed, and nulls the handles so that the second Connect
    // starts from nothing.
    store->Close();
    if (path == ":memory:") return nullptr;
    // Kept for a look later, never written over: the database and its journal files go aside together.
    std::string aside = engine::FileSystem::MoveAside(path, "the local server's database does not open");
    // A write-ahead log left under the old name could be taken for the fresh database's own, so it
    // must follow the file it belongs to.
    for (const char* part : {"-wal", "-shm"})
        if (!aside.empty() && engine::FileSystem::Exists(path + part))
            std::rename((path + part).c_str(), (aside + part).c_str());
    engine::Debug::LogError("localserver: " + path + " does not open (" + error + "); kept as " +
                            (aside.empty() ? "is" : aside) + ", starting a fresh database");
    if (store->Connect(error)) return store;
    store->Close();
    return nullptr;
}

SqliteStore::~SqliteStore() {
    Close();
}

// The message is allocated by SQLite: it is copied into error first, then given back with
// sqlite3_free, which accepts null.
bool SqliteStore::Run(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : Why(db_);
    sqlite3_free(message);
    return false;
}

// A failure leaves whatever was opened or prepared so far in the members; Open calls Close to
// release it.
bool SqliteStore::Connect(std::string& error) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        error = Why(db_);
        return false;
    }
    // When another connection holds the lock, a call retries for up to 5000 ms before it fails as
    // busy.
    sqlite3_busy_timeout(db_, 5000);
    // WAL: a reader never waits on the writer; NORMAL: a commit survives a killed process (not a
    // power cut) without a sync on every request.
    if (!Run("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) return false;
    // Each table has to exist before its statements are prepared, since SQLite resolves table
    // names at that point.
    for (size_t t = 0; t < kTables; ++t) {
        std::string name = kTableNames[t];
        std::string create = "CREATE TABLE IF NOT EXISTS " + name +
                             " (key TEXT PRIMARY KEY, record TEXT NOT NULL) WITHOUT ROWID";
        if (!Run(create.c_str(), error)) return false;
        std::string put =
            "INSERT INTO " + name +
            " (key, record) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET record = excluded.record";
        std::string remove = "DELETE FROM " + name + " WHERE key = ?1";
        std::string all = "SELECT key, record FROM " + name;
        if (sqlite3_prepare_v3(db_, put.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &put_[t], nullptr) !=
                SQLITE_OK ||
            sqlite3_prepare_v3(db_, remove.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &remove_[t], nullptr) !=
                SQLITE_OK ||
            sqlite3_prepare_v3(db_, all.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &all_[t], nullptr) !=
                SQLITE_OK) {
            error = Why(db_);
            return false;
        }
    }
    // IMMEDIATE takes the write lock at the start, so a busy database fails at BEGIN rather than
    // halfway through the rows.
    if (sqlite3_prepare_v3(db_, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "ROLLBACK", -1, SQLITE_PREPARE_PERSISTENT, &rollback_, nullptr) !=
            SQLITE_OK) {
        error = Why(db_);
        return false;
    }
    // Read once through, so a damaged file shows now and not at the first request.
    return ReadAll(error).has_value();
}

// Statements go before the connection, because sqlite3_close refuses while any is left. Finalizing
// or closing null does nothing, so this also works after a half-finished Connect or a second time.
void SqliteStore::Close() {
    for (size_t t = 0; t < kTables; ++t) {
        sqlite3_finalize(put_[t]);
        sqlite3_finalize(remove_[t]);
        sqlite3_finalize(all_[t]);
        put_[t] = remove_[t] = all_[t] = nullptr;
    }
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

std::optional<std::vector<StoreRow>> SqliteStore::ReadAll(std::string& error) {
    std::vector<StoreRow> rows;
    for (size_t t = 0; t < kTables; ++t) {
        sqlite3_stmt* all = all_[t];
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(all)) == SQLITE_ROW) {
            // The text is fetched before its length, so the byte count is that of the UTF-8 form.
            // It is copied because SQLite's pointer is gone after the next step.
            auto text = [all](int column) {
                const unsigned char* bytes = sqlite3_column_text(all, column);
                return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                                           static_cast<size_t>(sqlite3_column_bytes(all, column)))
                             : std::string();
            };
            rows.push_back({kStoreTables[t], text(0), text(1)});
        }
        // Reset on failure too: it ends the read and leaves the statement ready for the next
        // ReadAll.
        sqlite3_reset(all);
        if (step != SQLITE_DONE) {
            error = Why(db_);
            return std::nullopt;
        }
    }
    return rows;
}

bool SqliteStore::Write(const std::vector<StoreRow>& rows) {
    if (rows.empty()) return true;
    // Resetting at once lets the same statement run for the next row, and clearing drops the old
    // key and text.
    auto step = [this](sqlite3_stmt* s) {
        int result = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return result == SQLITE_DONE;
    };
    if (!step(begin_)) {
        engine::Debug::LogError("localserver: cannot begin a write: " + Why(db_));
        return false;
    }
    for (const StoreRow& row : rows) {
        auto t = static_cast<size_t>(row.table);
        // Deleting a key that is not there still counts as success. If a key comes twice in rows,
        // the later row wins.
        sqlite3_stmt* s = row.text.empty() ? remove_[t] : put_[t];
        sqlite3_bind_text(s, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_TRANSIENT);
        if (!row.text.empty())
            sqlite3_bind_text(s, 2, row.text.data(), static_cast<int>(row.text.size()), SQLITE_TRANSIENT);
        if (!step(s)) {
            engine::Debug::LogError(std::string("localserver: cannot write to ") + kTableNames[t] + ": " +
                                    Why(db_));
            // Comes after the log line, as a rollback would replace the error message. Without it
            // the transaction would stay open and the next BEGIN would fail.
            step(rollback_);
            return false;
        }
    }
    // A commit that fails as busy leaves the transaction open, hence the rollback here as well.
    if (!step(commit_)) {
        engine::Debug::LogError("localserver: cannot commit a write: " + Why(db_));
        step(rollback_);
        return false;
    }
    return true;
}

}  // namespace localserver
