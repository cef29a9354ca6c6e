/*
 * Swaps itself in for SQLite's default file layer by registering an altered copy of that layer's
 * struct, and puts the earlier default back on destruction. Files opened through it are wrapped in
 * a File, whose method table hands each call to the wrapped file and counts syncs of the log on
 * the way. The state is static because SQLite calls plain function pointers, so only one instance
 * may live at a time. A connection picks its layer when it opens, so the store must be opened
 * after the instance is made to be counted.
 */
#pragma once
// A file layer for SQLite that passes everything on to the default one and records how often the
// write-ahead log was synced to the disk. While an instance lives it is the default layer, so the
// store under test uses it without knowing.
#include <sqlite3.h>

namespace swish::test {

class SyncRecordingVfs {
public:
    SyncRecordingVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        // SQLite allocates this many bytes per file, so it must cover our File and the real
        // layer's own struct behind it: 24 and 120 bytes would give 144.
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.zName = "sync-recording";
        vfs_.pNext = nullptr;
        vfs_.xOpen = &open;
        // The real layer must get its own struct as first argument, not our copy. A lambda
        // converts to a function pointer only without captures, hence the static real_.
        vfs_.xDelete = [](sqlite3_vfs*, const char* n, int d) {
            return real_->xDelete(real_, n, d);
        };
        vfs_.xAccess = [](sqlite3_vfs*, const char* n, int f, int* out) {
            return real_->xAccess(real_, n, f, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
            return real_->xFullPathname(real_, n, size, out);
        };
        // The static count outlives an instance, so each new one starts again from zero.
        logSyncs_ = 0;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SyncRecordingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // The real layer was never unregistered; registering it again with 1 only makes it the
        // default again.
        sqlite3_vfs_register(real_, 1);
    }
    SyncRecordingVfs(const SyncRecordingVfs&) = delete;
    SyncRecordingVfs& operator=(const SyncRecordingVfs&) = delete;

    static int logSyncs() { return logSyncs_; }

private:
    struct File {
        // Must stay the first member: SQLite sees only a sqlite3_file*, which is cast back to
        // File.
        sqlite3_file base;
        sqlite3_file* real;
        bool isLog;
    };
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->isLog = (flags & SQLITE_OPEN_WAL) != 0;
        const int rc = real_->xOpen(real_, name, file->real, flags, out);
        // SQLite calls xClose whenever pMethods is set, even after a failed open, so this follows
        // what the real layer did.
        f->pMethods = file->real->pMethods ? &methods() : nullptr;
        return rc;
    }

    static const sqlite3_io_methods& methods() {
        // Entries go by position, in the order SQLite declares them. Version 3 promises the
        // shared-memory and fetch entries, so the real layer must have them too.
        static const sqlite3_io_methods m = {
            3,
            [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); },
            [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                return inner(f)->pMethods->xRead(inner(f), b, n, o);
            },
            [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                return inner(f)->pMethods->xWrite(inner(f), b, n, o);
            },
            [](sqlite3_file* f, sqlite3_int64 size) {
                return inner(f)->pMethods->xTruncate(inner(f), size);
            },
            [](sqlite3_file* f, int flags) {
                // Counted before the call, so a sync that fails counts as well.
                if (reinterpret_cast<File*>(f)->isLog) ++logSyncs_;
                return inner(f)->pMethods->xSync(inner(f), flags);
            },
            [](sqlite3_file* f, sqlite3_int64* size) {
                return inner(f)->pMethods->xFileSize(inner(f), size);
            },
            [](sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); },
            [](sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); },
            [](sqlite3_file* f, int* out) {
                return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
            },
            [](sqlite3_file* f, int op, void* arg) {
                return inner(f)->pMethods->xFileControl(inner(f), op, arg);
            },
            [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); },
            [](sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); },
            [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return inner(f)->pMethods->xShmMap(inner(f), page, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
            },
            [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); },
            [](sqlite3_file* f, int del) { return inner(f)->pMethods->xShmUnmap(inner(f), del); },
            [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
                return inner(f)->pMethods->xFetch(inner(f), o, n, out);
            },
            [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return inner(f)->pMethods->xUnfetch(inner(f), o, p);
            },
        };
        return m;
    }

    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    static inline int logSyncs_ = 0;
};

} // namespace swish::test
