#pragma once
// Key/value store for settings and small progress data. Reads come from a cache; writes
// collect in one open transaction that Flush() commits, so a flushed write survives the
// process being killed.
//
// Only a file that SQLite reports as corrupt or not a database is moved aside. A file that
// cannot be opened or written for any other reason (read-only, locked, disk full, I/O error,
// a folder that cannot be searched, a pipe or link in its place, another copy of the game
// holding it) stays where it is: the store reads what it can, keeps changes in memory and tries
// again on every later Flush, never waiting more than a couple of milliseconds for a lock.
#include <string>

namespace pf {

class Prefs {
  public:
    // Opens <dataDir>/prefs.db (creates dataDir if missing). Returns false if the file cannot
    // be written for now (the store then runs in memory on what it could read, and retries).
    static bool Open(const std::string& dataDir);
    static void OpenInMemory();
    // Flushes, then closes; the store reads as empty (in memory) afterwards.
    static void Close();
    // Writes currently reach a file.
    static bool isPersistent();
    // The file the store belongs to, "" in memory.
    static std::string path();

    // A value keeps its type: reading it as another type, or reading a row of the file that
    // does not hold a value of its stated type, gives the default (with one log line per key).
    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int v);
    static float GetFloat(const std::string& key, float def = 0);
    static void SetFloat(const std::string& key, float v);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& v);
    // The key holds a value that can be read.
    static bool HasKey(const std::string& key);
    // The store has a row for the key, even one that cannot be read.
    static bool Holds(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Every write before it is durable once it returns, unless saving fails: then the writes
    // are kept and the next Flush tries again (reopening the file if need be).
    static void Flush();

    // Some change could not be written by the last Flush; it is kept in memory.
    static bool saveFailing();
    // Another running copy of the game holds the record: this one read it, keeps its own
    // changes in memory and saves nothing until that copy closes (every Flush looks again).
    static bool heldElsewhere();
    // Where Open moved an unreadable record, "" if it did not.
    static std::string movedAside();
    // Goes up when values already read were replaced by the file's own, which happens when a
    // file that could not be read at first is read at last. Holders of copies reload them.
    static unsigned generation();

    // Test seam, as root ignores file permissions: while on, the store's connections are
    // read-only, as for a read-only file or folder (an open connection is swapped for a
    // read-only one at once), so SQLite refuses every write. Turning it off changes nothing by
    // itself: the store has to recover on a later Flush.
    static void SimulateReadOnlyForTest(bool on);
};

}  // namespace pf
