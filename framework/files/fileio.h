// Whole-file reads and rewrites of small files that people edit, link and share by hand. A
// rewrite replaces the file atomically where the folder allows it (on Windows through
// ReplaceFile, which keeps the old file's attributes and security), and otherwise, where the
// platform can make it safe (on POSIX systems), writes it in place, so a file that can be written
// is always updated; when a rewrite fails, the old file is left whole. A rewrite in place keeps a
// record first, and a crash part way through it is finished by the next LoadFile of the file, so
// that anyone reading through us finds the old file or the new one, never a mix; a rewrite in
// place that cannot keep its record is not started.
//
// One writer at a time: every writer of ours holds the file's lock (see platform::TryLockFile)
// from reading the file to the end of writing it (LoadFileToRewrite, SaveFile), and a rewrite cut
// off by a writer's death is finished only under that lock, when no live writer can be part way
// through. A lock not granted within fileLockWait leaves the file alone: the write returns false
// and a trace line says why. Someone who takes no lock (an editor, a script) is met by a last
// comparison of the whole file just before the write: a file that is no longer what was read is
// left as it is.
#pragma once

#include "framework/base/platformtypes.h"
#include "framework/files/failedsaves.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// busy: another writer held the file's lock for longer than fileLockWait.
enum class FileState { missing, loaded, unusable, busy };

namespace platform {
struct FileLock;
}

// How long a writer waits for another to be done with a file before it gives up. Another writer
// holds the lock for a read and a write of a small file, a few milliseconds; a second is far
// beyond that, and short enough that a program closing at a session's end is not held up.
inline constexpr std::chrono::milliseconds fileLockWait{1500};

// What a rewrite must know of the file it replaces, as the system told it when the file was read:
// its size, its number of names, whether it is read-only, and what only the backend reads.
using FileInfo = platform::FileStatus;

struct LoadedFile {
    FileState state = FileState::unusable;
    std::string bytes;
    FileInfo info;
    // The file's lock, held while this lives when the file was loaded to be rewritten.
    std::shared_ptr<platform::FileLock> lock;
};

// Reads the whole file, or tells why it cannot be used; first finishes a rewrite of it that a
// crash cut off (unusable when that cannot be done). Only regular files are read (a FIFO or
// device could block or never end), and never more than `sizeLimit` bytes, even while the
// file grows under us.
LoadedFile LoadFile(const std::string& path, std::size_t sizeLimit);

// LoadFile under the file's lock, which the result holds until it goes, so that no writer of
// ours changes the file between this read and the SaveFile that follows it. busy, with a trace
// line, when the lock is not granted within fileLockWait.
LoadedFile LoadFileToRewrite(const std::string& path, std::size_t sizeLimit);

// The file a path finally names, so that a link to a file stays a link and the file behind it
// is the one rewritten. A missing file is named as it is (a write creates it there); a chain of
// links longer than the system's own limit is given up, and so is a link the system's
// protection of shared folders would not follow, or one another user planted to lead us into
// someone else's file (see platform::ResolveLinks).
std::optional<std::string> FollowLinks(std::string path);

// Whether the name `path`, opened as the system opens it (following links under its own
// protection), is the file `file` was loaded from.
bool NameLeadsTo(const std::string& path, const LoadedFile& file);

// Read-only as the platform's read-only attribute is: a file or folder that grants writing to
// nobody is not written, not even by a process whose privileges would let it.
bool IsWritable(const std::string& path, const FileInfo& info);

// Whether SaveFile could put new bytes in the place of `old`, the file loaded from `path` (or
// missing there), found out by trying without changing anything: an existing file is opened for
// writing, and then, as SaveFile would go, either a file is created beside it under another name
// and removed again or the record that protects a rewrite in place must be possible; for a
// missing one, the file beside is enough. Permission bits alone mislead: they tell root it may
// write where a read-only mount refuses everyone.
bool CanSaveFile(const std::string& path, const LoadedFile& old);

// The size of the regular file at `path`; nothing for a missing file, a folder or a device.
std::optional<std::uint64_t> SizeOfFile(const std::string& path);

// Puts `bytes` in the place of `old`, the file loaded from `path` (or missing there), keeping
// its owner, permissions and hard links (where the platform rewrites in place). It writes under
// the file's lock, the one `old` holds or, when it holds none, one taken here (false, with a
// trace line, when that is not granted within fileLockWait), and only while the file is still
// exactly `old` (still missing, or the same bytes): a change made since by anyone is kept, and
// the save returns false. Returns false when it cannot, with the cause in `failure` where given,
// judged from what the system answered the writes; the old file, or the absence of one, then
// stays as it was, except when the old file went while the new one could not take its name: the
// new one is then kept where it was written (see SavesKeptAside), and a trace line says where.
bool SaveFile(const std::string& path, const LoadedFile& old, std::string_view bytes,
              SaveFailure* failure = nullptr);

// A save that lost its old file: the file that was to be replaced, and the file beside it that
// holds what was to be saved.
struct KeptAsideSave {
    std::string path;
    std::string keptAt;
};

// Every such save of this process, the first first, for the program to tell the user.
std::vector<KeptAsideSave> SavesKeptAside();
