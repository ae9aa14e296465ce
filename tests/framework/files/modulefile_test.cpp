// The program's own path as GetModuleFileName gives it, into buffers of every size that matters.
#include "framework/files/modulefile.h"
#include "framework/files/pathname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The running program's full path as the system tells it to others than us: the C run-time's
// record of it on Windows, the process's link to its executable elsewhere.
std::string ProgramPathOfTheSystem() {
#ifdef _WIN32
    if (_wpgmptr != nullptr) {
        const std::u8string path = fs::path(_wpgmptr).u8string();
        return std::string(path.begin(), path.end());
    }
    return _pgmptr;
#else
    return fs::read_symlink("/proc/self/exe").string();
#endif
}

TEST(ModuleFileName, NamesTheRunningProgram) {
    char path[32 * 1024] = "";
    const DWORD length = GetModuleFileName(nullptr, path, sizeof path);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::string(path).size(), length);
    EXPECT_EQ(path, ProgramPathOfTheSystem());
    const fs::path program(path);
    EXPECT_TRUE(program.is_absolute()) << path;
    EXPECT_TRUE(fs::is_regular_file(program)) << path;
    EXPECT_EQ(std::string(FileNameOfPath(path)), program.filename().string()) << path;
    EXPECT_TRUE(program.filename().string().starts_with("quorvel_")) << path;
}

// A buffer too small for the path takes as much as fits, terminated, and the answer is its
// size; no buffer, no room or another module than the program gives 0 and leaves it alone.
TEST(ModuleFileName, CutsToTheBufferAndFailsWithoutOne) {
    const std::string expected = ProgramPathOfTheSystem();
    const DWORD length = static_cast<DWORD>(expected.size());
    struct Case {
        const char* what;
        DWORD size;
        DWORD answer;
        std::string text; // what the buffer holds afterwards
    };
    const Case cases[] = {
        {"room to spare", length + 100, length, expected},
        {"room for the terminator", length + 1, length, expected},
        {"one short", length, length, expected.substr(0, length - 1)},
        {"six bytes", 6, 6, expected.substr(0, 5)},
        {"one byte", 1, 1, ""},
        {"no room", 0, 0, "untouched"},
    };
    for (const Case& c : cases) {
        std::vector<char> buffer(std::max<std::size_t>(c.size, sizeof "untouched"), '*');
        std::copy_n("untouched", sizeof "untouched", buffer.begin());
        EXPECT_EQ(GetModuleFileName(nullptr, buffer.data(), c.size), c.answer) << c.what;
        EXPECT_EQ(std::string(buffer.data()), c.text) << c.what;
    }

    char untouched[] = "untouched";
    EXPECT_EQ(GetModuleFileName(nullptr, nullptr, 10), 0u);
    auto* otherModule = reinterpret_cast<HMODULE>(untouched);
    EXPECT_EQ(GetModuleFileName(otherModule, untouched, sizeof untouched), 0u);
    EXPECT_STREQ(untouched, "untouched");
}

} // namespace
