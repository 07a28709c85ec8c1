#pragma once
// Key/value store for settings and small progress data. Reads come from a cache; writes
// collect in one open transaction that Flush() commits, so a flushed write survives the
// process being killed. A store that cannot be read is moved aside, never crashes the game.
#include <string>

namespace pf {

class Prefs {
  public:
    // Opens <dataDir>/prefs.db (creates dataDir if missing). Returns false if it fell back to
    // memory.
    static bool Open(const std::string& dataDir);
    static void OpenInMemory();
    // Flushes, then closes; the store reads as empty (in memory) afterwards.
    static void Close();
    static bool isPersistent();
    // The file in use, "" in memory.
    static std::string path();

    // A value keeps its type: reading it as another type gives the default.
    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int v);
    static float GetFloat(const std::string& key, float def = 0);
    static void SetFloat(const std::string& key, float v);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& v);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Every write before it is durable once it returns.
    static void Flush();
};

}  // namespace pf
