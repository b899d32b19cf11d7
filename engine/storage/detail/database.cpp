/*
 * Wraps a SQLite connection and its prepared statements so that closing, finalizing and resetting
 * happen in destructors. A caller opens a connection, prepares a statement on it, starts a Use,
 * binds, steps, and reads columns while a row is current. Failures travel as SQLite result codes,
 * while their text stays with the connection until a later call replaces it.
 */
#include "engine/storage/detail/database.h"

#include <sqlite3.h>

#include <utility>

namespace eng {

Statement::Use::~Use() {
    sqlite3_reset(handle_);
    sqlite3_clear_bindings(handle_);
}

void Statement::Use::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the caller's buffer may go away at once.
    int rc = sqlite3_bind_text64(handle_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    // The first failure is the one kept, so step reports the original cause.
    if (rc != SQLITE_OK && bindError_ == 0) bindError_ = rc;
}

void Statement::Use::bind(int index, std::int64_t value) {
    int rc = sqlite3_bind_int64(handle_, index, value);
    if (rc != SQLITE_OK && bindError_ == 0) bindError_ = rc;
}

void Statement::Use::bind(int index, double value) {
    int rc = sqlite3_bind_double(handle_, index, value);
    if (rc != SQLITE_OK && bindError_ == 0) bindError_ = rc;
}

// Copies the value with its storage type: an integer stays an integer and NULL stays NULL. The
// source must be on a row, that is, its last step returned SQLITE_ROW.
void Statement::Use::bindColumn(int index, const Use& source, int column) {
    int rc = sqlite3_bind_value(handle_, index, sqlite3_column_value(source.handle_, column));
    if (rc != SQLITE_OK && bindError_ == 0) bindError_ = rc;
}

int Statement::Use::step() {
    // Running anyway would treat the unbound parameter as NULL and could store a wrong row.
    if (bindError_ != 0) return bindError_;
    return sqlite3_step(handle_);
}

int Statement::Use::columnType(int column) const {
    return sqlite3_column_type(handle_, column);
}

std::int64_t Statement::Use::columnInt(int column) const {
    return sqlite3_column_int64(handle_, column);
}

double Statement::Use::columnDouble(int column) const {
    return sqlite3_column_double(handle_, column);
}

std::string Statement::Use::columnText(int column) const {
    const unsigned char* text = sqlite3_column_text(handle_, column);
    // SQL NULL also comes back as an empty string; columnType tells the two apart.
    if (text == nullptr) return {};
    // Length after the text call: the conversion to text may change it.
    int size = sqlite3_column_bytes(handle_, column);
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

Statement::Statement(Statement&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(handle_);
}

Database::~Database() {
    // close_v2 waits for any statement still alive, so destruction order does not matter.
    sqlite3_close_v2(handle_);
}

int Database::open(const std::filesystem::path& file, Access access) {
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (access == Access::ReadOnly) flags = SQLITE_OPEN_READONLY;
    if (access == Access::ReadWriteExisting) flags = SQLITE_OPEN_READWRITE;
    int rc = sqlite3_open_v2(file.c_str(), &handle_, flags, nullptr);
    // The handle is kept on failure so lastError can give the reason; the destructor or the next
    // open closes it.
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(handle_, 1);
    // Another instance of the app may hold the write lock for a moment.
    sqlite3_busy_timeout(handle_, 2000);
    return SQLITE_OK;
}

void Database::setCheckpointOnClose(bool on) {
    // SQLite's switch is the negative one, so on becomes 0 and off becomes 1.
    sqlite3_db_config(handle_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

int Database::exec(const char* sql) {
    return sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr);
}

int Database::prepare(const char* sql, Statement& out) {
    sqlite3_stmt* handle = nullptr;
    int rc = sqlite3_prepare_v3(handle_, sql, -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(handle);
        return rc;
    }
    // The move assignment finalizes whatever statement out held before; a failed prepare leaves
    // out as it was.
    out = Statement(handle);
    return SQLITE_OK;
}

int Database::changes() const {
    return sqlite3_changes(handle_);
}

std::string Database::lastError() const {
    if (handle_ == nullptr) return "no connection";
    return sqlite3_errmsg(handle_);
}

bool isUnreadableContent(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace eng
