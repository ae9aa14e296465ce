// A rewrite in place passes through files that are neither the old one nor the new one, and a
// crash (a kill, a power cut) can stop it there. So before it touches the file it keeps a record
// of both, and the next access to the file finishes what was cut off: from then on the file is
// the new one, as if the rewrite had never stopped.
//
// The records live in the user's state folder ($XDG_STATE_HOME, by default ~/.local/state), in
// quorvel/unfinished-rewrites, a folder private to the user (0700) like the records in it (0600),
// since they hold what the file held. They are not kept beside the file: a rewrite in place is
// what we do where that folder takes no new file, or where the disk has no room left for a copy.
//
// Each writer names its record after the file's device and inode (so that every name of a
// hard-linked file finds it) and after itself, so that one writer's clean-up never takes
// another's record. Records are kept, dropped and finished only under the file's lock (see
// files/backend.h): a record found by the holder of the lock was left by a writer that died.
//
// A record is trusted only for the very file and the very states it was made for; anything
// else is dropped unused and the file left as it is:
// - the same file: device, inode and, where the file system keeps one, birth time (a new file
//   under a reused inode number has another); and the record itself whole (sizes and hashes of
//   both contents);
// - not changed since: a file modified more than recordWriteWindow after the record was kept
//   was modified by someone else (the rewrite writes right after it keeps its record, and so
//   does a finish, which renews the record first);
// - not expired: recordLifetime (see there);
// - a state the rewrite passes through: the old file; the old one followed by a first part of
//   the new end (a growing rewrite writes that first); the new bytes up to some point followed
//   by what was there from that point on; the new file.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

enum class RewriteCheck {
    whole,      // no rewrite of this file was cut off, or it has been finished now
    unfinished, // a rewrite was cut off and can be neither finished nor undone here
};

// Which file a record is for.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    // Where the file system keeps it (statx's birth time); 0 where it does not.
    std::int64_t bornNanoseconds = 0;
};

// The identity of the open file `fd`; nothing when the system does not tell it.
std::optional<FileIdentity> IdentityOf(int fd);

// A rewrite writes within moments of keeping its record, and a finish within moments of renewing
// it: a file modified later than this after its record was kept was changed by someone else.
inline constexpr std::chrono::seconds recordWriteWindow{60};

// A record is needed only until the file is next read, and the program reads its settings at
// every start: a record a month old was made for a file no one reads any more (removed, or on a
// disk that is gone). It is dropped, whatever its file, so that it can never meet a new file
// under the same numbers; a month still covers a machine left off for a long holiday after a
// crash.
inline constexpr std::chrono::hours recordLifetime{24 * 30};

class RewriteRecord {
public:
    // Whether a record of a rewrite of the file `file` is waiting; asked without the lock, so
    // that the caller takes it before FinishInterrupted.
    static bool IsPending(const FileIdentity& file);

    // Under the file's lock: finishes a rewrite of the file at `path` (`file` is its identity)
    // that a writer's death cut off; where the new file cannot be written whole, puts the old one
    // back. A record that does not fit the file (see above) is dropped unused. Also removes the
    // record files that dead writers of this file left half written, and expired records.
    static RewriteCheck FinishInterrupted(const std::string& path, const FileIdentity& file);

    // Under the file's lock: keeps the record, synced to disk, of rewriting the file `file` from
    // `oldBytes` to `newBytes`. Nothing when it cannot be kept: the rewrite must not start then.
    static std::optional<RewriteRecord> Keep(const FileIdentity& file, std::string_view oldBytes,
                                             std::string_view newBytes);

    // Whether a record could be kept now: its folder made and a file created there and removed
    // again. A rewrite in place goes no further without one.
    static bool CanKeep();

    // The rewrite has ended, done or undone: the record goes.
    void Drop() const;

    const std::string& Path() const { return m_path; }

private:
    explicit RewriteRecord(std::string path) : m_path(std::move(path)) {}

    std::string m_path;
};
