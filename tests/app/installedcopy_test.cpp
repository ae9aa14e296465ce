// Which copies of the program count as installed, from the folders around the executable.
#include "app/installedcopy.h"
#include "framework/files/modulefile.h"

#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::TemporaryFolder;
using testsupport::WriteBytes;

// Builds a std::string from the path's UTF-8 form, so the executable path reaches IsInstalledCopy
// as UTF-8 text whatever the platform's native path encoding.
std::string Utf8Of(const fs::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// These cases count as installed: the three pictures in share/quorvel beside the bin folder
// holding the executable, or an Uninstall.exe in the executable's own folder. A partial set of
// pictures, pictures beside the executable, another share subfolder, a build tree or an
// uninstaller one level up do not count.
TEST(InstalledCopy, IsToldByTheFoldersAroundTheExecutable) {
    struct Case {
        const char* what;
        std::vector<const char*> files; // made below the test's folder
        const char* executable;
        bool installed;
    };
    const Case cases[] = {
        {"cmake --install or the package",
         {"usr/share/quorvel/initial.gif", "usr/share/quorvel/lockanim.gif",
          "usr/share/quorvel/unlocked.gif"},
         "usr/bin/quorvel",
         true},
        {"a prefix of the user's own",
         {"home/.local/share/quorvel/initial.gif", "home/.local/share/quorvel/lockanim.gif",
          "home/.local/share/quorvel/unlocked.gif"},
         "home/.local/bin/quorvel",
         true},
        {"a copy in a bin folder of its own",
         {"home/share/other/initial.gif"},
         "home/bin/quorvel",
         false},
        {"pictures of the install missing",
         {"usr/share/quorvel/initial.gif", "usr/share/quorvel/lockanim.gif"},
         "usr/bin/quorvel",
         false},
        {"the build tree",
         {"build/run/initial.gif", "build/run/lockanim.gif", "build/run/unlocked.gif",
          "build/share/quorvel/initial.gif", "build/share/quorvel/lockanim.gif",
          "build/share/quorvel/unlocked.gif"},
         "build/app/quorvel",
         false},
        {"an unpacked archive, the pictures beside it",
         {"Quorvel/initial.gif", "Quorvel/lockanim.gif", "Quorvel/unlocked.gif"},
         "Quorvel/quorvel.exe",
         false},
        {"the Windows installer's copy, wherever it was put",
         {"Apps/Quorvel/Uninstall.exe"},
         "Apps/Quorvel/quorvel.exe",
         true},
        {"an uninstaller one folder up", {"Apps/Uninstall.exe"}, "Apps/Quorvel/quorvel.exe", false},
    };
    // Each case gets a fresh temporary folder, so the files of one case cannot make another count
    // as installed.
    for (const Case& c : cases) {
        TemporaryFolder folder;
        for (const char* file : c.files) {
            fs::create_directories((folder.Path() / file).parent_path());
            WriteBytes(folder.Path() / file, "");
        }
        // The executable's folders are made separately because not every case lists a file in
        // them, such as usr/bin.
        fs::create_directories((folder.Path() / c.executable).parent_path());
        WriteBytes(folder.Path() / c.executable, "");
        // The program-folder list is empty here, so these cases test the folders around the
        // executable alone.
        EXPECT_EQ(IsInstalledCopy(Utf8Of(folder.Path() / c.executable), {}), c.installed) << c.what;
    }
}

// A path counts when it lies strictly below one of the given folders, with or without a trailing
// slash on the folder. The folder itself, a sibling sharing its prefix such as "Program Files
// Old", another drive or the empty string does not count.
TEST(InstalledCopy, IsAnyCopyInsideTheSystemsProgramFolders) {
    const std::vector<std::string> programs{"C:/Program Files", "C:/Program Files (x86)/"};
    struct Case {
        const char* executable;
        // Windows takes "\" for a separator and names without case; POSIX systems do neither.
        bool onPosix;
        bool onWindows;
    };
    const Case cases[] = {
        {"C:/Program Files/Quorvel/quorvel.exe", true, true},
        {"C:/Program Files (x86)/Tools/Quorvel/quorvel.exe", true, true},
        {"C:/Program Files/quorvel.exe", true, true},
        {"C:\\Program Files\\Quorvel\\quorvel.exe", false, true},
        {"C:/PROGRAM FILES/Quorvel/quorvel.exe", false, true},
        {"C:/Program Files Old/quorvel.exe", false, false},
        {"C:/Program Files", false, false},
        {"C:/Program Files/", false, false},
        {"D:/Program Files/Quorvel/quorvel.exe", false, false},
        {"Z:/home/ann/quorvel.exe", false, false},
        {"", false, false},
    };
#ifdef _WIN32
    constexpr bool windows = true;
#else
    constexpr bool windows = false;
#endif
    // Backslash separators and names differing only in case match only on Windows, which is why
    // each case carries two expectations.
    for (const Case& c : cases) {
        EXPECT_EQ(IsInstalledCopy(c.executable, programs), windows ? c.onWindows : c.onPosix)
            << c.executable;
    }
    // A root folder holds everything below it.
    EXPECT_TRUE(IsInstalledCopy("/opt/quorvel", {"/"}));
}

// On Windows the list is non-empty and names existing directories; elsewhere SystemProgramFolders
// returns nothing.
TEST(InstalledCopy, TheSystemsProgramFoldersAreWhereItHasThem) {
    const std::vector<std::string> folders = SystemProgramFolders();
#ifdef _WIN32
    ASSERT_FALSE(folders.empty());
    for (const std::string& folder : folders) {
        // The UTF-8 text is turned back into a path through u8string, so non-ASCII folder names
        // survive the round trip.
        EXPECT_TRUE(fs::is_directory(fs::path(std::u8string(folder.begin(), folder.end()))))
            << folder;
    }
#else
    EXPECT_TRUE(folders.empty());
#endif
}

} // namespace
