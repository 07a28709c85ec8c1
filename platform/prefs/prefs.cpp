#include "platform/prefs/prefs.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "platform/core/log.hpp"
#include "platform/prefs/record_lock.hpp"

namespace fs = std::filesystem;

namespace pf {

namespace {

// The variant index is the type number stored in the table; do not reorder.
using Value = std::variant<int, float, std::string>;
constexpr int kInt = 0;
constexpr int kFloat = 1;
constexpr int kString = 2;
constexpr const char* kTypeNames[] = {"an int", "a float", "a text"};
template <typename T>
constexpr int kTypeOf = std::is_same_v<T, int>     ? kInt
                        : std::is_same_v<T, float> ? kFloat
                                                   : kString;

// Another writer holding the lock makes a save fail fast and retry on a later flush instead
// of stalling the frame.
constexpr int kBusyWaitMs = 2;

bool simulateReadOnly = false;

// What a file holds: the rows that read as their stated type, and for the others what is wrong.
struct Rows {
    std::unordered_map<std::string, Value> values;
    std::unordered_map<std::string, std::string> unreadable;
};

// A connection that can write the store, with its statements.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;

    void close() {
        sqlite3_finalize(put);
        sqlite3_finalize(del);
        put = del = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
};

struct Store {
    Connection conn;
    std::string file;  // the file the store belongs to, "" in memory
    bool inTxn = false;
    std::unordered_map<std::string, Value> cache;
    std::unordered_map<std::string, std::string> unreadable;
    std::unordered_set<std::string> typeLogged;

    // Keys changed since the last good commit, so a failed write can be redone on the next
    // Flush instead of the player's change being dropped.
    std::unordered_set<std::string> unsaved;
    bool unsavedAll = false;  // a DeleteAll is among them
    bool needsRedo = false;   // some statement failed; rewrite `unsaved` from the cache
    bool failureLogged = false;
    bool failing = false;  // the last Flush left changes unwritten
    // The cache is not the file's record: nothing of the file could be read, whether there is
    // one could not be told, or another copy of the game owns it and may change it. When the
    // file is taken up, its values win over the changes made without it.
    bool blind = false;
    RecordLock lock;
    bool elsewhere = false;  // another running copy holds the record
    std::string movedAside;  // where an unreadable record was put at open, "" if it was not
    unsigned generation = 0;

    ~Store() {
        // A normal exit keeps unflushed writes; no logging this late in shutdown.
        if (conn.db && inTxn) sqlite3_exec(conn.db, "COMMIT", nullptr, nullptr, nullptr);
        closeDb();
    }

    // The file is wanted but cannot be written now: changes stay in memory.
    bool detached() const { return !file.empty() && !conn.db; }

    void closeDb() {
        conn.close();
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

bool isCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool isBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// What is at a path, seen without opening it or following a link: a named pipe blocks the
// open that reads it, and a link may lead out of the data folder.
enum class Kind { Missing, File, Folder, Other, Unknown };

Kind kindOf(const std::string& p, std::string* why = nullptr) {
    struct stat st;
    if (lstat(p.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) return Kind::File;
        if (S_ISDIR(st.st_mode)) return Kind::Folder;
        if (why)
            *why = S_ISLNK(st.st_mode)    ? "a link, not a file"
                   : S_ISFIFO(st.st_mode) ? "a named pipe, not a file"
                                          : "not a regular file";
        return Kind::Other;
    }
    if (errno == ENOENT) return Kind::Missing;
    // A folder that cannot be searched hides whether there is a record: that is not "none".
    if (why) *why = std::string("cannot be looked up: ") + std::strerror(errno);
    return Kind::Unknown;
}

// The integrity check reports a page it could not read as a finding ("unable to get the page.
// error code=8458"): an I/O error, not a damaged file, unless the code says so.
bool isReadFailure(const std::string& finding) {
    static constexpr std::string_view kCode = "error code=";
    for (size_t at = finding.find(kCode); at != std::string::npos;
         at = finding.find(kCode, at + 1)) {
        const int code = std::atoi(finding.c_str() + at + kCode.size());
        if (code != SQLITE_OK && !isCorruption(code)) return true;
    }
    return false;
}

// Reads one row; false (with what is wrong in *why) for a row that does not hold a value of
// its stated type. Such rows stay in the file untouched.
bool loadRow(sqlite3_stmt* st, Rows& out) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!k) return false;
    std::string key(k, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    int col = sqlite3_column_type(st, 2);
    auto bad = [&](std::string why) {
        out.unreadable[key] = std::move(why);
        return false;
    };
    if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) return bad("a row without a type");
    int type = sqlite3_column_int(st, 1);
    const char* held = col == SQLITE_INTEGER ? "an integer"
                       : col == SQLITE_FLOAT ? "a fraction"
                       : col == SQLITE_TEXT  ? "text"
                       : col == SQLITE_BLOB  ? "bytes"
                                             : "nothing";
    switch (type) {
        case kInt: {
            if (col != SQLITE_INTEGER) return bad(std::string("an int row holding ") + held);
            sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return bad("an int row holding " + std::to_string(v));
            out.values[key] = static_cast<int>(v);
            return true;
        }
        case kFloat:
            // SQLite stores NaN as NULL.
            if (col == SQLITE_NULL) {
                out.values[key] = std::numeric_limits<float>::quiet_NaN();
                return true;
            }
            if (col != SQLITE_FLOAT && col != SQLITE_INTEGER)
                return bad(std::string("a float row holding ") + held);
            out.values[key] = static_cast<float>(sqlite3_column_double(st, 2));
            return true;
        case kString: {
            if (col != SQLITE_TEXT && col != SQLITE_BLOB)
                return bad(std::string("a text row holding ") + held);
            const char* p = static_cast<const char*>(sqlite3_column_blob(st, 2));
            out.values[key] =
                std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
            return true;
        }
        default:
            return bad("a row of unknown type " + std::to_string(type));
    }
}

int readRows(sqlite3* db, Rows* rows) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    Rows got;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) loadRow(st, got);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return rc;
    *rows = std::move(got);
    return SQLITE_OK;
}

// What is in the file decides nothing the file's author did not mean: no trigger or view of a
// planted schema runs, nor any function they call.
void distrustSchema(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_exec(db, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr);
}

int prepareWrites(Connection& c) {
    int rc = sqlite3_prepare_v3(
        c.db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
        SQLITE_PREPARE_PERSISTENT, &c.put, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(c.db, "DELETE FROM prefs WHERE key = ?1", -1,
                                SQLITE_PREPARE_PERSISTENT, &c.del, nullptr);
    return rc;
}

// A read-only spell leaves the -wal and -shm that SQLite made then as read-only as the file
// was, and SQLite refuses to write through a read-only -shm, on any new connection too. Once
// the file itself can be written, its companions are made writable like it.
void mendCompanions(const std::string& file) {
    if (access(file.c_str(), W_OK) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string p = file + suffix;
        std::error_code ec;
        if (!fs::is_regular_file(p, ec) || access(p.c_str(), W_OK) == 0) continue;
        fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
    }
}

// Why a writable open failed. `Refused`: what is at the path is not a file SQLite may open;
// `Unknown`: whether there is a record at all cannot be told now.
enum class Failure { None, Corrupt, Other, Refused, Unknown };

// Whether SQLite may open what is at `file`, before it does: it follows links and blocks on
// pipes, and a folder in the way is no record (it goes aside like a damaged file).
Failure checkPath(const std::string& file, std::string* why) {
    switch (kindOf(file, why)) {
        case Kind::Folder:
            *why = "a folder, not a database";
            return Failure::Corrupt;
        case Kind::Other:
            return Failure::Refused;
        case Kind::Unknown:
            return Failure::Unknown;
        case Kind::Missing:
        case Kind::File:
            break;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string what;
        if (kindOf(file + suffix, &what) == Kind::Other) {
            *why = std::string("its ") + suffix + " is " + what;
            return Failure::Refused;
        }
    }
    return Failure::None;
}

// Opens, checks and reads `file` for writing.
Failure openWritable(const std::string& file, Connection* out, Rows* rows, std::string* why) {
    Connection c;
    auto fail = [&](Failure f, std::string what) {
        *why = std::move(what);
        c.close();
        return f;
    };
    std::string refusal;
    const Failure refused = checkPath(file, &refusal);
    if (refused != Failure::None) return fail(refused, refusal);
    mendCompanions(file);
    const int flags =
        simulateReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file.c_str(), &c.db, flags, nullptr);
    auto failRc = [&](int code) {
        return fail(isCorruption(code) ? Failure::Corrupt : Failure::Other, errText(c.db, code));
    };
    if (rc != SQLITE_OK) return failRc(rc);
    // Until the file checks out, closing must not delete its WAL: it goes aside with the file.
    int keepWal = 1;
    sqlite3_file_control(c.db, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, kBusyWaitMs);
    distrustSchema(c.db);

    auto exec = [&](const char* sql) { return sqlite3_exec(c.db, sql, nullptr, nullptr, nullptr); };
    if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return failRc(rc);
    if ((rc = exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return failRc(rc);

    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(c.db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return failRc(rc);
    std::string verdict, unread;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        std::string row = t ? reinterpret_cast<const char*>(t) : "";
        if (unread.empty() && isReadFailure(row)) {
            unread = row;
            for (char& ch : unread)
                if (ch == '\n') ch = ' ';  // one log line
        }
        if (verdict.empty()) verdict = std::move(row);
    }
    sqlite3_finalize(st);
    // A page that cannot be read now says nothing about the file, whatever the check makes of
    // it: it is read again later.
    if (!unread.empty()) return fail(Failure::Other, "a read failed: " + unread);
    if (rc != SQLITE_DONE) return failRc(rc);
    if (verdict != "ok") return fail(Failure::Corrupt, "integrity check: " + verdict);
    if (sqlite3_db_readonly(c.db, "main") == 1)
        return fail(Failure::Other, "the file is read-only");

    rc = exec(
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)");
    if (rc != SQLITE_OK) return failRc(rc);
    rc = readRows(c.db, rows);
    // A table of that name with other columns: a database, but not a store of ours.
    if ((rc & 0xff) == SQLITE_ERROR) return fail(Failure::Corrupt, errText(c.db, rc));
    if (rc != SQLITE_OK) return failRc(rc);
    if ((rc = prepareWrites(c)) != SQLITE_OK) return failRc(rc);

    keepWal = 0;
    sqlite3_file_control(c.db, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
    *out = c;
    return Failure::None;
}

std::string fileUri(const std::string& file, const char* query) {
    std::string uri = "file:";
    for (char ch : file) {
        if (ch == '%' || ch == '?' || ch == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(ch) >> 4) & 0xf];
            uri += hex[static_cast<unsigned char>(ch) & 0xf];
        } else {
            uri += ch;
        }
    }
    return uri + "?" + query;
}

// Reads what a file that cannot be written still gives: through a read-only connection, or
// failing that (no -shm can be made, a -wal that is not a file) the main file on its own.
bool readOnly(const std::string& file, Rows* rows) {
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = fileUri(file, query);
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, kBusyWaitMs);
            distrustSchema(db);
            rc = readRows(db, rows);
        }
        sqlite3_close_v2(db);
        if (rc == SQLITE_OK) return true;
    }
    return false;
}

bool pathTaken(const std::string& p) {
    return exists(p) || exists(p + "-wal") || exists(p + "-shm");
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
        if (!exists(from)) continue;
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

void install(Store& s, Connection c) {
    s.closeDb();
    s.conn = c;
}

// The record's lock, unless another running copy holds it. A lock that cannot be made at all
// (a folder that cannot be written) does not stop the store: SQLite's own locks still hold.
bool takeLock(Store& s) {
    if (s.lock.held()) return true;
    const std::string dir = fs::path(s.file).parent_path().string();
    const bool mine = s.lock.Take(dir.empty() ? "." : dir) != RecordLock::Result::Elsewhere;
    if (mine) s.elsewhere = false;
    return mine;
}

// Takes up the file again after it could not be written. What this session changed is
// rewritten by the caller; a file that could not be read at first, or that another copy of the
// game held, holds the player's record, which wins over what the session assumed without it.
bool reattach(Store& s) {
    const bool wasElsewhere = s.elsewhere;
    if (!takeLock(s)) return false;
    Connection c;
    Rows rows;
    std::string why;
    if (openWritable(s.file, &c, &rows, &why) != Failure::None) return false;
    install(s, c);
    s.needsRedo = true;
    if (s.blind) {
        size_t dropped = 0;
        for (auto& [key, v] : rows.values) {
            dropped += s.unsaved.erase(key);
            s.cache.insert_or_assign(key, std::move(v));
        }
        for (const auto& entry : rows.unreadable) {
            dropped += s.unsaved.erase(entry.first);
            s.cache.erase(entry.first);
        }
        s.unreadable = std::move(rows.unreadable);
        if (s.unsavedAll) ++dropped;
        s.unsavedAll = false;
        s.blind = false;
        ++s.generation;
        Log("prefs", s.file +
                         (wasElsewhere ? " is no longer held by another copy of the game"
                                       : " can be read again") +
                         "; its values replace " + std::to_string(dropped) +
                         " changes made without it");
    }
    return true;
}

// A read-only connection in place of the writable one, for the test seam.
void swapInReadOnly(Store& s) {
    if (!s.conn.db) return;
    if (s.inTxn) sqlite3_exec(s.conn.db, "ROLLBACK", nullptr, nullptr, nullptr);
    s.inTxn = false;
    s.needsRedo = true;
    Connection c;
    if (sqlite3_open_v2(s.file.c_str(), &c.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        prepareWrites(c) != SQLITE_OK) {
        c.close();
        s.closeDb();
        return;
    }
    sqlite3_extended_result_codes(c.db, 1);
    install(s, c);
}

void reportWriteFailure(Store& s, int rc) {
    s.needsRedo = true;
    s.inTxn = s.conn.db && !sqlite3_get_autocommit(s.conn.db);
    if (s.failureLogged) return;
    s.failureLogged = true;
    Log("prefs", "cannot save to " + s.file + " (" + errText(s.conn.db, rc) +
                     "); changes are kept and saving is retried on the next flush");
}

bool beginWrite(Store& s) {
    if (s.inTxn) return true;
    int rc = sqlite3_exec(s.conn.db, "BEGIN", nullptr, nullptr, nullptr);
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
    sqlite3_stmt* st = s.conn.put;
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
    sqlite3_bind_text(s.conn.del, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return stepOnce(s.conn.del);
}

// Writes the current cache state of `key` to the open transaction.
void persist(Store& s, const std::string& key) {
    s.unreadable.erase(key);
    if (s.file.empty()) return;
    s.unsaved.insert(key);
    if (!s.conn.db || s.needsRedo || !beginWrite(s)) return;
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
    if (it != s.cache.end()) {
        if (const T* v = std::get_if<T>(&it->second)) return v;
    }
    if (it == s.cache.end() && !s.unreadable.count(key)) return nullptr;
    if (s.typeLogged.insert(key).second) {
        constexpr int want = kTypeOf<T>;
        auto bad = s.unreadable.find(key);
        std::string held = bad != s.unreadable.end()
                               ? bad->second
                               : std::string(kTypeNames[it->second.index()]) + " value";
        Log("prefs",
            "\"" + key + "\" holds " + held + ", not " + kTypeNames[want] + "; using the default");
    }
    return nullptr;
}

// After a failure: roll back whatever is half done and rewrite every unsaved key.
int redo(Store& s) {
    if (s.inTxn) sqlite3_exec(s.conn.db, "ROLLBACK", nullptr, nullptr, nullptr);
    s.inTxn = false;
    int rc = sqlite3_exec(s.conn.db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    s.inTxn = true;
    if (s.unsavedAll) {
        rc = sqlite3_exec(s.conn.db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    for (const std::string& key : s.unsaved) {
        auto it = s.cache.find(key);
        rc = it != s.cache.end() ? writeRow(s, key, it->second) : deleteRow(s, key);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

int commit(Store& s) {
    int rc = SQLITE_OK;
    if (s.needsRedo) rc = redo(s);
    if (rc == SQLITE_OK && s.inTxn)
        rc = sqlite3_exec(s.conn.db, "COMMIT", nullptr, nullptr, nullptr);
    return rc;
}

bool pending(const Store& s) {
    return !s.unsaved.empty() || s.unsavedAll || s.needsRedo;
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
    const std::string file = (dir / "prefs.db").string();
    s.file = file;
    Connection c;
    Rows rows;
    std::string why;
    if (!takeLock(s)) {
        // Another copy owns the record and may change it at any time: this one reads it but
        // writes nothing until that copy has closed, so neither undoes what the other saved.
        s.elsewhere = s.blind = true;
        std::string what;
        if (kindOf(file) == Kind::File && checkPath(file, &what) == Failure::None &&
            readOnly(file, &rows)) {
            s.cache = std::move(rows.values);
            s.unreadable = std::move(rows.unreadable);
        }
        Log("prefs", file + " is in use by another copy of the game; read " +
                         std::to_string(s.cache.size()) +
                         " settings from it, changes made here are not saved while that copy "
                         "runs");
        return false;
    }
    Failure failure = openWritable(file, &c, &rows, &why);
    if (failure == Failure::None) {
        install(s, c);
        s.cache = std::move(rows.values);
        s.unreadable = std::move(rows.unreadable);
        return true;
    }
    if (failure == Failure::Refused || failure == Failure::Unknown) {
        // Not a file SQLite may open (it would hang on a pipe, or follow a link out of the
        // folder), or no telling whether there is a record: what the session sets must not
        // take the place of a record that may be there.
        s.blind = true;
        Log("prefs", "cannot open " + file + " (" + why +
                         "); it is left as it is, settings are kept in memory and opening it is "
                         "retried");
        return false;
    }
    if (failure == Failure::Other) {
        // The file may be fine and is the player's record: it stays as it is.
        if (kindOf(file) == Kind::Missing) {
            Log("prefs", "cannot create " + file + " (" + why +
                             "); settings are kept in memory and saving is retried");
        } else if (readOnly(file, &rows)) {
            s.cache = std::move(rows.values);
            s.unreadable = std::move(rows.unreadable);
            Log("prefs", "cannot write " + file + " (" + why + "); read " +
                             std::to_string(s.cache.size()) +
                             " settings from it, changes are kept in memory and saving is retried");
        } else {
            s.blind = true;
            Log("prefs", "cannot open " + file + " (" + why +
                             "); it is left as it is, settings are kept in memory and opening "
                             "it is retried");
        }
        return false;
    }
    std::string aside, err;
    if (!moveAside(file, &aside, &err)) {
        Log("prefs", file + " cannot be read (" + why + ") nor moved aside (" + err +
                         "); settings are kept in memory for this session only");
        s.file.clear();
        s.lock.Release();
        return false;
    }
    s.movedAside = aside;
    std::string why2;
    rows = Rows();
    if (openWritable(file, &c, &rows, &why2) != Failure::None) {
        Log("prefs", file + " cannot be read (" + why + "), moved it aside to " + aside +
                         ", but a new one cannot be made (" + why2 +
                         "); settings are kept in memory and saving is retried");
        return false;
    }
    install(s, c);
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
    s.lock.Release();
    s.file.clear();
    s.movedAside.clear();
    s.cache.clear();
    s.unreadable.clear();
    s.typeLogged.clear();
    s.unsaved.clear();
    s.unsavedAll = s.needsRedo = s.failureLogged = s.failing = s.blind = s.elsewhere = false;
}

bool Prefs::isPersistent() {
    return store().conn.db != nullptr;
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

bool Prefs::Holds(const std::string& key) {
    const Store& s = store();
    return s.cache.count(key) != 0 || s.unreadable.count(key) != 0;
}

void Prefs::DeleteKey(const std::string& key) {
    Store& s = store();
    const bool had = s.cache.erase(key) != 0 || s.unreadable.count(key) != 0;
    if (had) persist(s, key);
}

void Prefs::DeleteAll() {
    Store& s = store();
    s.cache.clear();
    s.unreadable.clear();
    if (s.file.empty()) return;
    s.unsaved.clear();
    s.unsavedAll = true;
    if (!s.conn.db || s.needsRedo || !beginWrite(s)) return;
    int rc = sqlite3_exec(s.conn.db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) reportWriteFailure(s, rc);
}

void Prefs::Flush() {
    Store& s = store();
    if (s.file.empty()) return;
    if (!s.conn.db && !reattach(s)) {
        s.failing = pending(s);
        return;
    }
    const bool wrote = s.inTxn || s.needsRedo;
    int rc = commit(s);
    if (rc != SQLITE_OK) {
        reportWriteFailure(s, rc);
        // A lock held elsewhere passes: keep the connection and redo the writes next time. Any
        // other failure may be the connection's own (a read-only -shm that SQLite keeps mapped
        // after a read-only spell makes every later write fail): start over on a fresh one.
        if (!isBusy(rc)) {
            s.closeDb();
            if (reattach(s)) rc = commit(s);
            if (rc != SQLITE_OK && !isBusy(rc)) s.closeDb();
        }
    }
    if (rc != SQLITE_OK) {
        s.needsRedo = true;
        s.inTxn = s.conn.db && !sqlite3_get_autocommit(s.conn.db);
        s.failing = true;
        return;
    }
    s.inTxn = false;
    s.unsaved.clear();
    s.unsavedAll = s.needsRedo = s.failureLogged = s.failing = false;
#ifdef __EMSCRIPTEN__
    // In a page the file lives in memory and the page copies it, as it now stands, to
    // IndexedDB and localStorage (web/pre.js): folded into the file, the log adds nothing to
    // copy.
    if (wrote) {
        sqlite3_wal_checkpoint_v2(s.conn.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        EM_ASM({
            if (Module.popfieldStoreFlushed) Module.popfieldStoreFlushed();
        });
    }
#else
    (void)wrote;
#endif
}

bool Prefs::saveFailing() {
    return store().failing;
}

bool Prefs::heldElsewhere() {
    return store().elsewhere;
}

std::string Prefs::movedAside() {
    return store().movedAside;
}

unsigned Prefs::generation() {
    return store().generation;
}

void Prefs::SimulateReadOnlyForTest(bool on) {
    simulateReadOnly = on;
    if (on) swapInReadOnly(store());
}

}  // namespace pf
