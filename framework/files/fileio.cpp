#include "framework/files/fileio.h"

#include "framework/base/trace.h"
#include "framework/files/backend.h"
#include "framework/files/ownedfile.h"

#include <algorithm>
#include <mutex>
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

// Puts `bytes` in place of the file at `path` (`old`, or none) all at once: readers see the old
// file or the new one, never a part, whatever happens in between (a crash, a full disk). That
// takes a folder that can hold a second file for a moment, and, for a file that exists, whatever
// the backend must hand over to the new file.
bool ReplaceWhole(const std::string& path, std::string_view bytes, const FileInfo* old) {
    if (!platform::MayAddFileBeside(path)) {
        return false;
    }
    std::string temporaryPath;
    // A new file gets the rights of any new file; a replacement stays private until it has the
    // old file's.
    OwnedFile file = CreateTemporaryBeside(path, temporaryPath, old != nullptr);
    if (!file) {
        return false;
    }
    bool written = (old == nullptr || platform::TakeOverOwnership(*file, *old)) &&
                   platform::WriteAll(*file, bytes) && platform::FlushToDisk(*file);
    written = file.Close() && written;
    if (!written) {
        platform::RemoveFile(temporaryPath);
        return false;
    }
    if (platform::PutInPlace(temporaryPath, path, old != nullptr)) {
        return true;
    }
    // A replacement that failed part way may have taken the old file away all the same (Windows'
    // ReplaceFile does, given no name to keep it under, when it cannot then move the new one in).
    if (old != nullptr && !platform::SizeOfRegularFile(path)) {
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
    LoadedFile file;
    bool missing = false;
    OwnedFile opened(platform::OpenRegularFile(path, missing));
    if (!opened) {
        file.state = missing ? FileState::missing : FileState::unusable;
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

bool Save(const std::string& path, const LoadedFile& old, std::string_view bytes) {
    if (old.state == FileState::missing) {
        return ReplaceWhole(path, bytes, nullptr);
    }
    if (old.state != FileState::loaded) {
        return false;
    }
    if (bytes == old.bytes) {
        return true;
    }
    // Whatever stops the replacement (no room for a second file, an owner we cannot give it, a
    // full disk), the file itself may still take the change.
    return (ReplacesFirst(old.info) && ReplaceWhole(path, bytes, &old.info)) ||
           platform::RewriteInPlace(path, old.bytes, bytes, old.info);
}

// What the system answered the last write that failed; one refused for a cause of our own (the
// file changed meanwhile, no record could be kept) left no answer and counts as refused.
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
    if (Save(path, old, bytes)) {
        return true;
    }
    if (failure != nullptr) {
        *failure = FailureOfLastWrite();
    }
    return false;
}
