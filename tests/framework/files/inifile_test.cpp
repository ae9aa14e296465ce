#include "framework/files/inifile.h"
#include "tests/support/configparser.h"
#include "tests/support/scopedvariable.h"
#include "tests/support/smallfilesystem.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <csignal>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using namespace testsupport;
using Entries = IniEntries;

// The text with its one occurrence of `from` replaced by `to`.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
        throw std::invalid_argument("not found exactly once: " + std::string(from));
    }
    return text.replace(at, from.size(), to);
}

std::optional<std::string> Owned(std::optional<std::string_view> text) {
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// ---- Reading ------------------------------------------------------------------------------------

// As people write these files by hand on Windows.
const std::string handWrittenFile = "; Quorvel settings, edited by hand\r\n"
                                    "stray=before any section\r\n"
                                    "[Options]\r\n"
                                    "Seconds=600\r\n"
                                    "  Padded Key \t=  spaced  value  \r\n"
                                    "Empty=\r\n"
                                    "equals=a=b=c\r\n"
                                    "semicolon=x ; not a comment\r\n"
                                    ";Commented=1\r\n"
                                    "   ; Indented=2\r\n"
                                    "SECONDS=700\r\n"
                                    "a line without an equals sign\r\n"
                                    "=nameless value\r\n"
                                    "[Window]   remark after the header\r\n"
                                    "State=2\r\n"
                                    "\r\n"
                                    "[ WINDOW ]\r\n"
                                    "position=0,1,2,3,4,5\r\n"
                                    "[Empty Section]\r\n"
                                    "[]\r\n"
                                    "orphan=1\r\n"
                                    "[options]\r\n"
                                    "Late=1\r\n"
                                    "[Last]\r\n"
                                    "Unterminated = yes";

TEST(IniRead, FindsValuesInAHandWrittenFile) {
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"Options", "Seconds", "600"},
        {"OPTIONS", "sECONDS", "600"}, // names ignore letter case; the first key wins
        {"Options", "Padded Key", "spaced  value"},
        {"Options", "Empty", ""},
        {"Options", "equals", "a=b=c"},
        {"Options", "semicolon", "x ; not a comment"},
        {"Options", "Commented", std::nullopt},
        {"Options", ";Commented", std::nullopt},
        {"Options", "Indented", std::nullopt},
        {"Options", "a line without an equals sign", std::nullopt},
        {"Options", "", std::nullopt},
        {"Options", "stray", std::nullopt},
        {"Options", "Late", std::nullopt}, // only the first "options" section counts
        {"Window", "State", "2"},
        {"Window", "position", std::nullopt},
        {"Empty Section", "position", std::nullopt},
        {"", "orphan", std::nullopt},
        {"Last", "Unterminated", "yes"},
        {"Missing", "Seconds", std::nullopt},
    };
    const CIniDocument document(handWrittenFile);
    for (const Case& c : cases) {
        EXPECT_EQ(Owned(document.Find(c.section, c.key)), c.value)
            << "[" << c.section << "] " << c.key;
    }
}

// The profile functions drop one pair of matching quotes around a value, and no more.
TEST(IniRead, DropsOnePairOfMatchingQuotes) {
    const std::pair<const char*, const char*> cases[] = {
        {"\"42\"", "42"},
        {"'42'", "42"},
        {"  \"2,3,10,20,110,150\"  ", "2,3,10,20,110,150"},
        {"\" a b \"", " a b "},
        {"\"a\"b\"", "a\"b"},
        {"'\"42\"'", "\"42\""},
        {"\"\"", ""},
        {"\"", "\""},
        {"\"42'", "\"42'"},
        {"\"42", "\"42"},
        {"\"42\" ; note", "\"42\" ; note"},
        {"a \"b\" c", "a \"b\" c"},
    };
    for (const auto& [stored, read] : cases) {
        const CIniDocument document("[S]\nk="s + stored + "\n");
        EXPECT_EQ(Owned(document.Find("S", "k")), read) << stored;
    }
}

// Values that a Windows tool or a person could well put into a settings file.
const Entries sampleEntries = {
    {{"Options", "Seconds"}, "600"},           {{"Window", "position"}, "0,1,400,400,400,400"},
    {{"Text", "spaces inside"}, "two  words"}, {{"Text", "percent"}, "100%"},
    {{"Text", "semicolon"}, "a ; b"},          {{"Text", "equals"}, "x=y=z"},
    {{"Text", "brackets"}, "[not a header]"},  {{"Text", "empty"}, ""},
    {{"Text", "unicode"}, "Größe 12 µm"},      {{"Mixed Case", "CamelKey"}, "Value"},
};

TEST(IniRead, ReadsWhatConfigparserWrote) {
    for (const char* lineEnd : {"lf", "crlf"}) {
        TemporaryFolder folder;
        const fs::path file = folder.Path() / "Quorvel.ini";
        WriteWithConfigparser(sampleEntries, file, lineEnd);
        for (const auto& [name, value] : sampleEntries) {
            EXPECT_EQ(ReadIniValue(file, name.first, name.second), value)
                << lineEnd << " [" << name.first << "] " << name.second;
        }
    }
}

TEST(IniRead, CutsLongValuesWithoutSplittingACharacter) {
    const std::string limit(profileStringMaxLength, 'a');
    const std::string twoByteCharacter = "\xC3\xA9";
    struct Case {
        std::string stored;
        std::string read;
    };
    const Case cases[] = {
        {limit, limit},
        {limit + "b", limit},
        {std::string(5000, 'c'), std::string(profileStringMaxLength, 'c')},
        {limit.substr(1) + twoByteCharacter, limit.substr(1)},
        {limit.substr(2) + twoByteCharacter, limit.substr(2) + twoByteCharacter},
    };
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "long.ini";
    for (const Case& c : cases) {
        WriteBytes(file, "[S]\nk=" + c.stored + "\n");
        EXPECT_EQ(ReadIniValue(file, "S", "k"), c.read) << c.stored.size();
    }
}

// Files that are broken, binary or not files at all read as if empty, and reading them leaves
// them as they were.
TEST(IniRead, HostileFilesReadAsEmptyAndStayUntouched) {
    TemporaryFolder folder;
    std::mt19937 random(20240607);
    std::string binary(64 * 1024, '\0');
    for (char& byte : binary) {
        byte = static_cast<char>(random());
    }
    const std::vector<std::pair<std::string, std::string>> files = {
        {"binary.ini", binary},
        {"nul.ini", "[Options]\0\nSeconds=1\n"s},
        {"nul-in-key.ini", "[Options]\nSec\0onds=1\n"s},
        {"unclosed.ini", "[Options\nSeconds=1\n"},
        {"invalid-utf8.ini", "\xFF\xFE[\xC0\xAF]\n\x80=\x80\n"},
    };
    for (const auto& [name, bytes] : files) {
        const fs::path file = folder.Path() / name;
        WriteBytes(file, bytes);
        EXPECT_EQ(ReadIniValue(file, "Options", "Seconds"), std::nullopt) << name;
        EXPECT_EQ(ReadBytes(file), bytes) << name;
    }

    // Not regular files: a read must neither block on a FIFO nor take a folder for a file.
    const fs::path fifo = folder.Path() / "fifo.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadIniValue(fifo, "Options", "Seconds"), std::nullopt);
    const fs::path directory = folder.Path() / "directory.ini";
    fs::create_directory(directory);
    EXPECT_EQ(ReadIniValue(directory, "Options", "Seconds"), std::nullopt);
    EXPECT_EQ(ReadIniValue(folder.Path() / "missing.ini", "Options", "Seconds"), std::nullopt);
}

// Files that grew large by hand or by another program's notes are still settings files.
TEST(IniRead, ReadsAndWritesFilesOfManyMegabytes) {
    const std::string head = "[Options]\nSeconds=42\n[Notes]\n";
    std::string text = head;
    for (int line = 0; text.size() < 17 * 1024 * 1024; ++line) {
        text += "note" + std::to_string(line) + "=" + std::string(100, 'n') + "\n";
    }
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    WriteBytes(file, text);
    EXPECT_EQ(ReadIniValue(file, "Options", "Seconds"), "42");
    EXPECT_TRUE(WriteIniValue(file, "Options", "Seconds", "7"));
    EXPECT_EQ(ReadBytes(file), Replaced(text, "Seconds=42", "Seconds=7"));
}

TEST(IniRead, IgnoresFilesOverTheSizeLimitAndNeverRewritesThem) {
    const std::string head = "[Options]\nSeconds=42\n";
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "huge.ini";
    WriteBytes(file, head);

    fs::resize_file(file, iniFileSizeLimit);
    EXPECT_EQ(ReadIniValue(file, "Options", "Seconds"), "42");
    // Growing past the limit would make a file we no longer read.
    EXPECT_FALSE(WriteIniValue(file, "Options", "Added", "1"));
    EXPECT_EQ(fs::file_size(file), iniFileSizeLimit);

    fs::resize_file(file, iniFileSizeLimit + 1);
    EXPECT_EQ(ReadIniValue(file, "Options", "Seconds"), std::nullopt);
    EXPECT_FALSE(WriteIniValue(file, "Options", "Seconds", "7"));
    EXPECT_EQ(ReadBytes(file), head + std::string(iniFileSizeLimit + 1 - head.size(), '\0'));
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"huge.ini"});
}

// ---- Writing ------------------------------------------------------------------------------------

TEST(IniWrite, NewLinesGoToTheirSectionWithTheFilesLineEnd) {
    struct Case {
        const char* what;
        std::string before;
        const char* section;
        const char* key;
        std::string after;
    };
    const Case cases[] = {
        {"new file", "", "S", "k", "[S]\nk=v\n"},
        {"new section, LF", "[A]\nx=1\n", "S", "k", "[A]\nx=1\n[S]\nk=v\n"},
        {"new section, CRLF", "; note\r\n", "S", "k", "; note\r\n[S]\r\nk=v\r\n"},
        {"no final line end", "[A]\r\nx=1", "A", "k", "[A]\r\nx=1\r\nk=v\r\n"},
        {"header only, no line end", "[A]", "A", "k", "[A]\nk=v\n"},
        {"before closing comments", "[A]\r\nx=1\r\n; end of A\r\n\r\n[B]\r\n", "A", "k",
         "[A]\r\nx=1\r\nk=v\r\n; end of A\r\n\r\n[B]\r\n"},
        {"section without keys", "[A]\n\n[B]\ny=2\n", "a", "k", "[A]\nk=v\n\n[B]\ny=2\n"},
        {"replace, first section and key", "[A]\nk=1\nk=2\n[a]\nk=3\n", "a", "K",
         "[A]\nk=v\nk=2\n[a]\nk=3\n"},
        {"replace, spacing kept", "[A]\n  k \t=  1  \n", "A", "k", "[A]\n  k \t=  v  \n"},
        {"replace empty value", "[A]\nk=\n", "A", "k", "[A]\nk=v\n"},
        {"key before any section", "k=0\n[S]\n", "S", "k", "k=0\n[S]\nk=v\n"},
    };
    for (const Case& c : cases) {
        CIniDocument document(c.before);
        EXPECT_TRUE(document.Set(c.section, c.key, "v")) << c.what;
        EXPECT_EQ(document.Bytes(), c.after) << c.what;
    }
}

// Everything a write does not change survives it byte for byte, however odd.
TEST(IniWrite, KeepsEveryOtherByte) {
    const std::string longLine(100'000, 'x');
    const std::string original = "; written by hand\r\n"
                                 "\xFF\xFE garbage \x80\r\n"
                                 "[Options]\r\n"
                                 "Seconds=600\r\n"
                                 "  Padded Key   =   spaced value   \r\n"
                                 "Empty=\r\n"
                                 "bin\0ary=1\r\n"s
                                 "; closing comment\r\n"
                                 "\r\n"
                                 "[Window]\r\n" +
                                 longLine +
                                 "\r\n"
                                 "position=0,1,400,400,400,400";
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"Options", "Seconds", "42", "Seconds=600\r\n", "Seconds=42\r\n"},
        {"OPTIONS", "padded key", "new", "=   spaced value   ", "=   new   "},
        {"Options", "Empty", "now set", "Empty=\r\n", "Empty=now set\r\n"},
        {"Options", "Added", "1", "Empty=\r\n", "Empty=\r\nAdded=1\r\n"},
        {"Window", "position", "1,2", "=0,1,400,400,400,400", "=1,2"},
        {"Window", "Added", "1", "400,400,400,400", "400,400,400,400\r\nAdded=1\r\n"},
        {"New", "k", "v", "400,400,400,400", "400,400,400,400\r\n[New]\r\nk=v\r\n"},
    };
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    for (const Case& c : cases) {
        WriteBytes(file, original);
        EXPECT_TRUE(WriteIniValue(file, c.section, c.key, c.value)) << c.key;
        EXPECT_EQ(ReadBytes(file), Replaced(original, c.from, c.to)) << c.key;
    }
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"Quorvel.ini"});
}

TEST(IniWrite, CreatesFileSectionsAndKeysThatConfigparserReads) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    for (const auto& [name, value] : sampleEntries) {
        EXPECT_TRUE(WriteIniValue(file, name.first, name.second, value)) << name.second;
    }
    EXPECT_EQ(ReadWithConfigparser(file), sampleEntries);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"Quorvel.ini"});
}

TEST(IniWrite, UpdatesAHandWrittenFileAsConfigparserSeesIt) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    WriteBytes(file, "; settings\r\n"
                     "[Options]\r\n"
                     "Seconds = 600\r\n"
                     "\r\n"
                     "[Window]\r\n"
                     "position=0,1,400,400,400,400\r\n"
                     "; end\r\n");
    EXPECT_TRUE(WriteIniValue(file, "options", "SECONDS", "42"));
    EXPECT_TRUE(WriteIniValue(file, "Window", "flags", "3"));
    EXPECT_TRUE(WriteIniValue(file, "Text", "equals", "x=y=z"));
    EXPECT_TRUE(WriteIniValue(file, "Text", "unicode", "Größe"));
    EXPECT_TRUE(WriteIniValue(file, "Text", "empty", ""));
    const Entries expected = {
        {{"Options", "Seconds"}, "42"}, {{"Window", "position"}, "0,1,400,400,400,400"},
        {{"Window", "flags"}, "3"},     {{"Text", "equals"}, "x=y=z"},
        {{"Text", "unicode"}, "Größe"}, {{"Text", "empty"}, ""},
    };
    EXPECT_EQ(ReadWithConfigparser(file), expected);
}

// A name or value that would not read back as written could smuggle lines into the file; such a
// write is refused and the file stays exactly as it was.
TEST(IniWrite, RefusesWhatWouldNotReadBack) {
    struct Case {
        std::string section;
        std::string key;
        std::string value;
    };
    const Case cases[] = {
        {"Options", "Seconds", "600\r\n[Evil]\r\nk=v"},
        {"Options", "Seconds", "600\nEvil=1"},
        {"Options", "Seconds", "600\rEvil=1"},
        {"Options", "Seconds", "600\0Evil"s},
        {"Options", "Seconds", " 600"},
        {"Options", "Seconds", "600\t"},
        {"Options", "Seconds", "\"600\""}, // would read back without its quotes
        {"Options", "Seconds", "'a b'"},
        {"Options", "Evil\nSeconds", "1"},
        {"Options", "Evil=1\0"s, "1"},
        {"Options", "a=b", "1"},
        {"Options", "", "1"},
        {"Options", " Seconds", "1"},
        {"Options", "Seconds ", "1"},
        {"Options", ";Seconds", "1"},
        {"Options", "[Evil]", "1"},
        {"Options]\n[Evil", "k", "1"},
        {"Opt]ions", "k", "1"},
        {"Opt\rions", "k", "1"},
        {"Opt\0ions"s, "k", "1"},
        {"", "k", "1"},
        {" Options", "k", "1"},
        {"Options\t", "k", "1"},
    };
    const std::string original = "[Options]\r\nSeconds=600\r\n";
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    WriteBytes(file, original);
    for (const Case& c : cases) {
        EXPECT_FALSE(CIniDocument::IsStorable(c.section, c.key, c.value)) << c.key << c.value;
        EXPECT_FALSE(WriteIniValue(file, c.section, c.key, c.value)) << c.key << c.value;
        EXPECT_EQ(ReadBytes(file), original) << c.key << c.value;
    }
    EXPECT_FALSE(WriteIniValue(folder.Path() / "new.ini", "Options", "a=b", "1"));
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"Quorvel.ini"});
}

// Where a write cannot happen it fails quietly and leaves everything as it was. Read-only here
// means no write permission for anyone, which binds a process running as root as well, so these
// cases need no privileges of their own.
TEST(IniWrite, FailsWithoutTouchingAnything) {
    const std::string original = "[Options]\nSeconds=600\n";
    struct Case {
        const char* what;
        void (*prepare)(const fs::path& folder);
        const char* target; // relative to the folder
    };
    const Case cases[] = {
        {"read-only file",
         [](const fs::path& folder) {
             fs::permissions(folder / "Quorvel.ini", fs::perms::owner_read | fs::perms::group_read);
         },
         "Quorvel.ini"},
        {"new file in a read-only folder",
         [](const fs::path& folder) {
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         },
         "Other.ini"},
        {"missing folder", [](const fs::path&) {}, "missing/Quorvel.ini"},
        {"path is a folder", [](const fs::path& folder) { fs::create_directory(folder / "dir"); },
         "dir"},
        {"path below a file", [](const fs::path&) {}, "Quorvel.ini/Other.ini"},
        {"path is a FIFO", [](const fs::path& folder) { mkfifo((folder / "fifo").c_str(), 0600); },
         "fifo"},
        {"link loop",
         [](const fs::path& folder) {
             fs::create_symlink("loop-b", folder / "loop-a");
             fs::create_symlink("loop-a", folder / "loop-b");
         },
         "loop-a"},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        WriteBytes(folder.Path() / "Quorvel.ini", original);
        c.prepare(folder.Path());
        const std::vector<std::string> names = NamesIn(folder.Path());
        EXPECT_FALSE(WriteIniValue(folder.Path() / c.target, "Options", "Seconds", "42")) << c.what;
        EXPECT_EQ(ReadBytes(folder.Path() / "Quorvel.ini"), original) << c.what;
        EXPECT_EQ(NamesIn(folder.Path()), names) << c.what;
    }
}

// Whether a file can be written is found out by trying, not read from permission bits (which
// tell root it may write anywhere): the answer is what a write then does, and asking changes
// nothing. As root, the read-only folders here are the ones that fool a check of the bits.
TEST(IniWrite, CanWriteTellsWhatAWriteWillDo) {
    const std::string original = "[Options]\nSeconds=600\n";
    const auto readOnly = [](const fs::path& path) {
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec);
    };
    struct Case {
        const char* what;
        void (*prepare)(const fs::path& folder);
        const char* target; // relative to the folder
        bool writable;
    };
    const Case cases[] = {
        {"the file", [](const fs::path&) {}, "Quorvel.ini", true},
        {"a new file", [](const fs::path&) {}, "Other.ini", true},
        {"a link to a file yet to be made",
         [](const fs::path& folder) { fs::create_symlink("Later.ini", folder / "link.ini"); },
         "link.ini", true},
        {"a file in a read-only folder", readOnly, "Quorvel.ini", true},
        {"a new file in a read-only folder", readOnly, "Other.ini", false},
        {"a read-only file",
         [](const fs::path& folder) {
             fs::permissions(folder / "Quorvel.ini", fs::perms::owner_read);
         },
         "Quorvel.ini", false},
        {"a missing folder", [](const fs::path&) {}, "missing/Quorvel.ini", false},
        {"a folder", [](const fs::path& folder) { fs::create_directory(folder / "dir"); }, "dir",
         false},
        {"a path below a file", [](const fs::path&) {}, "Quorvel.ini/Other.ini", false},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        WriteBytes(folder.Path() / "Quorvel.ini", original);
        c.prepare(folder.Path());
        const std::vector<std::string> names = NamesIn(folder.Path());
        const fs::path target = folder.Path() / c.target;
        EXPECT_EQ(CanWriteIniFile(target), c.writable) << c.what;
        EXPECT_EQ(NamesIn(folder.Path()), names) << c.what;
        EXPECT_EQ(ReadBytes(folder.Path() / "Quorvel.ini"), original) << c.what;
        EXPECT_EQ(WriteIniValue(target, "Options", "Seconds", "42"), c.writable) << c.what;
    }
}

// A file that can only be rewritten in place (it has a second name) is writable only where the
// record that guards that rewrite can be kept; the answer again matches what a write does.
TEST(IniWrite, CanWriteAsksForTheRecordOfARewriteInPlace) {
    const std::string original = "[Options]\nSeconds=600\n";
    for (const bool recordFolderUsable : {true, false}) {
        TemporaryFolder folder;
        const fs::path file = folder.Path() / "Quorvel.ini";
        WriteBytes(file, original);
        fs::create_hard_link(file, folder.Path() / "second-name.ini");
        // Below a plain file no folder can be made.
        const fs::path state =
            recordFolderUsable ? folder.Path() / "state" : folder.Path() / "second-name.ini/state";
        const testsupport::ScopedVariable stateHome("XDG_STATE_HOME", state.string());
        EXPECT_EQ(CanWriteIniFile(file), recordFolderUsable);
        EXPECT_EQ(ReadBytes(file), original);
        EXPECT_EQ(WriteIniValue(file, "Options", "Seconds", "42"), recordFolderUsable);
    }
}

// Runs `write` in a child process that may write at most `maxFileSize` bytes into any file, as
// a disk with that much room would allow, and tells whether the write reported success.
bool WritesWithFileSizeLimit(rlim_t maxFileSize, bool (*write)(const fs::path&),
                             const fs::path& file) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{maxFileSize, maxFileSize};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(write(file) ? 0 : 1);
    }
    int status = 0;
    if (child == -1 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        throw std::runtime_error("the writing process failed");
    }
    return WEXITSTATUS(status) == 0;
}

// A disk that fills up while the new file is written leaves the old file in place. The child
// process that writes gets a file size limit, which fails its writes as a full disk would.
TEST(IniWrite, FullDiskLeavesTheOldFile) {
    const std::string original = "[Options]\nSeconds=600\n";
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    WriteBytes(file, original);

    const bool written = WritesWithFileSizeLimit(
        512,
        [](const fs::path& path) {
            return WriteIniValue(path, "Options", "Seconds", std::string(4096, '9'));
        },
        file);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"Quorvel.ini"});
}

// The platform writes a settings file where it is, so a folder that takes no new file does not
// keep a writable file from being updated. Read-only for everyone, the folder is read-only for
// this process too, even as root.
TEST(IniWrite, UpdatesAWritableFileInAReadOnlyFolder) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    WriteBytes(file,
               "; by hand\r\n[Options]\r\nSeconds=600\r\n[Window]\r\nposition=0,1,2,3,4,5\r\n");
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);

    EXPECT_TRUE(WriteIniValue(file, "Options", "Seconds", "42"));
    EXPECT_TRUE(WriteIniValue(file, "Window", "position", "2,3,100,200,300,400"));
    EXPECT_TRUE(WriteIniValue(file, "Options", "Seconds", "7"));
    EXPECT_EQ(
        ReadBytes(file),
        "; by hand\r\n[Options]\r\nSeconds=7\r\n[Window]\r\nposition=2,3,100,200,300,400\r\n");
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"Quorvel.ini"});
    // A new file still needs a folder that takes it.
    EXPECT_FALSE(WriteIniValue(folder.Path() / "New.ini", "Options", "Seconds", "42"));
}

// A settings file with several names (hard links) stays one file under all of them.
TEST(IniWrite, KeepsHardLinks) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    const fs::path link = folder.Path() / "shared.ini";
    WriteBytes(file, "[Options]\nSeconds=600\n[Window]\nposition=0,1,2,3,4,5\n");
    fs::create_hard_link(file, link);

    const std::pair<const char*, std::string> steps[] = {
        {"longer", "[Options]\nSeconds=123456789\n[Window]\nposition=0,1,2,3,4,5\n"},
        {"shorter", "[Options]\nSeconds=1\n[Window]\nposition=0,1,2,3,4,5\n"},
        {"same length", "[Options]\nSeconds=9\n[Window]\nposition=0,1,2,3,4,5\n"},
    };
    const char* values[] = {"123456789", "1", "9"};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_TRUE(WriteIniValue(link, "Options", "Seconds", values[i])) << steps[i].first;
        EXPECT_TRUE(fs::equivalent(file, link)) << steps[i].first;
        EXPECT_EQ(fs::hard_link_count(file), 2U) << steps[i].first;
        EXPECT_EQ(ReadBytes(file), steps[i].second) << steps[i].first;
    }
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"Quorvel.ini", "shared.ini"}));
}

// Rewritten in place, a file that the disk cannot hold grown is left as it was.
TEST(IniWrite, FullDiskLeavesTheOldFileWhenWritingInPlace) {
    const std::string original = "[Options]\nSeconds=600\n[Window]\nposition=0,1,2,3,4,5\n";
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    WriteBytes(file, original);
    fs::create_hard_link(file, folder.Path() / "link.ini");

    const bool written = WritesWithFileSizeLimit(
        512,
        [](const fs::path& path) {
            return WriteIniValue(path, "Options", "Seconds", std::string(4096, '9'));
        },
        file);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_EQ(fs::hard_link_count(file), 2U);

    // Within the room the disk has, the write goes through.
    EXPECT_TRUE(WritesWithFileSizeLimit(
        512, [](const fs::path& path) { return WriteIniValue(path, "Options", "Seconds", "42"); },
        file));
    EXPECT_EQ(ReadBytes(file), Replaced(original, "600", "42"));
    EXPECT_EQ(fs::hard_link_count(file), 2U);
}

// On a full disk: a settings file the disk cannot hold a second copy of still takes a change in
// place, as the platform's would, and where the file cannot grow at all it stays as it was.
TEST(IniWrite, AFullDiskTakesTheChangeInPlaceOrLeavesTheOldFile) {
    TemporaryFolder folder;
    const fs::path disk = folder.Path() / "disk";
    SmallFileSystem fileSystem(disk, "256k");
    if (!fileSystem.IsMounted()) {
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    }
    // Ten whole pages, so that growing by a byte takes a new one.
    const std::string head = "[Options]\nSeconds=600\n[Padding]\n";
    const std::string original = head + "p=" + std::string(40960 - head.size() - 3, 'p') + "\n";
    const fs::path file = disk / "Quorvel.ini";
    WriteBytes(file, original);
    const fs::path filler = disk / "filler";
    FillUp(filler);

    EXPECT_FALSE(WriteIniValue(file, "Options", "Seconds", "4200"));
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_EQ(NamesIn(disk), (std::vector<std::string>{"Quorvel.ini", "filler"}));

    // Room for the change, not for a second copy of the file.
    fs::resize_file(filler, fs::file_size(filler) - 8192);
    EXPECT_TRUE(WriteIniValue(file, "Options", "Seconds", "4200"));
    EXPECT_EQ(ReadBytes(file), Replaced(original, "600", "4200"));
    EXPECT_EQ(NamesIn(disk), (std::vector<std::string>{"Quorvel.ini", "filler"}));
}

// A read-only mount refuses everyone, root included, whatever the bits say.
TEST(IniWrite, CanWriteSeesAReadOnlyMount) {
    TemporaryFolder folder;
    const fs::path disk = folder.Path() / "disk";
    SmallFileSystem fileSystem(disk, "64k");
    if (!fileSystem.IsMounted()) {
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    }
    WriteBytes(disk / "Quorvel.ini", "[Options]\nSeconds=600\n");
    ASSERT_EQ(mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    for (const char* name : {"Quorvel.ini", "Other.ini"}) {
        EXPECT_FALSE(CanWriteIniFile(disk / name)) << name;
        EXPECT_FALSE(WriteIniValue(disk / name, "Options", "Seconds", "42")) << name;
    }
}

// Settings files shared between users: where the folder takes no new file from us, or the file
// belongs to someone else, we may still write the file itself, and so we do, keeping its owner.
// The writer runs as a second user (nobody); setting up their files takes root.
TEST(IniWrite, UpdatesFilesOfOtherUsersThatWeMayWrite) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to set up files of a second user";
    }
    constexpr uid_t nobody = 65534;
    struct Case {
        const char* what;
        uid_t folderOwner;
        uid_t fileOwner;
        mode_t fileMode;
    };
    const Case cases[] = {
        {"our file in a folder we cannot write", 0, nobody, 0644},
        {"a file shared into our folder by its owner", nobody, 0, 0666},
    };
    for (const Case& c : cases) {
        TemporaryFolder base;
        fs::permissions(base.Path(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        const fs::path folder = base.Path() / "home";
        fs::create_directory(folder);
        const fs::path file = folder / "Quorvel.ini";
        WriteBytes(file, "[Options]\nSeconds=600\n");
        ASSERT_EQ(chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(chown(file.c_str(), c.fileOwner, c.fileOwner), 0);
        ASSERT_EQ(chmod(file.c_str(), c.fileMode), 0);

        // The second user's own state folder, where a rewrite in place keeps its record.
        const fs::path state = base.Path() / "state";
        fs::create_directory(state);
        ASSERT_EQ(chown(state.c_str(), nobody, nobody), 0);

        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            setenv("XDG_STATE_HOME", state.c_str(), 1);
            const bool asNobody =
                setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0;
            _exit(asNobody && WriteIniValue(file, "Options", "Seconds", "42") ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
        EXPECT_EQ(ReadBytes(file), "[Options]\nSeconds=42\n") << c.what;
        struct stat info {};
        ASSERT_EQ(stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, c.fileOwner) << c.what;
        EXPECT_EQ(info.st_mode & 07777, c.fileMode) << c.what;
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"Quorvel.ini"}) << c.what;
    }
}

TEST(IniWrite, KeepsTheFilesPermissions) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    WriteBytes(file, "[Options]\nSeconds=600\n");
    const fs::perms unusual = fs::perms::owner_read | fs::perms::owner_write |
                              fs::perms::group_read | fs::perms::others_write;
    fs::permissions(file, unusual);
    EXPECT_TRUE(WriteIniValue(file, "Options", "Seconds", "42"));
    EXPECT_EQ(fs::status(file).permissions(), unusual);
}

TEST(IniWrite, ReplacesTheFileBehindASymbolicLink) {
    TemporaryFolder folder;
    fs::create_directory(folder.Path() / "real");
    const fs::path file = folder.Path() / "real" / "Quorvel.ini";
    WriteBytes(file, "[Options]\nSeconds=600\n");
    const fs::path link = folder.Path() / "link.ini";
    fs::create_symlink("real/Quorvel.ini", link);

    EXPECT_TRUE(WriteIniValue(link, "Options", "Seconds", "42"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(file), "[Options]\nSeconds=42\n");
    EXPECT_EQ(NamesIn(folder.Path() / "real"), std::vector<std::string>{"Quorvel.ini"});

    // A link to a file not there yet is how a settings file gets kept elsewhere from the start.
    const fs::path dangling = folder.Path() / "dangling.ini";
    fs::create_symlink("real/Later.ini", dangling);
    EXPECT_TRUE(WriteIniValue(dangling, "Options", "Seconds", "7"));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(ReadBytes(folder.Path() / "real" / "Later.ini"), "[Options]\nSeconds=7\n");
}

// ---- Numbers ------------------------------------------------------------------------------------

// As the platform reads numbers; each case was checked with its own profile functions.
TEST(ProfileInt, ReadsNumbersAsThePlatformDoes) {
    constexpr int fallback = 600;
    const std::pair<std::string, int> cases[] = {
        {"42", 42},
        {"42 ; my note", 42},
        {"12abc", 12},
        {"-7", -7},
        {"+7", 7},
        {"\t 12", 12},
        {"\x01\x02 42", 42}, // control characters count as blanks
        {"007", 7},          // decimal, not octal
        {"0x1F", 31},
        {"0xaB", 171},
        {"0o17", 15},
        {"0b101", 5},
        {"-0x10", -16},
        {"0X1F", 0}, // prefixes are lower case only
        {"0x", 0},
        {"0xZ", 0},
        {"0b2", 0},
        {"00x10", 0},
        {"1e3", 1},
        {"3.5", 3},
        {"abc", 0},
        {" ", 0},
        {"-", 0},
        {"- 7", 0},
        {"+-3", 0},
        {"\"42", 0},
        {"\xEF\xBC\x94\xEF\xBC\x92", 0}, // "42" in full-width digits
        {"", fallback},
        // Beyond 32 bits, the low 32 bits.
        {"2147483647", 2147483647},
        {"2147483648", -2147483647 - 1},
        {"4294967295", -1},
        {"99999999999", 1215752191},
        {"-2147483649", 2147483647},
        {"18446744073709551616", 0},
        {"0x1ffffffff", -1},
        // Only the first 29 characters count.
        {"00000000000000000000000000042", 42},
        {"000000000000000000000000000042", 4},
        {"0b" + std::string(30, '1'), (1 << 27) - 1},
        {std::string(100'000, '9'), -1610612737}, // 29 nines
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(ParseProfileInt(text, fallback), number) << '"' << text.substr(0, 40) << '"';
    }
}

} // namespace
