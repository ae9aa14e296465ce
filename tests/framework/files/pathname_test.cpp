/*
 * Checks the path-splitting helpers three ways: FileNameOfPath against the file name that
 * std::filesystem gives, LastPathSeparator's position for each platform, and which characters
 * IsPathSeparator accepts. The separator test asks IsPathSeparator which answers to expect, so it
 * relies on that function being right.
 */
#include "framework/files/pathname.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The platform's own path type tells a file name from its folder: what we split must agree.
TEST(PathName, TheFileNameIsThePlatformsOwn) {
    // The list includes a trailing separator, an empty path and a bare root, where the platform's
    // file name is empty.
    for (const char* path :
         {"quorvel.exe", "/usr/bin/quorvel", "C:\\Program Files\\Quorvel\\quorvel.exe",
          "Z:\\home\\user\\names.exe", "C:/mixed\\separators/quorvel.exe", "folder/", "back\\slash",
          "", "/"}) {
        EXPECT_EQ(std::string(FileNameOfPath(path)),
                  std::filesystem::path(path).filename().string())
            << path;
    }
}

TEST(PathName, TheLastSeparatorIsFoundOrNone) {
    const struct {
        const char* path;
        std::size_t slash;     // where "/" alone separates
        std::size_t backslash; // where "\" separates as well
    } cases[] = {
        {"", std::string::npos, std::string::npos},
        {"name", std::string::npos, std::string::npos},
        {"/name", 0, 0},
        {"a/b\\c", 1, 3},
        {"a\\b/c", 3, 3},
        {"C:\\Quorvel\\quorvel.exe", std::string::npos, 10},
    };
    // On Windows "a/b\c" expects 3, elsewhere 1.
    const bool backslashSeparates = IsPathSeparator('\\');
    for (const auto& c : cases) {
        EXPECT_EQ(LastPathSeparator(c.path), backslashSeparates ? c.backslash : c.slash) << c.path;
    }
}

TEST(PathName, WindowsTakesBothSeparatorsAndPosixOnlyTheSlash) {
    EXPECT_TRUE(IsPathSeparator('/'));
#ifdef _WIN32
    EXPECT_TRUE(IsPathSeparator('\\'));
#else
    EXPECT_FALSE(IsPathSeparator('\\'));
#endif
    // The colon after a drive letter is never a separator.
    EXPECT_FALSE(IsPathSeparator(':'));
}

} // namespace
