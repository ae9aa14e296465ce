// The records that pass between the layer's core and its backends (see each subsystem's
// backend.h). They carry names of their own: a backend source includes its platform's headers
// beside a contract, and the Windows headers give RECT, POINT and SIZE other definitions. The
// layer's own RECT, POINT and SIZE (wintypes.h) are these same records.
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

} // namespace platform
