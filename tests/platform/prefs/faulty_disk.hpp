#pragma once
// A disk that fails on demand, for the store's tests: an SQLite VFS made the default that
// passes everything to the real one, except that its reads of a database file can fail with
// an I/O error (all of them, or those past an offset of the main file, as a bad sector would),
// its writes with "disk full", and the process can die at the moment a commit would land. Tests
// run as root, which no file permission stops; this fails the same system calls SQLite itself
// would see fail.
#include <signal.h>
#include <sqlite3.h>

#include <cstring>

namespace popfield::test {

class FaultyDisk {
  public:
    enum class Fault { None, ReadError, DiskFull };

    // Makes the faulty disk SQLite's default; harmless to call again.
    static void Install() {
        if (installed()) return;
        sqlite3_initialize();
        real() = sqlite3_vfs_find(nullptr);
        sqlite3_vfs& v = vfs();
        v = *real();
        v.zName = "popfield-faulty";
        v.szOsFile = static_cast<int>(sizeof(File)) + real()->szOsFile;
        v.xOpen = &Open;
        sqlite3_vfs_register(&v, 1);
        installed() = true;
    }
    static void Uninstall() {
        if (!installed()) return;
        fault() = Fault::None;
        readsFailFrom() = -1;
        killAt() = 0;
        sqlite3_vfs_unregister(&vfs());
        installed() = false;
    }
    static void Set(Fault f) { fault() = f; }
    // Reads of the main database file at `offset` or past it fail as a device error does
    // (EIO); -1 ends it.
    static void FailReadsFrom(sqlite3_int64 offset) { readsFailFrom() = offset; }
    // The process dies by SIGKILL when the n-th commit from now is about to reach the WAL, so
    // the commits before it are on disk and that one is not. 0 ends it.
    static void KillAtCommit(int n) { killAt() = n; }

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool database;  // the main file or its WAL, not a temp file
        bool main;
        bool wal;
    };

    static bool& installed() {
        static bool on = false;
        return on;
    }
    static Fault& fault() {
        static Fault f = Fault::None;
        return f;
    }
    static sqlite3_int64& readsFailFrom() {
        static sqlite3_int64 at = -1;
        return at;
    }
    static int& killAt() {
        static int n = 0;
        return n;
    }
    static sqlite3_vfs*& real() {
        static sqlite3_vfs* r = nullptr;
        return r;
    }
    static sqlite3_vfs& vfs() {
        static sqlite3_vfs v;
        return v;
    }
    static sqlite3_io_methods& methods(int version) {
        static sqlite3_io_methods m[4];
        return m[version];
    }
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static bool database(sqlite3_file* f) { return reinterpret_cast<File*>(f)->database; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->database = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)) != 0;
        file->main = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        file->wal = (flags & SQLITE_OPEN_WAL) != 0;
        int rc = real()->xOpen(real(), name, file->real, flags, out);
        if (rc != SQLITE_OK || !file->real->pMethods) {
            f->pMethods = nullptr;
            return rc;
        }
        const sqlite3_io_methods* r = file->real->pMethods;
        sqlite3_io_methods& m = methods(r->iVersion > 3 ? 3 : r->iVersion);
        m = *r;
        m.iVersion = r->iVersion > 3 ? 3 : r->iVersion;
        m.xClose = &Close;
        m.xRead = &Read;
        m.xWrite = &Write;
        m.xTruncate = [](sqlite3_file* p, sqlite3_int64 n) {
            return inner(p)->pMethods->xTruncate(inner(p), n);
        };
        m.xSync = [](sqlite3_file* p, int fl) { return inner(p)->pMethods->xSync(inner(p), fl); };
        m.xFileSize = [](sqlite3_file* p, sqlite3_int64* n) {
            return inner(p)->pMethods->xFileSize(inner(p), n);
        };
        m.xLock = [](sqlite3_file* p, int l) { return inner(p)->pMethods->xLock(inner(p), l); };
        m.xUnlock = [](sqlite3_file* p, int l) { return inner(p)->pMethods->xUnlock(inner(p), l); };
        m.xCheckReservedLock = [](sqlite3_file* p, int* o) {
            return inner(p)->pMethods->xCheckReservedLock(inner(p), o);
        };
        m.xFileControl = [](sqlite3_file* p, int op, void* a) {
            return inner(p)->pMethods->xFileControl(inner(p), op, a);
        };
        m.xSectorSize = [](sqlite3_file* p) { return inner(p)->pMethods->xSectorSize(inner(p)); };
        m.xDeviceCharacteristics = [](sqlite3_file* p) {
            return inner(p)->pMethods->xDeviceCharacteristics(inner(p));
        };
        if (m.iVersion >= 2) {
            m.xShmMap = [](sqlite3_file* p, int pg, int sz, int ext, void volatile** pp) {
                return inner(p)->pMethods->xShmMap(inner(p), pg, sz, ext, pp);
            };
            m.xShmLock = [](sqlite3_file* p, int off, int n, int fl) {
                return inner(p)->pMethods->xShmLock(inner(p), off, n, fl);
            };
            m.xShmBarrier = [](sqlite3_file* p) { inner(p)->pMethods->xShmBarrier(inner(p)); };
            m.xShmUnmap = [](sqlite3_file* p, int del) {
                return inner(p)->pMethods->xShmUnmap(inner(p), del);
            };
        }
        if (m.iVersion >= 3) {
            // No memory-mapped pages: every read goes through Read, where faults happen.
            m.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** pp) {
                *pp = nullptr;
                return SQLITE_OK;
            };
            m.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
        }
        f->pMethods = &m;
        return SQLITE_OK;
    }
    static int Close(sqlite3_file* f) {
        int rc = inner(f)->pMethods->xClose(inner(f));
        f->pMethods = nullptr;
        return rc;
    }
    static int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
        const sqlite3_int64 from = readsFailFrom();
        if (from >= 0 && off + n > from && reinterpret_cast<File*>(f)->main) {
            std::memset(buf, 0, static_cast<size_t>(n));
            return SQLITE_IOERR_CORRUPTFS;
        }
        if (fault() == Fault::ReadError && database(f)) {
            std::memset(buf, 0, static_cast<size_t>(n));
            return SQLITE_IOERR_READ;
        }
        return inner(f)->pMethods->xRead(inner(f), buf, n, off);
    }
    static int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
        if (fault() == Fault::DiskFull) return SQLITE_FULL;
        // A WAL frame's 24-byte header, written before its page, names the database size only
        // in the frame that commits.
        if (killAt() > 0 && reinterpret_cast<File*>(f)->wal && n == 24 && off >= 32) {
            const auto* b = static_cast<const unsigned char*>(buf);
            if ((b[4] | b[5] | b[6] | b[7]) != 0 && --killAt() == 0) raise(SIGKILL);
        }
        return inner(f)->pMethods->xWrite(inner(f), buf, n, off);
    }
};

}  // namespace popfield::test
