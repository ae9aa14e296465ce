// Files read through CFile and the program's own path, as the platform gives them.
#include "framework/files/file.h"
#include "framework/files/modulefile.h"
#include "framework/files/pathname.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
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

TEST(File, AMissingFileFailsWithTheSystemsReason) {
    TemporaryFolder folder;
    CFile file;
    CFileException error(0);
    EXPECT_FALSE(
        file.Open((folder.Path() / "missing.gif").string().c_str(), CFile::modeRead, &error));
    EXPECT_NE(error.m_lOsError, 0);
}

// The full path of the running test program: a file that exists, with the program's name.
TEST(ModuleFileName, NamesTheRunningProgram) {
    char path[4096] = "";
    const DWORD length = GetModuleFileName(nullptr, path, sizeof path);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::string(path).size(), length);
    const std::filesystem::path program(path);
    EXPECT_TRUE(program.is_absolute()) << path;
    EXPECT_TRUE(std::filesystem::is_regular_file(program)) << path;
    EXPECT_EQ(std::string(FileNameOfPath(path)), program.filename().string()) << path;
    EXPECT_TRUE(program.filename().string().starts_with("quorvel_")) << path;
}

} // namespace
