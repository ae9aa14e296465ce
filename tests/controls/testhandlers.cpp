/*
 * Builds a throwaway desktop under the test's temporary folder and reports what its handlers were
 * asked to open. The constructor writes one shell script and three desktop entries that run it. It
 * then writes a mimeapps.list that makes two of them defaults and points the XDG variables there.
 * Each run of the script leaves its arguments in opened.txt under Root(). WaitForOpened polls for
 * that file and deletes it after reading, so each record is returned once.
 */
#include "tests/controls/testhandlers.h"

#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;

namespace testhandlers {
namespace {

// The file is named by the id, which is also what mimeapps.list names. The MimeType list ends with
// ';', the separator of desktop entries.
void WriteDesktopEntry(const fs::path& folder, const char* id, const std::string& exec,
                       const char* mimeType) {
    testsupport::WriteBytes(folder / id, "[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Quorvel test handler\n"
                                         "NoDisplay=true\n"
                                         "Exec=" +
                                             exec + "\nMimeType=" + mimeType + ";\n");
}

} // namespace

Desktop::Desktop() {
    const fs::path applications = Root() / "data" / "applications";
    const fs::path config = Root() / "config";
    fs::create_directories(applications);
    fs::create_directories(config);

    // Written aside and renamed, so a reader never sees half a record.
    const fs::path opened = Root() / "opened.txt";
    // "$*" joins the script's arguments with spaces. The record therefore holds the whole command
    // tail after the script path, not only the target.
    testsupport::WriteBytes(Script(), "#!/bin/sh\nprintf '%s' \"$*\" > '" + opened.string() +
                                          ".part'\nmv '" + opened.string() + ".part' '" +
                                          opened.string() + "'\n");
    // The script must be executable to run as a handler. owner_all replaces any other bits the
    // file had.
    fs::permissions(Script(), fs::perms::owner_all);

    const std::string script = Script().string();
    WriteDesktopEntry(applications, schemeHandlerId, script + " %u",
                      "x-scheme-handler/quorvel-test");
    WriteDesktopEntry(applications, browserId, script + " -new %u -x", "text/html");
    // 280 characters of 'a' alone make this command longer than the 259 characters a MAX_PATH
    // buffer can hold with its terminator.
    WriteDesktopEntry(applications, longCommandId, script + " " + std::string(280, 'a') + " %u",
                      "text/x-quorvel-long");
    // Only the scheme and text/html get defaults. The long-command entry and its type are
    // installed but are the default for nothing.
    testsupport::WriteBytes(config / "mimeapps.list",
                            std::string("[Default Applications]\n") +
                                "x-scheme-handler/quorvel-test=" + schemeHandlerId + "\n" +
                                "text/html=" + browserId + "\n");
    // The last argument 1 overwrites any value the process inherited, so the machine's own
    // handlers are not consulted.
    setenv("XDG_DATA_HOME", (Root() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

std::optional<std::string> Desktop::WaitForOpened(std::chrono::seconds deadline) const {
    const fs::path opened = Root() / "opened.txt";
    const auto end = std::chrono::steady_clock::now() + deadline;
    // Polls every 20 ms until the file appears or the deadline passes. The script renames its
    // record into place, so a file that exists is already complete.
    while (std::chrono::steady_clock::now() < end) {
        std::error_code error;
        if (fs::exists(opened, error)) {
            std::string arguments = testsupport::ReadBytes(opened);
            // Removing the record lets the next wait report only a later handler run, not this one
            // again.
            fs::remove(opened, error);
            return arguments;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

} // namespace testhandlers
