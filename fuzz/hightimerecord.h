// A time value straight from a 12-byte archive record: any status and any count, as a stored
// file may hold them, which the constructors alone would never give.
#pragma once

#include "framework/base/archive.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

inline constexpr std::size_t highTimeRecordSize = 12;

// Reads a value of type `Value` from the first 12 bytes of `record` (shorter input: zeros).
template <typename Value> Value ValueFromRecord(const std::uint8_t* record, std::size_t size) {
    std::string bytes(highTimeRecordSize, '\0');
    bytes.replace(0, size < highTimeRecordSize ? size : highTimeRecordSize,
                  reinterpret_cast<const char*>(record),
                  size < highTimeRecordSize ? size : highTimeRecordSize);
    std::stringstream stream(bytes);
    CArchive archive(stream, CArchive::load);
    Value value;
    archive >> value;
    return value;
}
