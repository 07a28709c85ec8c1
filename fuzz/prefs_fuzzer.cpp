// The preferences store opening a damaged or planted prefs.db (and -wal): the first byte says
// whether a -wal follows, then (if so) two bytes of the main file's length, the main file and
// the -wal. Opened, read, written, flushed and opened again, never a crash; a store that
// opened for writing and flushed keeps what it flushed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/prefs/prefs.hpp"

namespace fs = std::filesystem;

namespace {

std::string folder;

// One folder for the whole run, gone at its end; in memory where there is a place for it, as
// waiting for the disk on every save would leave few runs.
const std::string& Folder() {
    if (folder.empty()) {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string t = (base / "pf_prefs_fuzz_XXXXXX").string();
        if (!mkdtemp(t.data())) std::abort();
        folder = t;
        pf::SetLogSink([](const std::string&) {});
        // The store is closed by then: every input ends with Close.
        std::atexit([] {
            std::error_code err;
            fs::remove_all(folder, err);
        });
    }
    return folder;
}

void Plant(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string& dir = Folder();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);

    const std::string file = dir + "/prefs.db";
    const uint8_t* rest = data + 1;
    size_t left = size - 1;
    if (data[0] & 1) {
        if (left < 2) return 0;
        const size_t mainSize = std::min<size_t>(left - 2, rest[0] | rest[1] << 8);
        Plant(file, rest + 2, mainSize);
        Plant(file + "-wal", rest + 2 + mainSize, left - 2 - mainSize);
    } else {
        Plant(file, rest, left);
    }

    const bool writable = pf::Prefs::Open(dir);
    for (const char* key : {"Gems", "Lifes", "Lauched", "OpenLevel"}) pf::Prefs::GetInt(key);
    pf::Prefs::GetFloat("RestLifeTimer");
    pf::Prefs::GetString("DateOfExit");
    pf::Prefs::SetInt("Gems", 1234);
    pf::Prefs::SetString("DateOfExit", std::string(300, 'd'));
    pf::Prefs::DeleteKey("Lifes");
    pf::Prefs::Flush();
    const bool saved = writable && !pf::Prefs::saveFailing();
    pf::Prefs::Close();

    if (pf::Prefs::Open(dir) && saved && pf::Prefs::GetInt("Gems") != 1234) __builtin_trap();
    pf::Prefs::Close();
    return 0;
}
