// The system's side of CFile: a descriptor of the C run-time, read as it is, in binary. Each
// backend gives these; the file itself (framework/file.cpp) is the same everywhere.
#pragma once

#include <cstdint>

// A descriptor for reading `path`, or -1 with the system's error number in `error`. With
// `denyWrite`, others may not write to the file while it is open.
int OpenForReading(const char* path, bool denyWrite, int& error);

// Reads up to `count` bytes: how many, 0 at the end of the file, or -1 with the system's error
// number in `error`. An interrupted read is tried again.
long ReadSome(int descriptor, void* buffer, unsigned count, int& error);

// The file's length; 0 when the system does not tell it.
std::uint64_t LengthOf(int descriptor);

void CloseDescriptor(int descriptor);
