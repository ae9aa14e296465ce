#include "framework/inifile.h"

#include "framework/mbcs.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---- Reading lines ----------------------------------------------------------------------------

// A stray CR (a line end of an old Mac editor, or CR CR LF) counts as white space, so that it
// never ends up inside a name or value.
bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// ASCII only: the bytes of other characters are compared as they are, whatever the encoding.
char AsciiLower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool SameName(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (AsciiLower(left[i]) != AsciiLower(right[i])) {
            return false;
        }
    }
    return true;
}

// One line as offsets into the file's bytes: [begin, contentEnd) is its text and
// [contentEnd, end) its line end: LF, CR LF, or nothing on a last line without one.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;
};

LineSpan LineAt(std::string_view bytes, std::size_t begin) {
    const std::size_t newline = bytes.find('\n', begin);
    if (newline == std::string_view::npos) {
        return {begin, bytes.size(), bytes.size()};
    }
    const bool crlf = newline > begin && bytes[newline - 1] == '\r';
    return {begin, crlf ? newline - 1 : newline, newline + 1};
}

// A file keeps the line end it already uses; a file without any gets LF.
std::string_view LineEndOf(std::string_view bytes) {
    const LineSpan first = LineAt(bytes, 0);
    if (first.contentEnd == first.end) {
        return "\n";
    }
    return first.end - first.contentEnd == 2 ? "\r\n" : "\n";
}

enum class LineKind { other, header, entry };

struct LineMeaning {
    LineKind kind = LineKind::other;
    std::string_view name; // trimmed section or key name
    // The trimmed value of an entry, as offsets into the line's text; both point just past the
    // blanks after "=" when the value is empty, so a new value goes where the old one was.
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

// What a line says. Anything that is not a header or a key=value line (comments, blank lines,
// garbage, binary data) means nothing. A line with a NUL byte means nothing either: no name or
// value could be handed back through a C string with it intact.
LineMeaning Interpret(std::string_view content) {
    const std::string_view text = Trim(content);
    if (text.empty() || text.front() == ';' || content.find('\0') != std::string_view::npos) {
        return {};
    }
    if (text.front() == '[') {
        // Whatever follows the "]" is ignored, as hand-written files sometimes carry a remark
        // there. "[]" is a header too: it ends the section before it but matches no name.
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) {
            return {};
        }
        return {LineKind::header, Trim(text.substr(1, close - 1))};
    }
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    const std::string_view name = Trim(content.substr(0, equals));
    if (name.empty()) {
        return {};
    }
    std::size_t valueBegin = equals + 1;
    while (valueBegin < content.size() && IsBlank(content[valueBegin])) {
        ++valueBegin;
    }
    std::size_t valueEnd = content.size();
    while (valueEnd > valueBegin && IsBlank(content[valueEnd - 1])) {
        --valueEnd;
    }
    return {LineKind::entry, name, valueBegin, valueEnd};
}

// Where a key is in the file, or where it would go.
struct KeyPlace {
    bool sectionFound = false;
    bool keyFound = false;
    // With keyFound: the key's value as offsets into the bytes.
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
    // With sectionFound: the section's last key line, or its header when it has no keys. A new
    // key goes right after it, so that comments and blank lines closing the section stay last.
    LineSpan lastLine;
};

// Only the first section of the name counts, and in it only the first key of the name.
KeyPlace Locate(std::string_view bytes, std::string_view section, std::string_view key) {
    KeyPlace place;
    for (std::size_t begin = 0; begin < bytes.size();) {
        const LineSpan line = LineAt(bytes, begin);
        begin = line.end;
        const LineMeaning meaning =
            Interpret(bytes.substr(line.begin, line.contentEnd - line.begin));
        if (meaning.kind == LineKind::header) {
            if (place.sectionFound) {
                break;
            }
            place.sectionFound = !meaning.name.empty() && SameName(meaning.name, section);
            if (place.sectionFound) {
                place.lastLine = line;
            }
        } else if (meaning.kind == LineKind::entry && place.sectionFound) {
            place.lastLine = line;
            if (SameName(meaning.name, key)) {
                place.keyFound = true;
                place.valueBegin = line.begin + meaning.valueBegin;
                place.valueEnd = line.begin + meaning.valueEnd;
                break;
            }
        }
    }
    return place;
}

// ---- Files ------------------------------------------------------------------------------------

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }

    // Whether the file was closed cleanly: a late write error shows up only here.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || close(fd) == 0;
    }

private:
    int m_fd;
};

enum class FileState { missing, loaded, unusable };

struct LoadedFile {
    FileState state = FileState::unusable;
    std::string bytes;
    struct stat info {};
};

// Reads the whole file, or tells why it cannot be used. Only regular files are read (a FIFO or
// device could block or never end), and never more than iniFileSizeLimit bytes, even while
// the file grows under us.
LoadedFile LoadFile(const std::string& path) {
    LoadedFile file;
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.IsOpen()) {
        file.state = errno == ENOENT ? FileState::missing : FileState::unusable;
        return file;
    }
    if (fstat(fd.Get(), &file.info) != 0 || !S_ISREG(file.info.st_mode) ||
        file.info.st_size > static_cast<off_t>(iniFileSizeLimit)) {
        return file;
    }
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t count = read(fd.Get(), chunk, sizeof chunk);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return file;
        }
        file.bytes.append(chunk, static_cast<std::size_t>(count));
        if (file.bytes.size() > iniFileSizeLimit) {
            file.bytes.clear();
            return file;
        }
    }
    file.state = FileState::loaded;
    return file;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path finally names, so that a link to a settings file stays a link and the file
// behind it is the one replaced. A missing file is named as it is (a write creates it there);
// a chain of links longer than the system's own limit is given up.
std::optional<std::string> FollowLinks(std::string path) {
    constexpr int maxLinkHops = 40;
    for (int hop = 0; hop <= maxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    return std::nullopt;
}

// Read-only as the platform's read-only attribute is: a file or folder that grants writing to
// nobody is not written, not even by a process whose privileges would let it.
bool IsWritable(const std::string& path, const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// A new file beside `path` under a name no one else uses, hidden so that a user looking into the
// folder in the meantime is not puzzled by it. O_EXCL never opens what is already there, a link
// planted under the name included.
FileDescriptor CreateTemporaryBeside(const std::string& path, std::string& temporaryPath) {
    static std::atomic<unsigned> serial{0};
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temporaryPath = FolderOf(path) + "/." + NameOf(path) + "." + std::to_string(getpid()) +
                        "-" + std::to_string(serial++) + ".tmp";
        const int fd =
            open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return FileDescriptor(fd);
        }
    }
    return FileDescriptor(-1);
}

// The replacement keeps the owner and permissions of the file it replaces; one that could not
// be handed back to its owner is not put in place.
bool TakeOverOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (fstat(fd, &now) != 0) {
        return false;
    }
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        fchown(fd, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    return fchmod(fd, old.st_mode & 07777) == 0;
}

// Makes the rename itself survive a crash. Past the rename the new file is in place either way,
// so a failure here changes nothing for the caller.
void SyncFolder(const std::string& folder) {
    FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen()) {
        fsync(fd.Get());
    }
}

// Puts `bytes` in place of the file at `path` all at once: readers see the old file or the new
// one, never a part, whatever happens in between (a crash, a full disk).
bool ReplaceFile(const std::string& path, std::string_view bytes, const struct stat* old) {
    const std::string folder = FolderOf(path);
    struct stat folderInfo {};
    if (stat(folder.c_str(), &folderInfo) != 0 || !IsWritable(folder, folderInfo)) {
        return false;
    }
    std::string temporaryPath;
    FileDescriptor fd = CreateTemporaryBeside(path, temporaryPath);
    if (!fd.IsOpen()) {
        return false;
    }
    bool written = (old == nullptr || TakeOverOwnerAndMode(fd.Get(), *old)) &&
                   WriteAll(fd.Get(), bytes) && fsync(fd.Get()) == 0;
    written = fd.Close() && written;
    if (!written || rename(temporaryPath.c_str(), path.c_str()) != 0) {
        unlink(temporaryPath.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool HasLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsTrimmed(std::string_view text) {
    return Trim(text).size() == text.size();
}

} // namespace

std::optional<std::string_view> CIniDocument::Find(std::string_view section,
                                                   std::string_view key) const& {
    const KeyPlace place = Locate(m_bytes, section, key);
    if (!place.keyFound) {
        return std::nullopt;
    }
    return std::string_view(m_bytes).substr(place.valueBegin, place.valueEnd - place.valueBegin);
}

bool CIniDocument::IsStorable(std::string_view section, std::string_view key,
                              std::string_view value) {
    const bool sectionOk = !section.empty() && IsTrimmed(section) && !HasLineBreakOrNul(section) &&
                           section.find(']') == std::string_view::npos;
    const bool keyOk = !key.empty() && IsTrimmed(key) && !HasLineBreakOrNul(key) &&
                       key.find('=') == std::string_view::npos && key.front() != ';' &&
                       key.front() != '[';
    const bool valueOk = IsTrimmed(value) && !HasLineBreakOrNul(value);
    return sectionOk && keyOk && valueOk;
}

bool CIniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (!IsStorable(section, key, value)) {
        return false;
    }
    const KeyPlace place = Locate(m_bytes, section, key);
    if (place.keyFound) {
        m_bytes.replace(place.valueBegin, place.valueEnd - place.valueBegin, value);
        return true;
    }
    const std::string_view lineEnd = LineEndOf(m_bytes);
    const std::size_t at = place.sectionFound ? place.lastLine.end : m_bytes.size();
    std::string addition;
    // The line we add after may be the last one and lack a line end of its own.
    if (at > 0 && m_bytes[at - 1] != '\n') {
        addition += lineEnd;
    }
    if (!place.sectionFound) {
        addition.append("[").append(section).append("]").append(lineEnd);
    }
    addition.append(key).append("=").append(value).append(lineEnd);
    m_bytes.insert(at, addition);
    return true;
}

std::optional<std::string> ReadIniValue(const std::string& path, std::string_view section,
                                        std::string_view key) {
    LoadedFile file = LoadFile(path);
    if (file.state != FileState::loaded) {
        return std::nullopt;
    }
    const CIniDocument document(std::move(file.bytes));
    const std::optional<std::string_view> value = document.Find(section, key);
    if (!value) {
        return std::nullopt;
    }
    return std::string(CutWithoutSplitting(*value, profileStringMaxLength));
}

bool WriteIniValue(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) {
    const std::optional<std::string> target = FollowLinks(path);
    if (!target) {
        return false;
    }
    LoadedFile file = LoadFile(*target);
    const bool exists = file.state == FileState::loaded;
    if (file.state == FileState::unusable || (exists && !IsWritable(*target, file.info))) {
        return false;
    }
    CIniDocument document(std::move(file.bytes));
    // A file we would refuse to read back is not written either.
    if (!document.Set(section, key, value) || document.Bytes().size() > iniFileSizeLimit) {
        return false;
    }
    return ReplaceFile(*target, document.Bytes(), exists ? &file.info : nullptr);
}

int ParseProfileInt(std::string_view text, int defaultValue) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would take a second sign; only digits may follow ours.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return defaultValue;
    }
    std::int64_t magnitude = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, magnitude);
    if (error != std::errc{} || stop != end) {
        return defaultValue;
    }
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number < INT32_MIN || number > INT32_MAX) {
        return defaultValue;
    }
    return static_cast<int>(number);
}
