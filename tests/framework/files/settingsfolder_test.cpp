// Making the folders of a settings file, from the top down, where the platform lets us.
#include "framework/files/settingsfolder.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::TemporaryFolder;
using testsupport::WriteBytes;

// Every folder that is missing on the way is made; what stands in the way of the last one makes
// the call fail. The temporary folder's own parts (on Windows, its drive among them) exist or
// cannot be made, and neither stops the rest.
TEST(MakeFolders, MakesEachMissingFolderAndTellsWhetherTheLastExists) {
    TemporaryFolder folder;
    WriteBytes(folder.Path() / "file", "not a folder");
    const std::string top = folder.Path().string();
    struct Case {
        const char* what;
        std::string path;
        bool made;
    };
    const Case cases[] = {
        {"three new levels", top + "/new/er/est", true},
        {"the same again", top + "/new/er/est", true},
        {"one more below folders made before", top + "/new/er/est/four", true},
        {"a separator at the end", top + "/ended/", true},
        {"a file in the way", top + "/file/below", false},
        {"a file of that name", top + "/file", true},
        {"no path", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeFolders(c.path), c.made) << c.what;
        EXPECT_EQ(PathExists(c.path), c.made) << c.what;
    }
    EXPECT_TRUE(fs::is_directory(folder.Path() / "new" / "er" / "est" / "four"));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "ended"));
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "file"));
#ifndef _WIN32
    // Private to the user, as configuration folders are.
    for (const fs::path& made : {folder.Path() / "new", folder.Path() / "new" / "er" / "est"}) {
        EXPECT_EQ(fs::status(made).permissions() & (fs::perms::group_all | fs::perms::others_all),
                  fs::perms::none)
            << made;
    }
#endif
}

} // namespace
