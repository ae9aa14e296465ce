/*
 * Mounts a size-limited tmpfs over a folder while the object lives, and writes one file until the
 * file system holding it has no room left.
 */
#include "tests/support/smallfilesystem.h"

#include <fstream>
#include <string>

#include <sys/mount.h>

namespace testsupport {

SmallFileSystem::SmallFileSystem(const std::filesystem::path& folder, const char* size)
    : m_folder(folder) {
    // create_directory leaves a folder that already exists as it is and returns false, so the
    // mount is still tried.
    std::filesystem::create_directory(folder);
    // Without root the mount fails, m_mounted stays false, and the destructor then has nothing to
    // undo.
    m_mounted = mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                      (std::string("size=") + size).c_str()) == 0;
}

SmallFileSystem::~SmallFileSystem() {
    if (m_mounted) {
        // MNT_DETACH takes the mount away even while files on it are still open.
        umount2(m_folder.c_str(), MNT_DETACH);
    }
}

void FillUp(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    const std::string block(4096, 'x');
    // The loop ends at the first write that sets the stream's failbit, which is the first one the
    // full file system refuses.
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
}

} // namespace testsupport
