#include "platform/prefs/prefs.hpp"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "platform/core/log.hpp"

namespace fs = std::filesystem;

namespace pf {

namespace {

// The variant index is the type number stored in the table; do not reorder.
using Value = std::variant<int, float, std::string>;
constexpr int kInt = 0;
constexpr int kFloat = 1;
constexpr int kString = 2;

// Why a file could not be used decides what Open does with it.
enum class OpenFailure { None, Unreadable, NotWritable, Busy };

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    std::string file;
    bool inTxn = false;
    std::unordered_map<std::string, Value> cache;

    // Keys changed since the last good commit, so a failed write can be redone on the next
    // Flush instead of the player's change being dropped.
    std::unordered_set<std::string> unsaved;
    bool unsavedAll = false;  // a DeleteAll is among them
    bool needsRedo = false;   // some statement failed; rewrite `unsaved` from the cache
    bool failureLogged = false;

    ~Store() {
        // A normal exit keeps unflushed writes; no logging this late in shutdown.
        if (db && inTxn) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        closeDb();
    }

    void closeDb() {
        sqlite3_finalize(put);
        sqlite3_finalize(del);
        put = del = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        inTxn = false;
    }
};

Store& store() {
    static Store s;
    return s;
}

std::string errText(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg.empty() ? std::string(sqlite3_errstr(rc)) : msg;
}

OpenFailure classify(int rc, bool existed) {
    int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return OpenFailure::Busy;
    // A file we just created cannot be damaged: the folder or the disk is the problem.
    if (!existed || primary == SQLITE_READONLY || primary == SQLITE_FULL)
        return OpenFailure::NotWritable;
    return OpenFailure::Unreadable;
}

bool loadRow(sqlite3_stmt* st, std::unordered_map<std::string, Value>& out) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!k) return false;
    std::string key(k, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    int type = sqlite3_column_int(st, 1);
    int col = sqlite3_column_type(st, 2);
    switch (type) {
        case kInt: {
            if (col != SQLITE_INTEGER) return false;
            sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return false;
            out[key] = static_cast<int>(v);
            return true;
        }
        case kFloat:
            // SQLite stores NaN as NULL.
            if (col == SQLITE_NULL) {
                out[key] = std::numeric_limits<float>::quiet_NaN();
                return true;
            }
            if (col != SQLITE_FLOAT && col != SQLITE_INTEGER) return false;
            out[key] = static_cast<float>(sqlite3_column_double(st, 2));
            return true;
        case kString: {
            if (col != SQLITE_TEXT && col != SQLITE_BLOB) return false;
            const char* p = static_cast<const char*>(sqlite3_column_blob(st, 2));
            out[key] = std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
            return true;
        }
        default:
            // Rows we do not understand stay in the file untouched.
            return false;
    }
}

// Opens and checks `file`, filling the store on success.
OpenFailure openFile(Store& s, const std::string& file, std::string* why) {
    std::error_code ec;
    bool existed = fs::exists(fs::symlink_status(file, ec));
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, std::string what) {
        *why = std::move(what);
        sqlite3_close_v2(db);
        return classify(code, existed);
    };
    if (rc != SQLITE_OK) return fail(rc, errText(db, rc));
    // Until the file checks out, closing must not delete its WAL: it goes aside with the file.
    int keepWal = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 1000);

    auto exec = [&](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
    if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc, errText(db, rc));
    if ((rc = exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc, errText(db, rc));

    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return fail(rc, errText(db, rc));
    rc = sqlite3_step(st);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        verdict = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(rc, errText(db, rc));
    if (verdict != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + verdict);
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    rc = exec(
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)");
    if (rc != SQLITE_OK) return fail(rc, errText(db, rc));

    std::unordered_map<std::string, Value> cache;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return fail(rc, errText(db, rc));
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) loadRow(st, cache);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return fail(rc, errText(db, rc));

    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    rc = sqlite3_prepare_v3(db,
                            "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                            -1, SQLITE_PREPARE_PERSISTENT, &put, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1,
                                SQLITE_PREPARE_PERSISTENT, &del, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(put);
        return fail(rc, errText(db, rc));
    }

    keepWal = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
    s.db = db;
    s.put = put;
    s.del = del;
    s.file = file;
    s.cache = std::move(cache);
    return OpenFailure::None;
}

bool pathTaken(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec)) ||
           fs::exists(fs::symlink_status(p + "-wal", ec)) ||
           fs::exists(fs::symlink_status(p + "-shm", ec));
}

// Renames the file and its WAL companions to <file>.corrupt-<seconds>[-n]. The WAL must go
// too, or SQLite would replay it into the fresh file.
bool moveAside(const std::string& file, std::string* aside, std::string* err) {
    std::string base =
        file + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    for (int n = 1; pathTaken(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        *err = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = file + suffix;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) fs::remove_all(from, ec);
        if (ec) {
            *err = ec.message();
            return false;
        }
    }
    *aside = target;
    return true;
}

void reportWriteFailure(Store& s, int rc) {
    s.needsRedo = true;
    s.inTxn = s.db && !sqlite3_get_autocommit(s.db);
    if (s.failureLogged) return;
    s.failureLogged = true;
    Log("prefs", "cannot save to " + s.file + " (" + errText(s.db, rc) +
                     "); changes are kept and saving is retried on the next flush");
}

bool beginWrite(Store& s) {
    if (s.inTxn) return true;
    int rc = sqlite3_exec(s.db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reportWriteFailure(s, rc);
        return false;
    }
    s.inTxn = true;
    return true;
}

int stepOnce(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int writeRow(Store& s, const std::string& key, const Value& v) {
    sqlite3_stmt* st = s.put;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(st, 2, static_cast<int>(v.index()));
    if (const int* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(st, 3, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
        sqlite3_bind_double(st, 3, *f);
    } else {
        const std::string& str = std::get<std::string>(v);
        sqlite3_bind_text(st, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
    }
    return stepOnce(st);
}

int deleteRow(Store& s, const std::string& key) {
    sqlite3_bind_text(s.del, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return stepOnce(s.del);
}

// Writes the current cache state of `key` to the open transaction.
void persist(Store& s, const std::string& key) {
    if (!s.db) return;
    s.unsaved.insert(key);
    if (s.needsRedo || !beginWrite(s)) return;
    auto it = s.cache.find(key);
    int rc = it != s.cache.end() ? writeRow(s, key, it->second) : deleteRow(s, key);
    if (rc != SQLITE_OK) reportWriteFailure(s, rc);
}

template <typename T>
void set(const std::string& key, T v) {
    Store& s = store();
    s.cache.insert_or_assign(key, Value(std::move(v)));
    persist(s, key);
}

template <typename T>
const T* get(const std::string& key) {
    Store& s = store();
    auto it = s.cache.find(key);
    return it == s.cache.end() ? nullptr : std::get_if<T>(&it->second);
}

// After a failure: roll back whatever is half done and rewrite every unsaved key.
int redo(Store& s) {
    if (s.inTxn) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    s.inTxn = false;
    int rc = sqlite3_exec(s.db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    s.inTxn = true;
    if (s.unsavedAll) {
        rc = sqlite3_exec(s.db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    for (const std::string& key : s.unsaved) {
        auto it = s.cache.find(key);
        rc = it != s.cache.end() ? writeRow(s, key, it->second) : deleteRow(s, key);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

}  // namespace

bool Prefs::Open(const std::string& dataDir) {
    Close();
    Store& s = store();
    fs::path dir = dataDir.empty() ? fs::path(".") : fs::path(dataDir);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!ec && !fs::is_directory(dir, ec) && !ec)
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        Log("prefs", "cannot use data folder " + dir.string() + " (" + ec.message() +
                         "); settings are kept in memory for this session only");
        return false;
    }
    std::string file = (dir / "prefs.db").string();
    std::string why;
    OpenFailure failure = openFile(s, file, &why);
    if (failure == OpenFailure::None) return true;
    if (failure != OpenFailure::Unreadable) {
        Log("prefs", "cannot use " + file + " (" + why +
                         "); settings are kept in memory for this session only");
        return false;
    }
    std::string aside, err;
    if (!moveAside(file, &aside, &err)) {
        Log("prefs", file + " cannot be read (" + why + ") nor moved aside (" + err +
                         "); settings are kept in memory for this session only");
        return false;
    }
    std::string why2;
    if (openFile(s, file, &why2) != OpenFailure::None) {
        Log("prefs", file + " cannot be read (" + why + "), moved it aside to " + aside +
                         ", but a new one cannot be made (" + why2 +
                         "); settings are kept in memory for this session only");
        return false;
    }
    Log("prefs", file + " cannot be read (" + why + "); moved it aside to " + aside +
                     " and started with empty settings");
    return true;
}

void Prefs::OpenInMemory() {
    Close();
}

void Prefs::Close() {
    Flush();
    Store& s = store();
    s.closeDb();
    s.file.clear();
    s.cache.clear();
    s.unsaved.clear();
    s.unsavedAll = s.needsRedo = s.failureLogged = false;
}

bool Prefs::isPersistent() {
    return store().db != nullptr;
}

std::string Prefs::path() {
    return store().file;
}

int Prefs::GetInt(const std::string& key, int def) {
    const int* v = get<int>(key);
    return v ? *v : def;
}

void Prefs::SetInt(const std::string& key, int v) {
    set(key, v);
}

float Prefs::GetFloat(const std::string& key, float def) {
    const float* v = get<float>(key);
    return v ? *v : def;
}

void Prefs::SetFloat(const std::string& key, float v) {
    set(key, v);
}

std::string Prefs::GetString(const std::string& key, const std::string& def) {
    const std::string* v = get<std::string>(key);
    return v ? *v : def;
}

void Prefs::SetString(const std::string& key, const std::string& v) {
    set(key, v);
}

bool Prefs::HasKey(const std::string& key) {
    return store().cache.count(key) != 0;
}

void Prefs::DeleteKey(const std::string& key) {
    Store& s = store();
    if (s.cache.erase(key) == 0) return;
    persist(s, key);
}

void Prefs::DeleteAll() {
    Store& s = store();
    s.cache.clear();
    if (!s.db) return;
    s.unsaved.clear();
    s.unsavedAll = true;
    if (s.needsRedo || !beginWrite(s)) return;
    int rc = sqlite3_exec(s.db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) reportWriteFailure(s, rc);
}

void Prefs::Flush() {
    Store& s = store();
    if (!s.db) return;
    int rc = SQLITE_OK;
    if (s.needsRedo) rc = redo(s);
    if (rc == SQLITE_OK && s.inTxn) rc = sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reportWriteFailure(s, rc);
        return;
    }
    s.inTxn = false;
    s.unsaved.clear();
    s.unsavedAll = s.needsRedo = s.failureLogged = false;
}

}  // namespace pf
