// The small POSIX steps that the backend's file writes are made of: an owned descriptor, whole
// reads and writes at an offset, and syncing a folder so that a rename survives a crash.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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
    bool Close();

private:
    int m_fd;
};

std::string FolderOf(const std::string& path);

// Everything from the descriptor's position to the end, or nothing when reading fails or the
// file holds more than `limit` bytes (it may grow while we read).
std::optional<std::string> ReadWhole(int fd, std::size_t limit);

// Write all of `bytes` (at `offset`, or where the last write ended), retrying short writes;
// false on any error (a full disk among them).
bool WriteAll(int fd, std::string_view bytes);
bool WriteAllAt(int fd, std::string_view bytes, std::size_t offset);

// Makes a rename in the folder survive a crash. Past the rename the new file is in place either
// way, so a failure here changes nothing for the caller.
void SyncFolder(const std::string& folder);
