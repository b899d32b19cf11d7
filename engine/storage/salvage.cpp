#include "engine/storage/salvage.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace eng {
namespace {

struct Table {
    const char* select;
    const char* insert;
};

constexpr Table kPreferences{"SELECT rowid, key, value FROM preferences WHERE rowid >= ?1 ORDER BY rowid",
                             "INSERT OR IGNORE INTO preferences(key, value) VALUES(?1, ?2)"};
constexpr Table kRecords{"SELECT rowid, key, value FROM records WHERE rowid >= ?1 ORDER BY rowid",
                         "INSERT OR IGNORE INTO records(key, value) VALUES(?1, ?2)"};

// Row numbers tried one by one past a damaged page before the rest of the table is given up.
// The stores hold a few dozen rows, numbered from 1 with few gaps.
constexpr int kGiveUpAfter = 4096;

int copyTable(Database& from, Database& into, const Table& table) {
    Statement select;
    Statement insert;
    if (from.prepare(table.select, select) != SQLITE_OK) return 0;
    if (into.prepare(table.insert, insert) != SQLITE_OK) return 0;
    int copied = 0;
    std::int64_t next = 0;
    for (int misses = 0; misses <= kGiveUpAfter; ++misses) {
        auto rows = select.start();
        rows.bind(1, next);
        int rc = SQLITE_OK;
        while ((rc = rows.step()) == SQLITE_ROW) {
            next = rows.columnInt(0) + 1;
            misses = 0;
            auto put = insert.start();
            put.bindColumn(1, rows, 1);
            put.bindColumn(2, rows, 2);
            // A row that breaks our constraints (no key, no value) is damage, not data.
            if (put.step() == SQLITE_DONE && into.changes() > 0) ++copied;
        }
        if (rc == SQLITE_DONE) break;
        ++next;  // the seek landed on a damaged page: step past it row by row
    }
    return copied;
}

SalvageCount copyReadable(Database& fresh, const std::filesystem::path& damaged) {
    SalvageCount count;
    Database from;
    if (from.open(damaged, Database::Access::ReadOnly) != SQLITE_OK) return count;
    from.setCheckpointOnClose(false);
    // A file cut short is refused outright unless the schema is taken as it stands; the
    // connection is read-only, so nothing in the file can change by it.
    from.exec("PRAGMA writable_schema = ON");
    if (fresh.exec("BEGIN IMMEDIATE") != SQLITE_OK) return count;
    count.preferences = copyTable(from, fresh, kPreferences);
    count.records = copyTable(from, fresh, kRecords);
    if (fresh.exec("COMMIT") != SQLITE_OK) {
        logError("storage: the values read back from ", damaged, " could not be stored: ", fresh.lastError());
        fresh.exec("ROLLBACK");
        return {};
    }
    return count;
}

std::filesystem::path withEnding(const std::filesystem::path& file, const char* ending) {
    std::filesystem::path result = file;
    result += ending;
    return result;
}

// The header fields that hold the same value in every store this app writes. Damage to them
// makes SQLite refuse the whole file although its pages are intact. False when the file is not
// even a database of ours.
bool mendHeader(std::string& bytes) {
    static constexpr char kMagic[] = "SQLite format 3";
    if (bytes.size() < 100 || bytes.compare(0, 16, std::string(kMagic, 16)) != 0) return false;
    auto put = [&bytes](std::size_t at, std::initializer_list<unsigned char> values) {
        for (unsigned char v : values) bytes[at++] = static_cast<char>(v);
    };
    const unsigned pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    if (pageSize != 1 && (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)) put(16, {0x10, 0x00});  // 4096
    for (std::size_t at : {18u, 19u})
        if (bytes[at] != 1 && bytes[at] != 2) put(at, {2});
    put(20, {0, 64, 32, 32});
    put(44, {0, 0, 0, 4});  // schema format 4, SQLite's own
    put(56, {0, 0, 0, 1});  // UTF-8
    return true;
}

// The damaged file with its header mended, copied beside it and read from there; the kept file
// stays as it was, and the copy goes once read.
SalvageCount copyFromMendedCopy(Database& fresh, const std::filesystem::path& damaged) {
    std::string bytes;
    {
        std::ifstream in(damaged, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!mendHeader(bytes)) return {};
    const std::filesystem::path mended = withEnding(damaged, ".mended");
    std::error_code ec;
    {
        std::ofstream out(mended, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return {};
    }
    if (std::filesystem::exists(withEnding(damaged, "-wal"), ec))
        std::filesystem::copy_file(withEnding(damaged, "-wal"), withEnding(mended, "-wal"), ec);
    SalvageCount count = copyReadable(fresh, mended);
    for (const char* ending : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(withEnding(mended, ending), ec);
    return count;
}

}  // namespace

SalvageCount salvageInto(Database& fresh, const std::filesystem::path& damaged) {
    SalvageCount count = copyReadable(fresh, damaged);
    if (count.total() == 0) count = copyFromMendedCopy(fresh, damaged);
    return count;
}

}  // namespace eng
