// A small file system of its own, to see what a full disk does to a write. Mounting takes root;
// without it IsMounted() tells the test to skip.
#pragma once

#include <filesystem>

namespace testsupport {

// A tmpfs of `size` (as mount takes it, "256k") mounted over a new empty folder while it lives.
class SmallFileSystem {
public:
    SmallFileSystem(const std::filesystem::path& folder, const char* size);
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    ~SmallFileSystem();

    bool IsMounted() const { return m_mounted; }

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
};

// Fills the file system that holds `file` to the last byte.
void FillUp(const std::filesystem::path& file);

} // namespace testsupport
