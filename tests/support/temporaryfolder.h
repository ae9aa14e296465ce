// Files for tests: a temporary folder and whole-file reads and writes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with all it holds, also when a
// test took write permission away inside it.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
// The names in a folder, sorted: to see that nothing was left behind.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);
// The regular files anywhere under a folder, hidden ones (a name that starts with ".") left out.
std::size_t VisibleFilesUnder(const std::filesystem::path& folder);

} // namespace testsupport
