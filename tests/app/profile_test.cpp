// The application's profile functions on real settings files, as the status window uses them.
#include "app/placementrecord.h"
#include "app/settings.h"
#include "framework/base/trace.h"
#include "framework/windowing/winapp.h"
#include "tests/support/configparser.h"
#include "tests/support/profileapp.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;
using Entries = IniEntries;
using settings::defaultPlacementRecord;
using settings::defaultSeconds;
using settings::optionsSection;
using settings::positionKey;
using settings::secondsKey;
using settings::windowSection;

// ---- Reading ----------------------------------------------------------------------------------

TEST(Profile, MissingFileOrKeyGivesTheDefaults) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    // The cases run in order in one folder: "no file" must come first, since every later case
    // leaves a file behind. The "names swapped" case shows that section and key each match only in
    // their own role.
    const std::pair<const char*, std::string> files[] = {
        {"no file", ""},
        {"other keys", "[Options]\nMinutes=42\n[Window]\nsize=1,2\n"},
        {"names swapped", "[Seconds]\nOptions=42\n[position]\nWindow=1,1,10,20\n"},
        {"empty file", "\n"},
    };
    for (const auto& [what, bytes] : files) {
        // Empty bytes mean writing no file at all, which is why "empty file" holds a line break.
        if (!bytes.empty()) {
            WriteBytes(file, bytes);
        }
        ProfileApp app(file);
        EXPECT_EQ(app.GetProfileInt(optionsSection, secondsKey, defaultSeconds), defaultSeconds)
            << what;
        EXPECT_EQ(app.GetProfileString(windowSection, positionKey, defaultPlacementRecord),
                  defaultPlacementRecord)
            << what;
        // Without a default, a missing key reads as empty text.
        EXPECT_EQ(app.GetProfileString(windowSection, positionKey), "") << what;
    }
}

TEST(Profile, ReadingNeverCreatesOrChangesTheFile) {
    TemporaryFolder folder;
    ProfileApp app(folder.Path() / "Quorvel.ini");
    app.GetProfileInt(optionsSection, secondsKey, defaultSeconds);
    app.GetProfileString(windowSection, positionKey, defaultPlacementRecord);
    // After two reads the folder is still empty, so reading neither created the file nor left
    // anything else behind.
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

TEST(Profile, AHandSetSecondsIsReadAndWrittenBackUnchanged) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    // The comment line, the blank line and the CRLF line ends are all things a write must not
    // touch.
    const std::string original = "; set by hand\r\n"
                                 "[Options]\r\n"
                                 "Seconds=42\r\n"
                                 "\r\n"
                                 "[Window]\r\n"
                                 "position=0,5,120,80,230,210\r\n";
    WriteBytes(file, original);
    ProfileApp app(file);
    const int seconds = app.GetProfileInt(optionsSection, secondsKey, defaultSeconds);
    EXPECT_EQ(seconds, 42);
    EXPECT_EQ(app.GetProfileString(windowSection, positionKey, defaultPlacementRecord),
              "0,5,120,80,230,210");
    EXPECT_TRUE(app.WriteProfileInt(optionsSection, secondsKey, seconds));
    // Writing back the same value leaves the file byte for byte as it was.
    EXPECT_EQ(ReadBytes(file), original);
}

// Values as people write them by hand are read as the platform reads them: a note after the
// number, quotes around a value, a number with trailing text. (The profile oracle test compares
// many more with the platform itself.)
TEST(Profile, HandWrittenValuesAreReadAsThePlatformReadsThem) {
    struct Case {
        std::string seconds;
        std::string position;
        int secondsRead;
        UINT flagsRead;
        UINT showCmdRead;
    };
    // Notes, one pair of double or single quotes, and spaces inside the quotes are dropped.
    // GetProfileInt reads "0x2A" as 42 and "-0b101" as -5, unlike ParsePlacementNumber, which
    // reads "0x1F" as 0. "4294967295" wraps to -1, and an empty value, even when quoted, counts as
    // absent and gives the default.
    const Case cases[] = {
        {"42 ; my note", "2,3,10,20,110,150", 42, 2, SW_SHOWMAXIMIZED},
        {"12abc", "0,1,10,20,110,150", 12, 0, SW_SHOWNORMAL},
        {"\"42\"", "\"2,3,10,20,110,150\"", 42, 2, SW_SHOWMAXIMIZED},
        {"'42'", "'2,3,10,20,110,150'", 42, 2, SW_SHOWMAXIMIZED},
        {"\" 42 \"", "  \"2,3,10,20\"  ", 42, 2, SW_SHOWMAXIMIZED},
        {"0x2A", "2,2,10,20", 42, 2, SW_SHOWMINIMIZED},
        {"-0b101", "0,1", -5, 0, SW_SHOWNORMAL},
        {"4294967295", "0,1", -1, 0, SW_SHOWNORMAL},
        {"abc", "0,1", 0, 0, SW_SHOWNORMAL},
        {"", "0,1", defaultSeconds, 0, SW_SHOWNORMAL},
        {"\"\"", "0,1", defaultSeconds, 0, SW_SHOWNORMAL},
    };
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    // One app serves every case while the file is rewritten before each one, so each read must see
    // the file as it is now.
    ProfileApp app(file);
    for (const Case& c : cases) {
        WriteBytes(file, "[Options]\r\nSeconds=" + c.seconds +
                             "\r\n[Window]\r\nposition=" + c.position + "\r\n");
        EXPECT_EQ(app.GetProfileInt(optionsSection, secondsKey, defaultSeconds), c.secondsRead)
            << c.seconds;
        // Only the flags and show command are checked; the size and the maximised position are
        // there only because the parse needs them.
        const WINDOWPLACEMENT placement = ParsePlacementRecord(
            app.GetProfileString(windowSection, positionKey, defaultPlacementRecord).str(),
            SIZE{110, 130}, POINT{-1, -1});
        EXPECT_EQ(placement.flags, c.flagsRead) << c.position;
        EXPECT_EQ(placement.showCmd, c.showCmdRead) << c.position;
    }
}

// A run reads the number a note follows and writes that number back, as the platform does: the
// 42 is kept, and so is every line the run does not own.
TEST(Profile, ANumberWithANoteSurvivesARun) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    // The note after the number and the quotes around the record are what the run must not carry
    // over.
    const std::string original = "; set by hand\r\n"
                                 "[Options]\r\n"
                                 "Seconds=42 ; my note\r\n"
                                 "\r\n"
                                 "[Window]\r\n"
                                 "position=\"0,5,120,80,230,210\"\r\n";
    WriteBytes(file, original);
    ProfileApp app(file);
    const int seconds = app.GetProfileInt(optionsSection, secondsKey, defaultSeconds);
    EXPECT_EQ(seconds, 42);
    const CString record = app.GetProfileString(windowSection, positionKey, defaultPlacementRecord);
    EXPECT_EQ(record, "0,5,120,80,230,210");
    EXPECT_TRUE(app.WriteProfileInt(optionsSection, secondsKey, seconds));
    EXPECT_TRUE(app.WriteProfileString(windowSection, positionKey, record));
    // The note and the quotes are gone from the lines the run wrote, while the comment, the blank
    // line and the CRLF ends stay.
    EXPECT_EQ(ReadBytes(file), "; set by hand\r\n"
                               "[Options]\r\n"
                               "Seconds=42\r\n"
                               "\r\n"
                               "[Window]\r\n"
                               "position=0,5,120,80,230,210\r\n");
    EXPECT_EQ(app.GetProfileInt(optionsSection, secondsKey, defaultSeconds), 42);
}

TEST(Profile, VeryLongLinesAreReadPast) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    const std::string longRecord = "2,3,10,20," + std::string(10'000, '7');
    // A million-byte line before any section has no '=', and a million-byte value sits ahead of
    // Seconds in [Options]. Both must be read past, not cut short or treated as the end of the
    // file.
    WriteBytes(file, std::string(1'000'000, 'x') +
                         "\n[Options]\nPadding=" + std::string(1'000'000, '=') +
                         "\nSeconds=42\n[Window]\nposition=" + longRecord + "\n");
    ProfileApp app(file);
    EXPECT_EQ(app.GetProfileInt(optionsSection, secondsKey, defaultSeconds), 42);
    // At most 4095 characters come back, enough for the record's first fields.
    const CString record = app.GetProfileString(windowSection, positionKey, defaultPlacementRecord);
    // The 10-byte head "2,3,10,20," plus the first 4085 sevens make up the 4095 characters.
    EXPECT_EQ(record, longRecord.substr(0, 4095));
    const WINDOWPLACEMENT placement = ParsePlacementRecord(record.str(), SIZE{1, 1}, POINT{0, 0});
    // The four fields that count all lie in the first ten characters, so the cut costs nothing;
    // the sevens form a fifth field, which is ignored.
    EXPECT_EQ(placement.showCmd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(placement.rcNormalPosition.top, 20);
}

// Keys before any section header belong to no section.
TEST(Profile, AFileWithoutSectionsHoldsNoKeys) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    const std::string original = "Seconds=42\nposition=1,1,10,20\n";
    WriteBytes(file, original);
    ProfileApp app(file);
    EXPECT_EQ(app.GetProfileInt(optionsSection, secondsKey, defaultSeconds), defaultSeconds);
    EXPECT_EQ(app.GetProfileString(windowSection, positionKey, defaultPlacementRecord),
              defaultPlacementRecord);

    EXPECT_TRUE(app.WriteProfileInt(optionsSection, secondsKey, 7));
    // The key is appended under a new [Options] header in the file's LF line ends; the sectionless
    // Seconds=42 stays where it was.
    EXPECT_EQ(ReadBytes(file), original + "[Options]\nSeconds=7\n");
    EXPECT_EQ(app.GetProfileInt(optionsSection, secondsKey, defaultSeconds), 7);
}

TEST(Profile, ABinaryFileReadsAsDefaultsAndIsNotDamaged) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    std::mt19937 random(4711);
    // 64 KiB of bytes from a fixed seed, so the same binary file is drawn every run.
    std::string binary(64 * 1024, '\0');
    for (char& byte : binary) {
        byte = static_cast<char>(random());
    }
    WriteBytes(file, binary);
    ProfileApp app(file);
    EXPECT_EQ(app.GetProfileInt(optionsSection, secondsKey, defaultSeconds), defaultSeconds);
    EXPECT_EQ(app.GetProfileString(windowSection, positionKey, defaultPlacementRecord),
              defaultPlacementRecord);
    // Reading alone left every byte unchanged.
    EXPECT_EQ(ReadBytes(file), binary);

    // A write adds its key and keeps every byte that was there.
    EXPECT_TRUE(app.WriteProfileInt(optionsSection, secondsKey, 42));
    // The written key may only add bytes after the original ones.
    EXPECT_EQ(ReadBytes(file).substr(0, binary.size()), binary);
    EXPECT_EQ(app.GetProfileInt(optionsSection, secondsKey, defaultSeconds), 42);
}

// ---- Writing ----------------------------------------------------------------------------------

TEST(Profile, WritesIntegersAsSignedDecimalText) {
    // INT_MIN checks that the most negative value gets its sign and every digit.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {42, "42"},
        {600, "600"},
        {-1, "-1"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    ProfileApp app(file);
    for (const auto& [value, text] : cases) {
        EXPECT_TRUE(app.WriteProfileInt(optionsSection, secondsKey, value));
        // Each write replaces the same key, so after every write the separate parser must find
        // exactly one entry.
        EXPECT_EQ(ReadWithConfigparser(file), (Entries{{{optionsSection, secondsKey}, text}}));
        EXPECT_EQ(app.GetProfileInt(optionsSection, secondsKey, defaultSeconds), value);
    }
}

// What the status window does on its first run: read the defaults, write both keys on close.
TEST(Profile, AFirstRunCreatesBothKeysAndTheNextRunReadsThem) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    {
        ProfileApp app(file);
        // No file yet, so the default 600 is read and then written back as is.
        const int seconds = app.GetProfileInt(optionsSection, secondsKey, defaultSeconds);
        EXPECT_TRUE(app.WriteProfileInt(optionsSection, secondsKey, seconds));
        EXPECT_TRUE(app.WriteProfileString(
            windowSection, positionKey, FormatPlacementRecord(0, SW_SHOW, RECT{-8, 80, 102, 210})));
    }
    // Only the settings file exists afterwards, so a write leaves no temporary or backup file
    // behind.
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"Quorvel.ini"});
    const Entries expected = {
        {{"Options", "Seconds"}, "600"},
        {{"Window", "position"}, "0,5,4294967288,80,102,210"},
    };
    EXPECT_EQ(ReadWithConfigparser(file), expected);

    // A new app reads the file afresh, as the next run would.
    ProfileApp nextRun(file);
    const WINDOWPLACEMENT placement = ParsePlacementRecord(
        nextRun.GetProfileString(windowSection, positionKey, defaultPlacementRecord).str(),
        SIZE{110, 130}, POINT{-1, -1});
    // The stored show command 5 is read back raw as SW_SHOW.
    EXPECT_EQ(placement.showCmd, SW_SHOW);
    EXPECT_EQ(placement.rcNormalPosition.left, -8);
    EXPECT_EQ(placement.rcNormalPosition.top, 80);
}

// A settings file that cannot be written is not reported: the write has no effect, and the
// next run reads the old values or the defaults.
TEST(Profile, WritesThatCannotHappenFailSilently) {
    const std::string original = "[Options]\nSeconds=42\n";
    struct Case {
        const char* what;
        // Capture-free lambdas convert to this function pointer. Each one sets up the failure
        // inside the fresh folder.
        void (*prepare)(const fs::path& folder);
        const char* profile; // relative to the folder
        int secondsAfter;
    };
    const Case cases[] = {
        {"missing folder", [](const fs::path&) {}, "missing/Quorvel.ini", defaultSeconds},
        {"profile is a folder",
         [](const fs::path& folder) { fs::create_directory(folder / "Other.ini"); }, "Other.ini",
         defaultSeconds},
        // Writable by no one: binds root as well, as the platform's read-only attribute does.
        {"read-only file",
         [](const fs::path& folder) {
             fs::permissions(folder / "Quorvel.ini", fs::perms::owner_read);
         },
         "Quorvel.ini", 42},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        // Quorvel.ini is written in every case, even when the profile points elsewhere, so it can
        // be checked afterwards for being left alone.
        WriteBytes(folder.Path() / "Quorvel.ini", original);
        c.prepare(folder.Path());
        // The names are taken after prepare, so only files the writes create would show up as a
        // difference.
        const std::vector<std::string> names = NamesIn(folder.Path());
        std::vector<std::string> reports;
        // Any trace the writes produce is caught here; the test expects none.
        AfxSetTraceSink([&](std::string_view line) { reports.emplace_back(line); });

        ProfileApp app(folder.Path() / c.profile);
        // The writes report failure to the caller, but nothing goes to the trace.
        EXPECT_FALSE(app.WriteProfileInt(optionsSection, secondsKey, 7)) << c.what;
        EXPECT_FALSE(app.WriteProfileString(windowSection, positionKey, "0,5,1,2,3,4")) << c.what;
        // The missing folder and the folder named as a profile read the default; the read-only
        // file still reads its old 42.
        EXPECT_EQ(app.GetProfileInt(optionsSection, secondsKey, defaultSeconds), c.secondsAfter)
            << c.what;

        // The sink refers to `reports`, which ends with this iteration, so it is cleared before
        // anything is checked.
        AfxSetTraceSink({});
        EXPECT_TRUE(reports.empty()) << c.what;
        EXPECT_EQ(NamesIn(folder.Path()), names) << c.what;
        EXPECT_EQ(ReadBytes(folder.Path() / "Quorvel.ini"), original) << c.what;
    }
}

// The platform writes the file where it is: a folder that takes no new file keeps no writable
// settings file from being updated.
TEST(Profile, AWritableFileInAReadOnlyFolderIsUpdated) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "Quorvel.ini";
    WriteBytes(file, "[Options]\nSeconds=42\n");
    // Read and execute only: the folder can be listed and entered but takes no new entry. The
    // writes below still succeed, so the file is changed where it is.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    ProfileApp app(file);
    EXPECT_TRUE(app.WriteProfileInt(optionsSection, secondsKey, 7));
    EXPECT_TRUE(app.WriteProfileString(windowSection, positionKey, "0,5,1,2,3,4"));
    EXPECT_EQ(ReadWithConfigparser(file),
              (Entries{{{"Options", "Seconds"}, "7"}, {{"Window", "position"}, "0,5,1,2,3,4"}}));
    // No second name appears in the folder, so the update made no new file beside Quorvel.ini.
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"Quorvel.ini"});
}

} // namespace
