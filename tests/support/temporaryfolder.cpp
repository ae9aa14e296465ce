/*
 * Makes a freshly named folder under the system temporary folder that only its owner can reach,
 * and removes it with everything inside when the object goes away. Removal first gives the owner
 * full rights on the folder and each real subfolder, then deletes the tree, ignoring every error.
 * The free helpers read and write whole files as raw bytes, list a folder's names in sorted order,
 * and count visible regular files anywhere below a folder.
 */
#include "tests/support/temporaryfolder.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

TemporaryFolder::TemporaryFolder() {
    // A name no one else uses: create_directory makes a folder only where there was none.
    std::random_device seed;
    std::mt19937_64 random(seed());
    // Up to 100 random names are tried; if every one already exists, the constructor throws.
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() / ("quorvel_test." + std::to_string(random()));
        if (fs::create_directory(candidate)) {
            // Replace sets the rights to exactly owner read, write and execute.
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace);
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
    // Without write permission nothing inside could be removed.
    std::error_code ignored;
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(m_path, ignored)) {
        // Symlinks are skipped so that nothing outside the folder has its rights changed.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(m_path, ignored);
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened gives an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    // An existing file is truncated first.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t VisibleFilesUnder(const fs::path& folder) {
    std::size_t count = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // The bool adds 0 or 1.
        count += entry.is_regular_file() && !entry.path().filename().string().starts_with(".");
    }
    return count;
}

} // namespace testsupport
