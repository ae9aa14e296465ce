// What starts the indicator at login, as each desktop takes it: the XDG autostart entry, its
// Exec and Path quoted by the desktop entry format's rules, and the Windows Run command.
#include "app/loginstart.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The value of `key` in `entry`, as written (escapes and all); empty when it is missing.
std::string ValueOf(const std::string& entry, const std::string& key) {
    const std::string start = "\n" + key + "=";
    const std::size_t at = entry.find(start);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + start.size();
    return entry.substr(from, entry.find('\n', from) - from);
}

TEST(LoginStart, ExecQuotesTheProgramAsTheDesktopEntryFormatAsks) {
    // In quotes, '"', '`', '$' and '\' take a backslash and '%' is doubled; then the value is
    // escaped as every string is, so a backslash of the quoting is written "\\".
    struct Case {
        const char* program;
        const char* exec;
    };
    const Case cases[] = {
        {"/usr/bin/quorvel", R"("/usr/bin/quorvel")"},
        {"/home/ann/My Programs/quorvel", R"("/home/ann/My Programs/quorvel")"},
        {"/opt/100%/quorvel", R"("/opt/100%%/quorvel")"},
        {"/opt/%u/quorvel", R"("/opt/%%u/quorvel")"},
        {R"(/opt/say "hi"/quorvel)", R"("/opt/say \\"hi\\"/quorvel")"},
        {R"(/opt/back\slash/quorvel)", R"("/opt/back\\\\slash/quorvel")"},
        {"/opt/$HOME/`id`/quorvel", R"("/opt/\\$HOME/\\`id\\`/quorvel")"},
        // Characters the shell would take, harmless in quotes, stay as they are.
        {"/opt/it's & (this);|<>*?#~/quorvel", R"("/opt/it's & (this);|<>*?#~/quorvel")"},
        {"/opt/line\nbreak/quorvel", R"("/opt/line\nbreak/quorvel")"},
        {"/opt/caf\xc3\xa9/quorvel", "\"/opt/caf\xc3\xa9/quorvel\""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.program);
        EXPECT_EQ(DesktopEntryExecArgument(each.program), each.exec);
        const std::string entry = AutostartDesktopEntry({each.program, "/usr/share/quorvel"});
        EXPECT_EQ(ValueOf(entry, "Exec"), each.exec);
    }
}

TEST(LoginStart, PathIsTheFolderEscapedAsAStringValue) {
    struct Case {
        const char* folder;
        const char* path;
    };
    const Case cases[] = {
        {"/usr/share/quorvel", "/usr/share/quorvel"},
        // Not an Exec argument: no quotes, and '%', '"' and '$' mean nothing here.
        {R"(/home/ann/100% "pictures" $HOME)", R"(/home/ann/100% "pictures" $HOME)"},
        {R"(/srv/back\slash)", R"(/srv/back\\slash)"},
        {"/srv/tab\there/line\nbreak\rreturn", R"(/srv/tab\there/line\nbreak\rreturn)"},
        // A value's leading space would be dropped by a reader.
        {" leading/space", R"(\sleading/space)"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.folder);
        EXPECT_EQ(DesktopEntryString(each.folder), each.path);
        EXPECT_EQ(ValueOf(AutostartDesktopEntry({"/usr/bin/quorvel", each.folder}), "Path"),
                  each.path);
    }
}

TEST(LoginStart, TheAutostartEntryIsTheInstalledOneNamingThisProgram) {
    const std::string entry = AutostartDesktopEntry({"/usr/bin/quorvel", "/usr/share/quorvel"});
    EXPECT_TRUE(entry.starts_with("[Desktop Entry]\n"));
    EXPECT_EQ(ValueOf(entry, "Type"), "Application");
    EXPECT_EQ(ValueOf(entry, "Name"), "Quorvel");
    EXPECT_EQ(ValueOf(entry, "Icon"), "quorvel");
    EXPECT_EQ(ValueOf(entry, "Terminal"), "false");
    // Every field of the template is filled.
    EXPECT_EQ(entry.find('@'), std::string::npos);
}

TEST(LoginStart, AnEntryTheSessionSettingsTurnedOffStartsNothing) {
    struct Case {
        const char* entry;
        bool starts;
    };
    const Case cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=quorvel\n", true},
        {"[Desktop Entry]\nExec=quorvel\nHidden=true\n", false},
        {"[Desktop Entry]\nExec=quorvel\nHidden = true\r\n", false},
        {"[Desktop Entry]\nExec=quorvel\nHidden=false\n", true},
        {"[Desktop Entry]\nExec=quorvel\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nExec=quorvel\nX-GNOME-Autostart-enabled=true\n", true},
        // Only the main group says so.
        {"[Desktop Entry]\nExec=quorvel\n[Desktop Action x]\nHidden=true\n", true},
        {"# Hidden=true\n[Desktop Entry]\nExec=quorvel\n", true},
        {"[Desktop Entry]\nExec=quorvel\nXHidden=true\n", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.entry);
        EXPECT_EQ(DesktopEntryStartsAtLogin(each.entry), each.starts);
    }
}

TEST(LoginStart, TheRunCommandStartsTheProgramInItsPicturesFolder) {
    struct Case {
        LoginStartTarget target;
        const char* command;
    };
    const Case cases[] = {
        {{R"(C:\Program Files\Quorvel\quorvel.exe)", R"(C:\Program Files\Quorvel)"},
         R"(cmd.exe /c start "" /d "C:\Program Files\Quorvel" "C:\Program Files\Quorvel\quorvel.exe")"},
        // The command processor takes these as they are inside quotes.
        {{R"(D:\Tom & Jerry (1)\quorvel.exe)", R"(D:\a^b;c,d=e)"},
         R"(cmd.exe /c start "" /d "D:\a^b;c,d=e" "D:\Tom & Jerry (1)\quorvel.exe")"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(RunCommandLine(each.target), each.command);
    }
}

} // namespace
