// A save of settings that fails is noted with its cause, judged from what the system answered
// the writes, for the program to tell the user at its end; the old file stays.
#include "framework/files/failedsaves.h"
#include "framework/files/inifile.h"
#include "tests/support/smallfilesystem.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

bool Noted(const fs::path& file, SaveFailure reason) {
    const std::vector<FailedSave> failed = FailedSaves();
    return std::any_of(failed.begin(), failed.end(), [&](const FailedSave& save) {
        return save.path == file.string() && save.reason == reason;
    });
}

// A settings file of whole pages, so that growing by a byte takes a page more.
std::string WholePages(std::size_t size) {
    const std::string head = "[Options]\nSeconds=600\n[Padding]\np=";
    return head + std::string(size - head.size() - 1, 'p') + "\n";
}

TEST(FailedSaves, AFullDiskIsNotedAsSuch) {
    TemporaryFolder folder;
    const fs::path disk = folder.Path() / "disk";
    SmallFileSystem fileSystem(disk, "256k");
    if (!fileSystem.IsMounted()) {
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    }
    const fs::path file = disk / "Quorvel.ini";
    const std::string original = WholePages(40960);
    WriteBytes(file, original);
    FillUp(disk / "filler");

    EXPECT_FALSE(WriteIniValue(file, "Window", "position", "0,5,120,80,230,210"));

    EXPECT_TRUE(Noted(file, SaveFailure::diskFull));
    EXPECT_EQ(ReadBytes(file), original);
}

TEST(FailedSaves, ASaveThatWouldCrossTheSizeLimitIsNotedAsSuch) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    const std::string original = WholePages(iniFileSizeLimit - 2);
    WriteBytes(file, original);

    EXPECT_FALSE(WriteIniValue(file, "Options", "Seconds", "600000"));

    EXPECT_TRUE(Noted(file, SaveFailure::sizeLimit));
    EXPECT_FALSE(Noted(file, SaveFailure::diskFull));
    EXPECT_EQ(fs::file_size(file), original.size());
    // Within the limit, the same file takes a change.
    EXPECT_TRUE(WriteIniValue(file, "Options", "Seconds", "6"));
}

} // namespace
