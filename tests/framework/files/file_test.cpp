// Files read through CFile, as the platform gives them.
#include "framework/files/file.h"
#include "framework/files/modulefile.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using testsupport::TemporaryFolder;
using testsupport::WriteBytes;

std::string ReadThroughCFile(const std::filesystem::path& path) {
    CFile file;
    if (!file.Open(path.string().c_str(), CFile::modeRead | CFile::shareDenyWrite)) {
        ADD_FAILURE() << "cannot open " << path;
        return {};
    }
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    return bytes;
}

// Every byte value comes back as it was written: a text mode would turn CR LF into LF and end the
// file at its first 0x1A (the end-of-file mark of old text files).
TEST(File, ReadsEveryByteAsItIs) {
    TemporaryFolder folder;
    std::string every;
    for (int value = 0; value < 256; ++value) {
        every.push_back(static_cast<char>(value));
    }
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"CR LF", "GIF89a\r\n\r\nline\r\n"},
        {"0x1A first", std::string("\x1A"
                                   "after",
                                   6)},
        {"0x1A between CR LF", std::string("a\r\n\x1A\r\nb\r", 8)},
        {"lone CR and LF", "\r\n\n\r\r"},
        {"every byte value, twice", every + every},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = folder.Path() / "bytes.gif";
        WriteBytes(path, c.bytes);
        EXPECT_EQ(ReadThroughCFile(path), c.bytes) << c.what;
    }
}

// The program's own file, open while it runs: its first bytes are the mark of an executable.
TEST(File, ReadsTheRunningProgram) {
    char program[32 * 1024] = "";
    ASSERT_GT(GetModuleFileName(nullptr, program, sizeof program), 0u);
    CFile file;
    ASSERT_TRUE(file.Open(program, CFile::modeRead | CFile::shareDenyWrite)) << program;
    EXPECT_GT(file.GetLength(), 4u);
    std::string magic(4, '\0');
    EXPECT_EQ(file.Read(magic.data(), 4), 4u);
#ifdef _WIN32
    EXPECT_EQ(magic.substr(0, 2), "MZ");
#else
    EXPECT_EQ(magic, "\x7F"
                     "ELF");
#endif
}

// What cannot be read fails with the system's reason: at Open where the system refuses to open
// it, or at the first Read, which throws it.
TEST(File, WhatCannotBeReadFailsWithTheSystemsReason) {
    TemporaryFolder folder;
    enum class FailsAt { open, read };
    struct Case {
        const char* what;
        std::optional<std::filesystem::path> path; // none: no name at all
        FailsAt failsAt;
        int reason; // 0: any error number but 0
    };
    const Case cases[] = {
        {"a missing file", folder.Path() / "missing.gif", FailsAt::open, 0},
        {"a file in a missing folder", folder.Path() / "nonexistent" / "file", FailsAt::open, 0},
        {"no name", std::nullopt, FailsAt::open, ENOENT},
    // A folder opens as a file on POSIX systems, and only reading it fails; Windows' C run-time
    // opens no folder.
#ifdef _WIN32
        {"a folder", folder.Path(), FailsAt::open, 0},
#else
        {"a folder", folder.Path(), FailsAt::read, 0},
#endif
    };
    for (const Case& c : cases) {
        const std::string name = c.path ? c.path->string() : std::string();
        CFile file;
        CFileException error(0);
        const BOOL opened = file.Open(c.path ? name.c_str() : nullptr, CFile::modeRead, &error);
        if (c.failsAt == FailsAt::open) {
            EXPECT_FALSE(opened) << c.what;
            EXPECT_NE(error.m_lOsError, 0) << c.what;
            if (c.reason != 0) {
                EXPECT_EQ(error.m_lOsError, c.reason) << c.what;
            }
            continue;
        }
        ASSERT_TRUE(opened) << c.what;
        char byte = 0;
        try {
            file.Read(&byte, 1);
            ADD_FAILURE() << c.what << ": the read did not throw";
        } catch (CFileException* exception) {
            EXPECT_NE(exception->m_lOsError, 0) << c.what;
            exception->Delete();
        }
    }
}

} // namespace
