// A settings file that is a symbolic link in a folder others share: the link is followed only
// where the system's own protection would follow it (fs.protected_symlinks, which may be turned
// off here), and never leads a save into another user's file. Two users of their own play the
// one who planted the link and the one whose indicator saves; setting them up takes root.
#include "framework/files/inifile.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

constexpr uid_t saver = 4242;
constexpr uid_t planter = 4243;

struct SaveAs {
    bool written;
    bool writable; // what CanWriteIniFile said first: the end-of-run report rests on it
};

// WriteIniValue on `path` in a process of `user`, whose rewrite records go to `state`.
SaveAs SaveAsUser(uid_t user, const fs::path& path, const fs::path& state) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        if (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0) {
            _exit(100);
        }
        const bool writable = CanWriteIniFile(path);
        const bool written = WriteIniValue(path, "Options", "Seconds", "42");
        _exit((written ? 1 : 0) | (writable ? 2 : 0));
    }
    int status = 0;
    if (child == -1 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) > 3) {
        throw std::runtime_error("the saving process failed");
    }
    return {(WEXITSTATUS(status) & 1) != 0, (WEXITSTATUS(status) & 2) != 0};
}

TEST(SaveThroughLinks, FollowsOnlyLinksTheSystemWouldAndNeverIntoAnotherUsersFile) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as two users";
    }
    const std::string original = "# the saver's own file\nexport EDITOR=vi\n";
    struct Case {
        const char* what;
        uid_t folderOwner;
        mode_t folderMode;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a sticky folder anyone may write", 0, 01777, planter, false},
        {"the saver's own link there", 0, 01777, saver, true},
        {"the folder owner's link there", 0, 01777, 0, true},
        {"another user's link in a folder of theirs", planter, 0755, planter, false},
    };
    for (const Case& c : cases) {
        TemporaryFolder base;
        fs::permissions(base.Path(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        // The saver's home, with the file a planted link would have the save rewrite.
        const fs::path home = base.Path() / "home";
        fs::create_directories(home / "state");
        const fs::path profile = home / ".profile";
        WriteBytes(profile, original);
        for (const fs::path& path : {home, home / "state", profile}) {
            ASSERT_EQ(chown(path.c_str(), saver, saver), 0);
        }
        const fs::path shared = base.Path() / "shared";
        fs::create_directory(shared);
        ASSERT_EQ(chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
        const fs::path link = shared / "Quorvel.ini";
        fs::create_symlink(profile, link);
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        const SaveAs save = SaveAsUser(saver, link, home / "state");

        EXPECT_EQ(save.written, c.followed) << c.what;
        EXPECT_EQ(save.writable, c.followed) << c.what;
        EXPECT_TRUE(fs::is_symlink(link)) << c.what;
        EXPECT_EQ(ReadBytes(profile), c.followed ? original + "[Options]\nSeconds=42\n" : original)
            << c.what;
        EXPECT_EQ(NamesIn(shared), std::vector<std::string>{"Quorvel.ini"}) << c.what;
        EXPECT_EQ(NamesIn(home), (std::vector<std::string>{".profile", "state"})) << c.what;
    }
}

} // namespace
