// The records that pass between the layer's core and its backends (see each subsystem's
// backend.h). They carry names of their own: a backend source includes its platform's headers
// beside a contract, and the Windows headers give RECT, POINT, SIZE, LOGFONT and WINDOWPLACEMENT
// other definitions. The layer's records of those names are these same records, with the
// platform's documented layouts.
#pragma once

#include <cstdint>
#include <memory>

namespace platform {

struct Point {
    std::int32_t x;
    std::int32_t y;
};

struct Size {
    std::int32_t cx;
    std::int32_t cy;
};

struct Rect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

inline constexpr int faceNameSize = 32;

// A logical font's description (LOGFONT).
struct LogFont {
    // Negative: the height of the characters in pixels; positive: that of the character cell;
    // 0: the layer's default size.
    std::int32_t lfHeight;
    std::int32_t lfWidth;
    std::int32_t lfEscapement;
    std::int32_t lfOrientation;
    std::int32_t lfWeight;
    std::uint8_t lfItalic;
    std::uint8_t lfUnderline;
    std::uint8_t lfStrikeOut;
    std::uint8_t lfCharSet;
    std::uint8_t lfOutPrecision;
    std::uint8_t lfClipPrecision;
    std::uint8_t lfQuality;
    std::uint8_t lfPitchAndFamily;
    char lfFaceName[faceNameSize];
};
static_assert(sizeof(LogFont) == 60);

// A top-level window's placement (WINDOWPLACEMENT): its show state, placement flags and the
// rectangle of its normal state.
struct WindowPlacement {
    std::uint32_t length;
    std::uint32_t flags;
    std::uint32_t showCmd;
    Point ptMinPosition;
    Point ptMaxPosition;
    Rect rcNormalPosition;
};
static_assert(sizeof(WindowPlacement) == 44);

// What a backend keeps of a file it read for writing it again: which file it is and, where the
// system has them, the owner and permissions a replacement takes over. Each backend defines it
// for itself, or keeps none.
struct FileRecord;

// A file as the system told it when it was read, as far as the core's rules need it (see
// files/fileio.h, where it is FileInfo); the backend keeps the rest in `record`.
struct FileStatus {
    std::uint64_t size = 0;
    // How many names (hard links) the file has.
    std::uint64_t links = 0;
    // Grants writing to nobody: no write permission bit, or the read-only attribute.
    bool readOnly = false;
    std::shared_ptr<const FileRecord> record;
};

// One state of a file as the system tells it: a file written again, in place or under the same
// name, has another modification time or another identity, whatever its size.
struct FileVersion {
    std::uint64_t size = 0;
    // In nanoseconds, from the system's own epoch of file times.
    std::int64_t modified = 0;
    // The volume and the file's number on it; zero where the system has none.
    std::uint64_t volume = 0;
    std::uint64_t index = 0;

    bool operator==(const FileVersion&) const = default;
};

} // namespace platform
