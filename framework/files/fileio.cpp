#include "framework/files/fileio.h"

#include "framework/base/trace.h"
#include "framework/files/backend.h"
#include "framework/files/ownedfile.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>

namespace {

std::mutex keptAsideMutex;
std::vector<KeptAsideSave> keptAside;

// The new bytes of `path` stay in the file written aside, the only copy left of either.
void KeepAside(const std::string& path, const std::string& temporaryPath) {
    TRACE("%s could not be replaced and is gone: its new content is in %s\n", path.c_str(),
          temporaryPath.c_str());
    const std::scoped_lock lock(keptAsideMutex);
    keptAside.push_back({path, temporaryPath});
}

// Everything from the file's position to its end, or nothing when reading fails or the file
// holds more than `limit` bytes: it may grow while we read.
std::optional<std::string> ReadToEnd(platform::OpenedFile& file, std::uint64_t sizeNow,
                                     std::size_t limit) {
    std::string bytes;
    // One allocation for the size the file has now; one that grows meanwhile still reads whole.
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(sizeNow, limit)));
    char chunk[64 * 1024];
    for (;;) {
        const std::optional<std::size_t> count = platform::ReadFrom(file, chunk, sizeof chunk);
        if (!count) {
            return std::nullopt;
        }
        if (*count == 0) {
            return bytes;
        }
        bytes.append(chunk, *count);
        if (bytes.size() > limit) {
            return std::nullopt;
        }
    }
}

// The lock of the file at `path`, waited for as long as another writer of ours may take to be
// done with it; nothing when it is not granted by then, and the file is left alone.
std::shared_ptr<platform::FileLock> LockForWriting(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + fileLockWait;
    for (;;) {
        if (platform::FileLock* lock = platform::TryLockFile(path)) {
            return {lock, platform::UnlockFile};
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            TRACE("%s is left alone: another writer held it for longer than %lld ms\n",
                  path.c_str(), static_cast<long long>(fileLockWait.count()));
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The file at `path` read whole, under `lock` when one is held.
LoadedFile LoadUnder(const std::string& path, std::size_t sizeLimit,
                     const std::shared_ptr<platform::FileLock>& lock, platform::NotOpened& why) {
    LoadedFile file;
    OwnedFile opened(platform::OpenRegularFile(path, lock.get(), why));
    if (!opened) {
        file.state = why == platform::NotOpened::missing ? FileState::missing : FileState::unusable;
        return file;
    }
    std::optional<FileInfo> info = platform::StatusOf(*opened);
    if (!info || info->size > sizeLimit) {
        return file;
    }
    std::optional<std::string> bytes = ReadToEnd(*opened, info->size, sizeLimit);
    if (!bytes) {
        return file;
    }
    file.info = std::move(*info);
    file.bytes = std::move(*bytes);
    file.state = FileState::loaded;
    return file;
}

// Whether someone changed the file at `path` since `old` was read, in a way a save would destroy:
// a regular file there now where there was none, or one with other bytes. Someone who takes no
// lock of ours (an editor) may have saved it meanwhile. A file that went left nothing to keep.
bool ChangedSince(const std::string& path, const LoadedFile& old,
                  const std::shared_ptr<platform::FileLock>& lock) {
    platform::NotOpened why{};
    const LoadedFile now = LoadUnder(path, old.bytes.size(), lock, why);
    switch (now.state) {
    case FileState::missing:
        return false;
    case FileState::loaded:
        return old.state != FileState::loaded || now.bytes != old.bytes;
    default:
        return platform::SizeOfRegularFile(path).has_value();
    }
}

// Puts `bytes` in place of the file at `path` (`old`, or none) all at once: readers see the old
// file or the new one, never a part, whatever happens in between (a crash, a full disk). That
// takes a folder that can hold a second file for a moment, and, for a file that exists, whatever
// the backend must hand over to the new file.
bool ReplaceWhole(const std::string& path, std::string_view bytes, const LoadedFile& old,
                  const std::shared_ptr<platform::FileLock>& lock) {
    const bool replacing = old.state == FileState::loaded;
    if (!platform::MayAddFileBeside(path)) {
        return false;
    }
    std::string temporaryPath;
    // A new file gets the rights of any new file; a replacement stays private until it has the
    // old file's.
    OwnedFile file = CreateTemporaryBeside(path, temporaryPath, replacing);
    if (!file) {
        return false;
    }
    bool written = (!replacing || platform::TakeOverOwnership(*file, old.info)) &&
                   platform::WriteAll(*file, bytes) && platform::FlushToDisk(*file);
    written = file.Close() && written;
    if (!written) {
        platform::RemoveFile(temporaryPath);
        return false;
    }
    if (ChangedSince(path, old, lock)) {
        TRACE("%s changed since it was read: left as it is\n", path.c_str());
        platform::RemoveFile(temporaryPath);
        return false;
    }
    if (platform::PutInPlace(temporaryPath, path, replacing)) {
        return true;
    }
    // A replacement that failed part way may have taken the old file away all the same (Windows'
    // ReplaceFile does, given no name to keep it under, when it cannot then move the new one in).
    if (replacing && !platform::SizeOfRegularFile(path)) {
        KeepAside(path, temporaryPath);
    } else {
        platform::RemoveFile(temporaryPath);
    }
    return false;
}

// Whether ReplaceWhole could make its second file beside `path`: tried, and removed again.
bool CanReplace(const std::string& path) {
    if (!platform::MayAddFileBeside(path)) {
        return false;
    }
    std::string probePath;
    if (!CreateTemporaryBeside(path, probePath, true)) {
        return false;
    }
    platform::RemoveFile(probePath);
    return true;
}

// A replacement is a new file under the old name, which parts a file with several names (hard
// links) from its other names. Where the backend rewrites in place, such a file goes that way
// instead; where it cannot, the replacement still saves the change.
bool ReplacesFirst(const FileInfo& info) {
    return info.links <= 1 || !platform::RewritesInPlace();
}

} // namespace

LoadedFile LoadFile(const std::string& path, std::size_t sizeLimit) {
    platform::NotOpened why{};
    LoadedFile file = LoadUnder(path, sizeLimit, nullptr, why);
    if (why != platform::NotOpened::rewritePending) {
        return file;
    }
    // A writer died part way: its rewrite is finished under the lock, which no live writer holds
    // then. A reader keeps no lock past its read.
    const std::shared_ptr<platform::FileLock> lock = LockForWriting(path);
    if (!lock) {
        return file;
    }
    return LoadUnder(path, sizeLimit, lock, why);
}

LoadedFile LoadFileToRewrite(const std::string& path, std::size_t sizeLimit) {
    const std::shared_ptr<platform::FileLock> lock = LockForWriting(path);
    if (!lock) {
        LoadedFile busy;
        busy.state = FileState::busy;
        return busy;
    }
    platform::NotOpened why{};
    LoadedFile file = LoadUnder(path, sizeLimit, lock, why);
    file.lock = lock;
    return file;
}

std::optional<std::string> FollowLinks(std::string path) {
    return platform::ResolveLinks(std::move(path));
}

bool NameLeadsTo(const std::string& path, const LoadedFile& file) {
    return file.state != FileState::loaded || platform::NameLeadsTo(path, file.info);
}

bool IsWritable(const std::string& path, const FileInfo& info) {
    return !info.readOnly && platform::MayWrite(path);
}

bool CanSaveFile(const std::string& path, const LoadedFile& old) {
    if (old.state == FileState::missing) {
        return CanReplace(path);
    }
    if (old.state != FileState::loaded || !platform::CanOpenToWrite(path)) {
        return false;
    }
    return (ReplacesFirst(old.info) && CanReplace(path)) || platform::CanRewriteInPlace();
}

std::optional<std::uint64_t> SizeOfFile(const std::string& path) {
    return platform::SizeOfRegularFile(path);
}

std::vector<KeptAsideSave> SavesKeptAside() {
    const std::scoped_lock lock(keptAsideMutex);
    return keptAside;
}

namespace {

// `cause` is set where the save was given up for a cause of ours rather than the system's.
bool Save(const std::string& path, const LoadedFile& old, std::string_view bytes,
          std::optional<SaveFailure>& cause) {
    if (old.state != FileState::missing && old.state != FileState::loaded) {
        return false;
    }
    if (old.state == FileState::loaded && bytes == old.bytes) {
        return true;
    }
    const std::shared_ptr<platform::FileLock> lock = old.lock ? old.lock : LockForWriting(path);
    if (!lock) {
        cause = SaveFailure::locked;
        return false;
    }
    // Whatever stops the replacement (no room for a second file, an owner we cannot give it, a
    // full disk), the file itself may still take the change.
    const bool saved = old.state == FileState::missing
                           ? ReplaceWhole(path, bytes, old, lock)
                           : (ReplacesFirst(old.info) && ReplaceWhole(path, bytes, old, lock)) ||
                                 platform::RewriteInPlace(path, old.bytes, bytes, old.info);
    if (!saved && ChangedSince(path, old, lock)) {
        cause = SaveFailure::changed;
    }
    return saved;
}

// What the system answered the last write that failed; one refused for a cause of our own (no
// record could be kept) left no answer and counts as refused.
SaveFailure FailureOfLastWrite() {
    switch (platform::LastFailure()) {
    case platform::FileFailure::noSpace:
        return SaveFailure::diskFull;
    case platform::FileFailure::tooLarge:
        return SaveFailure::fileTooLarge;
    case platform::FileFailure::other:
        break;
    }
    return SaveFailure::refused;
}

} // namespace

bool SaveFile(const std::string& path, const LoadedFile& old, std::string_view bytes,
              SaveFailure* failure) {
    platform::ForgetFailure();
    std::optional<SaveFailure> cause;
    if (Save(path, old, bytes, cause)) {
        return true;
    }
    if (failure != nullptr) {
        *failure = cause.value_or(FailureOfLastWrite());
    }
    return false;
}
