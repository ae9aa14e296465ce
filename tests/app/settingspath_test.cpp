#include "app/settingspath.h"

#include "framework/files/inifile.h"
#include "framework/posix/configurationfolder.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

TEST(SettingsPathForUser, IsQuorvelIniInTheUsersSettingsFolder) {
    EXPECT_EQ(SettingsPathForUser("/home/ann/.config"), "/home/ann/.config/quorvel/Quorvel.ini");
    // No place of one's own at all.
    EXPECT_EQ(SettingsPathForUser(""), "");
}

TEST(SettingsPath, StaysBesideTheExecutableWhereThisUserCanWriteIt) {
    const CString beside = "/usr/lib/quorvel/Quorvel.ini";
    const CString forUser = "/home/ann/.config/quorvel/Quorvel.ini";
    const std::vector<CString> both{beside, forUser};
    struct Case {
        const char* what;
        SettingsPlaces places;
        CString chosen;
        bool copyBeside;
        std::vector<CString> tried;
    };
    const Case cases[] = {
        {"writable beside", {beside, true, forUser, false, true, false}, beside, false, {beside}},
        {"writable beside, a per-user file too",
         {beside, true, forUser, true, true, false},
         beside,
         false,
         {beside}},
        // A file beside it that only root may write, or a folder without write bits: the user's
        // own place, starting from what lies beside the executable.
        {"first run of this user",
         {beside, false, forUser, false, true, false},
         forUser,
         true,
         both},
        {"later runs", {beside, false, forUser, true, true, false}, forUser, false, both},
        // Nothing can be written: the user's newest values are still read.
        {"a per-user file that cannot be written",
         {beside, false, forUser, true, false, false},
         forUser,
         false,
         both},
        {"no place to write", {beside, false, forUser, false, false, false}, beside, false, both},
        {"no per-user place", {beside, false, "", false, false, false}, beside, false, {beside}},
        // An installed copy: the user's own place, whoever may write beside it (root may).
        {"installed, first run",
         {beside, true, forUser, false, true, true},
         forUser,
         true,
         {forUser}},
        {"installed, later runs",
         {beside, true, forUser, true, true, true},
         forUser,
         false,
         {forUser}},
        {"installed, a per-user file that cannot be written",
         {beside, true, forUser, true, false, true},
         forUser,
         false,
         {forUser}},
        {"installed, no place to write",
         {beside, true, forUser, false, false, true},
         forUser,
         false,
         {forUser}},
        {"installed, no per-user place", {beside, true, "", false, false, true}, "", false, {}},
    };
    for (const Case& c : cases) {
        const SettingsChoice choice = ChooseSettingsPath(c.places);
        EXPECT_EQ(choice.path, c.chosen) << c.what;
        EXPECT_EQ(choice.copyBeside, c.copyBeside) << c.what;
        EXPECT_EQ(choice.tried, c.tried) << c.what;
    }
}

// ---- On the file system, as root and as a second user ---------------------------------------

constexpr uid_t root = 0;
constexpr uid_t nobody = 65534;

void Own(const fs::path& path, uid_t owner, fs::perms mode) {
    ASSERT_EQ(chown(path.c_str(), owner, owner), 0) << path;
    fs::permissions(path, mode);
}

// ChooseSettingsFile run as `user` in a process of its own, then a value written there as the
// window's close writes it; gives the path chosen, and "(not saved)" after it when that failed.
std::string ChosenAs(uid_t user, const fs::path& modulePath, const char* xdgConfigHome,
                     const fs::path& home) {
    int channel[2];
    if (pipe(channel) != 0) {
        return "(no pipe)";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (user != root &&
            (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0)) {
            _exit(1);
        }
        // The user's own home, where a rewrite in place keeps its record.
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_STATE_HOME");
        const SettingsChoice choice = ChooseSettingsFile(
            modulePath.c_str(), ConfigurationFolder(xdgConfigHome, home.c_str()), {});
        std::string answer = choice.path.str();
        if (!WriteIniValue(answer, "Window", "position", "0,1,10,10,20,20")) {
            answer += " (not saved)";
        }
        const bool sent =
            write(channel[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    std::string chosen;
    char buffer[256];
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) {
        chosen.append(buffer, static_cast<std::size_t>(count));
    }
    close(channel[0]);
    int status = 0;
    if (child == -1 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return "(the choosing process failed)";
    }
    return chosen;
}

// Root and a second user beside an install: a file only root may write, folders without write
// bits (which root may write into, though the writer refuses them), a configuration folder the
// user cannot write. The file chosen is one this user's writes reach, and the user starts from
// the values beside the executable.
TEST(SettingsFile, IsOneThisUserCanWrite) {
    if (geteuid() != root) {
        GTEST_SKIP() << "needs root to set up files of root and of a second user";
    }
    const auto all = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                     fs::perms::others_read | fs::perms::others_exec;
    const auto readOnly = all & ~fs::perms::owner_write;
    const auto readable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::others_read;
    const std::string besideText = "; left by root\n[Options]\nSeconds=42\n";
    const std::string userText = "[Options]\nSeconds=7\n";
    enum class Place { beside, user, besideNotSaved };
    // What the per-user file holds afterwards, apart from the window's place.
    enum class UserFile { none, empty, besideValues, ownValues };
    struct Case {
        const char* what;
        uid_t user;
        uid_t installOwner;
        fs::perms installMode;
        bool besideFile; // owned by the install's owner
        bool userFile;
        bool configWritable;
        Place chosen;
        UserFile userFileAfter;
        // Installed under a prefix (bin/ and share/quorvel/), not a portable copy.
        bool installed = false;
    };
    const Case cases[] = {
        {"the user's own copy", nobody, nobody, all, true, false, true, Place::beside,
         UserFile::none},
        {"the user's own copy, read-only folder", nobody, nobody, readOnly, true, false, true,
         Place::beside, UserFile::none},
        {"a new copy of the user's", nobody, nobody, all, false, false, true, Place::beside,
         UserFile::none},
        {"root's file beside, first run", nobody, root, all, true, false, true, Place::user,
         UserFile::besideValues},
        {"root's file beside, later runs", nobody, root, all, true, true, true, Place::user,
         UserFile::ownValues},
        {"a system-wide install", nobody, root, readOnly, false, false, true, Place::user,
         UserFile::empty},
        {"root, a read-only install", root, root, readOnly, false, false, true, Place::user,
         UserFile::empty},
        {"root, a file in a read-only install", root, root, readOnly, true, false, true,
         Place::beside, UserFile::none},
        {"no configuration folder to write", nobody, root, all, true, false, false,
         Place::besideNotSaved, UserFile::none},
        // An installed copy writes nothing beside itself, not even as root.
        {"root, an installed copy", root, root, all, false, false, true, Place::user,
         UserFile::empty, true},
        {"root, an installed copy with root's file beside", root, root, all, true, false, true,
         Place::user, UserFile::besideValues, true},
        {"a user, an installed copy", nobody, root, all, false, false, true, Place::user,
         UserFile::empty, true},
    };
    for (const Case& c : cases) {
        TemporaryFolder base;
        fs::permissions(base.Path(), all);
        const fs::path prefix = base.Path() / "prefix";
        const fs::path install = c.installed ? prefix / "bin" : base.Path() / "install";
        const fs::path home = base.Path() / "home";
        const fs::path config = base.Path() / "config";
        fs::create_directories(install);
        fs::create_directories(home);
        fs::create_directories(config / "quorvel");
        if (c.installed) {
            fs::create_directories(prefix / "share" / "quorvel");
            for (const char* picture : {"initial.gif", "lockanim.gif", "unlocked.gif"}) {
                WriteBytes(prefix / "share" / "quorvel" / picture, "GIF89a");
            }
        }
        const fs::path beside = install / "Quorvel.ini";
        const fs::path forUser = config / "quorvel" / "Quorvel.ini";
        if (c.besideFile) {
            WriteBytes(beside, besideText);
            Own(beside, c.installOwner, readable);
        }
        if (c.userFile) {
            WriteBytes(forUser, userText);
            Own(forUser, c.user, readable);
        }
        Own(install, c.installOwner, c.installMode);
        Own(home, c.user, all);
        Own(config / "quorvel", c.configWritable ? c.user : root, all);
        Own(config, c.configWritable ? c.user : root, all);

        const std::string chosen = ChosenAs(c.user, install / "quorvel", config.c_str(), home);
        const std::string expected = c.chosen == Place::user     ? forUser.string()
                                     : c.chosen == Place::beside ? beside.string()
                                                                 : beside.string() + " (not saved)";
        EXPECT_EQ(chosen, expected) << c.what;
        if (c.besideFile && c.chosen != Place::beside) {
            EXPECT_EQ(ReadBytes(beside), besideText) << c.what;
        }
        if (c.installed) {
            EXPECT_EQ(NamesIn(install), c.besideFile ? std::vector<std::string>{"Quorvel.ini"}
                                                     : std::vector<std::string>{})
                << c.what;
        }
        const std::string position = "[Window]\nposition=0,1,10,10,20,20\n";
        switch (c.userFileAfter) {
        case UserFile::none:
            EXPECT_FALSE(fs::exists(forUser)) << c.what;
            break;
        case UserFile::empty:
            EXPECT_EQ(ReadBytes(forUser), position) << c.what;
            break;
        case UserFile::besideValues:
            EXPECT_EQ(ReadBytes(forUser), besideText + position) << c.what;
            break;
        case UserFile::ownValues:
            EXPECT_EQ(ReadBytes(forUser), userText + position) << c.what;
            break;
        }
    }
}

} // namespace
