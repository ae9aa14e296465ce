// A rewrite in place passes through files that are neither the old one nor the new one, and a
// crash (a kill, a power cut) can stop it there. So before it touches the file it keeps a record
// of both, and the next access to the file finishes what was cut off: from then on the file is
// the new one, as if the rewrite had never stopped.
//
// The records live in the user's state folder ($XDG_STATE_HOME, by default ~/.local/state), one a
// file named after the file's device and inode, so that every name of a hard-linked file finds
// it. They are not kept beside the file: a rewrite in place is what we do where that folder
// takes no new file, or where the disk has no room left for a copy.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

enum class RewriteCheck {
    whole,      // no rewrite of this file was cut off, or it has been finished now
    unfinished, // a rewrite was cut off and can be neither finished nor undone here
};

// Finishes a rewrite of the file at `path` (`info` is its state) that a crash cut off. A record
// that does not fit the file, which someone else has changed since, is dropped unused.
class RewriteRecord {
public:
    // Finishes a rewrite of the file at `path` (`info` is its state) that a crash cut off; where
    // the new file cannot be written whole, puts the old one back. A record that does not fit
    // the file, which someone has changed since, is dropped unused.
    static RewriteCheck FinishInterrupted(const std::string& path, const struct stat& info);

    // Keeps the record, synced to disk, of rewriting the file `file` from `oldBytes` to
    // `newBytes`. Nothing when it cannot be kept: the rewrite must not start then.
    static std::optional<RewriteRecord> Keep(const struct stat& file, std::string_view oldBytes,
                                             std::string_view newBytes);

    // Whether a record could be kept now: its folder made and a file created there and removed
    // again. A rewrite in place goes no further without one.
    static bool CanKeep();

    // The rewrite has ended, done or undone: the record goes.
    void Drop() const;

private:
    explicit RewriteRecord(std::string path) : m_path(std::move(path)) {}

    std::string m_path;
};
