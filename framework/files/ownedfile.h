// The files the core holds open through its backend (files/backend.h), and the one way the layer
// names a file it writes aside before putting it in place: the core's replacements use it, and so
// may a backend for files of its own.
#pragma once

#include "framework/files/backend.h"

#include <string>
#include <utility>

// A file the backend opened; closed when it goes.
class OwnedFile {
public:
    OwnedFile() = default;
    explicit OwnedFile(platform::OpenedFile* file) : m_file(file) {}
    OwnedFile(OwnedFile&& other) noexcept : m_file(std::exchange(other.m_file, nullptr)) {}
    OwnedFile(const OwnedFile&) = delete;
    OwnedFile& operator=(const OwnedFile&) = delete;
    ~OwnedFile() { Close(); }

    explicit operator bool() const { return m_file != nullptr; }
    platform::OpenedFile& operator*() const { return *m_file; }

    // Whether the file was closed cleanly: a late write error shows up only here.
    bool Close() {
        return m_file == nullptr || platform::CloseFile(std::exchange(m_file, nullptr));
    }

private:
    platform::OpenedFile* m_file = nullptr;
};

// A new file beside `path` under a name no one else uses, its path in `temporaryPath`; an empty
// OwnedFile when none can be made. The name starts with a dot, hidden where the system hides such
// names, so that a user looking into the folder in the meantime is not puzzled by it. With
// `privateToOwner` only its owner may open it (see platform::CreateNewFile); else it has the
// rights the system gives any new file.
OwnedFile CreateTemporaryBeside(const std::string& path, std::string& temporaryPath,
                                bool privateToOwner = false);

// Removes the files written aside for `path` (named as CreateTemporaryBeside names them) that a
// writer left when it died (a kill, a power cut) part way through a save or a probe.
void RemoveLeftoversBeside(const std::string& path);
