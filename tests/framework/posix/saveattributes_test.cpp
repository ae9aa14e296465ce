// A settings file replaced by a new one keeps what the system's own tools show of its rights and
// attributes: its ACL (getfacl) and extended attributes (getfattr), exactly, the owning group's
// entry not widened to the ACL's mask.
#include "framework/files/inifile.h"
#include "tests/support/shellcommand.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

// The ACL and every extended attribute of `file`, as the system's tools print them.
std::string RightsAndAttributes(const fs::path& file) {
    const std::string quoted = ShellQuoted(file.string());
    return OutputOf("getfacl -n --absolute-names " + quoted) +
           OutputOf("getfattr -d -m - --absolute-names " + quoted);
}

ino_t InodeOf(const fs::path& file) {
    struct stat info {};
    return stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(SaveAttributes, AReplacedFileKeepsItsAclAndExtendedAttributes) {
    struct Case {
        const char* what;
        const char* acl; // as setfacl --set takes it
    };
    const Case cases[] = {
        {"a named user, the group narrower than the mask",
         "user::rw-,user:4242:rw-,group::r--,mask::rw-,other::r--"},
        {"private to the owner and one other user", "user::rw-,user:4242:r--,group::---,mask::r--,"
                                                    "other::---"},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        const fs::path file = folder.Path() / "Quorvel.ini";
        WriteBytes(file, "[Options]\nSeconds=600\n");
        const std::string quoted = ShellQuoted(file.string());
        if (std::system(("setfacl --set " + std::string(c.acl) + " " + quoted +
                         " && setfattr -n user.note -v kept " + quoted)
                            .c_str()) != 0) {
            GTEST_SKIP() << "the file system here takes no ACL or user attribute";
        }
        const std::string before = RightsAndAttributes(file);
        const ino_t inodeBefore = InodeOf(file);

        EXPECT_TRUE(WriteIniValue(file, "Options", "Seconds", "42")) << c.what;

        EXPECT_EQ(ReadBytes(file), "[Options]\nSeconds=42\n") << c.what;
        // A new file took the old one's place: the replacement, not a rewrite in place, kept them.
        EXPECT_NE(InodeOf(file), inodeBefore) << c.what;
        EXPECT_EQ(RightsAndAttributes(file), before) << c.what;
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"Quorvel.ini"}) << c.what;
    }
}

// A folder's default ACL hands new files entries of their own; a replacement of a file that had
// none must not come out with them.
TEST(SaveAttributes, AReplacementTakesNoAclTheOldFileLacked) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    WriteBytes(file, "[Options]\nSeconds=600\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const std::string before = RightsAndAttributes(file);
    if (std::system(("setfacl -d -m u:4242:rw " + ShellQuoted(folder.Path().string())).c_str()) !=
        0) {
        GTEST_SKIP() << "the file system here takes no default ACL";
    }

    EXPECT_TRUE(WriteIniValue(file, "Options", "Seconds", "42"));

    EXPECT_EQ(RightsAndAttributes(file), before);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace
