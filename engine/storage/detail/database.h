// A thin owner of one SQLite connection and its prepared statements. Private to storage: the
// stores above it are the only code that writes SQL, and every outside value reaches SQLite
// through a bound parameter, never through the SQL text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// One prepared statement. Each use goes through a Use, which resets the statement and drops its
// bindings when it ends, so no statement keeps a read lock or a stale value between calls.
class Statement {
public:
    class Use {
    public:
        explicit Use(sqlite3_stmt* handle) : handle_(handle) {}
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        ~Use();

        // Parameters count from 1, as in SQLite. A failed bind is kept and returned by step().
        void bind(int index, std::string_view text);
        void bind(int index, std::int64_t value);
        void bind(int index, double value);
        // The value in `column` of `source`'s current row, whatever its type; the two
        // statements may belong to different connections.
        void bindColumn(int index, const Use& source, int column);

        // SQLITE_ROW, SQLITE_DONE or an error code.
        int step();

        int columnType(int column) const;
        std::int64_t columnInt(int column) const;
        double columnDouble(int column) const;
        std::string columnText(int column) const;

    private:
        sqlite3_stmt* handle_;
        int bindError_ = 0;
    };

    Statement() = default;
    explicit Statement(sqlite3_stmt* handle) : handle_(handle) {}
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Valid until the returned Use ends; one Use of a statement at a time.
    Use start() const { return Use(handle_); }

private:
    sqlite3_stmt* handle_ = nullptr;
};

class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Opens or creates the file (read-only: opens it only, and nothing is ever written to
    // it; read-write existing: opens it only, for a second connection to a file another one
    // holds). SQLite reads nothing yet, so a damaged file shows itself only at the first
    // statement. Returns SQLITE_OK or an error code.
    enum class Access { ReadWrite, ReadOnly, ReadWriteExisting };
    int open(const std::filesystem::path& file, Access access = Access::ReadWrite);

    // Off while a file is still being judged: closing would otherwise copy its write-ahead log
    // into it, changing a damaged file before it is moved aside.
    void setCheckpointOnClose(bool on);

    // Fixed SQL only (schema, pragmas): nothing from outside may be pasted into `sql`.
    int exec(const char* sql);
    int prepare(const char* sql, Statement& out);

    // Rows changed by the connection's most recent INSERT, UPDATE or DELETE.
    int changes() const;

    // The connection's most recent error, for log lines.
    std::string lastError() const;

private:
    sqlite3* handle_ = nullptr;
};

// True for the result codes that mean the file's content is damaged or not a database at all,
// as opposed to a file we cannot reach (missing folder, permissions, lock, full disk).
bool isUnreadableContent(int code);

}  // namespace eng
