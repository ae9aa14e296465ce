// One writer at a time, shown with a second process held off deterministically: this test
// process is the first writer, paused inside its save (the file loaded to be rewritten, its lock
// held), and a second writer process (settingswriter.cpp) stores a value meanwhile. It waits for
// the first; one that would have to wait too long gives up and leaves the file alone. For each
// way the file is written: replaced, rewritten in place because it has another name elsewhere,
// rewritten in place because its folder takes no new file. A file with another name elsewhere is
// written by the second writer through that other name.
#include "framework/files/fileio.h"
#include "framework/files/inifile.h"
#include "tests/framework/posix/sharedsettingsfile.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

const std::string settings = "[Options]\nSeconds=600\n[Window]\nposition=0,5,100,100,199,421\n";
// What the paused writer saves: its own Seconds.
const std::string firstWritersSettings =
    "[Options]\nSeconds=4200\n[Window]\nposition=0,5,100,100,199,421\n";
// What the second writer stores: its own place.
const char* secondWritersPlace = "0,5,300,300,399,421";

// The second writer, storing its place in `file`; its reports come through `reports`.
class SecondWriter {
public:
    explicit SecondWriter(const fs::path& file) {
        int report[2];
        if (pipe(report) != 0) {
            throw std::runtime_error("no pipe");
        }
        m_child = fork();
        if (m_child == 0) {
            dup2(report[1], STDOUT_FILENO);
            close(report[0]);
            close(report[1]);
            execl(SETTINGS_WRITER_PROGRAM, SETTINGS_WRITER_PROGRAM, "--once", file.c_str(),
                  "Window", "position", secondWritersPlace, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(report[1]);
        m_reports = report[0];
    }
    SecondWriter(const SecondWriter&) = delete;
    SecondWriter& operator=(const SecondWriter&) = delete;
    ~SecondWriter() {
        if (m_reports >= 0) {
            close(m_reports);
        }
    }

    // The next report: 'r' about to write, 'w' written, 'f' refused; 0 when it ended without.
    char NextReport() {
        char report = 0;
        return read(m_reports, &report, 1) == 1 ? report : 0;
    }

    // Whether it ended well, after its last report.
    bool Ends() {
        int status = 0;
        return waitpid(m_child, &status, 0) == m_child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

private:
    pid_t m_child = -1;
    int m_reports = -1;
};

std::string WithSecondWritersPlace(const std::string& bytes) {
    CIniDocument document(bytes);
    document.Set("Window", "position", secondWritersPlace);
    return document.Bytes();
}

class OneWriterAtATime : public testing::TestWithParam<SharedFile> {};

// The first writer holds the file for longer than the second waits: the second gives up and
// changes nothing; the first then saves what it meant to.
TEST_P(OneWriterAtATime, AWriterThatWaitsTooLongGivesUpAndLeavesTheFileAlone) {
    const SharedSettingsFile file(GetParam(), settings);
    std::optional<LoadedFile> first = LoadFileToRewrite(file.path, iniFileSizeLimit);
    ASSERT_EQ(first->state, FileState::loaded);

    SecondWriter second(file.otherName);
    EXPECT_EQ(second.NextReport(), 'r');
    EXPECT_EQ(second.NextReport(), 'f');
    EXPECT_TRUE(second.Ends());
    EXPECT_EQ(ReadBytes(file.path), settings);

    EXPECT_TRUE(SaveFile(file.path, *first, firstWritersSettings));
    EXPECT_EQ(ReadBytes(file.path), firstWritersSettings);
}

// The second writer starts while the first is paused inside its save, and the first then
// finishes: the second reads the file only after that, so both changes are in it.
TEST_P(OneWriterAtATime, AWriterWaitsForTheOneBeforeIt) {
    const SharedSettingsFile file(GetParam(), settings);
    std::optional<LoadedFile> first = LoadFileToRewrite(file.path, iniFileSizeLimit);
    ASSERT_EQ(first->state, FileState::loaded);

    SecondWriter second(file.otherName);
    ASSERT_EQ(second.NextReport(), 'r');
    EXPECT_TRUE(SaveFile(file.path, *first, firstWritersSettings));
    first.reset();
    EXPECT_EQ(second.NextReport(), 'w');
    EXPECT_TRUE(second.Ends());
    EXPECT_EQ(ReadBytes(file.path), WithSecondWritersPlace(firstWritersSettings));
}

// Someone who takes no lock of ours (an editor saving in place, the same length) changes the
// file between our read and our write: the change stays, and the save says it did not happen.
TEST_P(OneWriterAtATime, AChangeMadeMeanwhileWithoutTheLockIsKept) {
    const SharedSettingsFile file(GetParam(), settings);
    const LoadedFile first = LoadFileToRewrite(file.path, iniFileSizeLimit);
    ASSERT_EQ(first.state, FileState::loaded);
    const std::string handEdit = "[Options]\nSeconds=600\n[Window]\nposition=0,5,300,100,199,421\n";
    WriteBytes(file.path, handEdit);

    EXPECT_FALSE(SaveFile(file.path, first, firstWritersSettings));
    EXPECT_EQ(ReadBytes(file.path), handEdit);
}

INSTANTIATE_TEST_SUITE_P(EachWritePath, OneWriterAtATime,
                         testing::Values(SharedFile::replaced, SharedFile::hardLinked,
                                         SharedFile::inReadOnlyFolder),
                         SharedFileName);

} // namespace
