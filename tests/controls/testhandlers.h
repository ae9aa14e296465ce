// A desktop of the test's own in a temporary folder: handlers registered as the defaults for a
// test URI scheme and for web pages, each a small script that writes what it was given to a
// file. The process's XDG data and configuration folders are pointed there, so the real lookup
// of default handlers finds them and nothing else the machine may have.
#pragma once

#include "tests/support/temporaryfolder.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace testhandlers {

// The scheme whose default handler records what it opens.
inline constexpr const char* testScheme = "quorvel-test";
// The desktop ids of the handlers.
inline constexpr const char* schemeHandlerId = "quorvel-test-handler.desktop";
inline constexpr const char* browserId = "quorvel-test-browser.desktop";
// A handler whose command line is longer than a registry value may be.
inline constexpr const char* longCommandId = "quorvel-test-long.desktop";

class Desktop {
public:
    // Writes the handlers and points XDG_DATA_HOME and XDG_CONFIG_HOME at them: call before the
    // first lookup of a handler in the process.
    Desktop();

    const std::filesystem::path& Root() const { return m_folder.Path(); }
    // The handler script; the browser's command line is "SCRIPT -new %u -x", the scheme
    // handler's "SCRIPT %u".
    std::filesystem::path Script() const { return Root() / "handler.sh"; }
    // The arguments of the next handler run, joined by spaces; nullopt if none ran in time.
    std::optional<std::string> WaitForOpened(std::chrono::seconds deadline) const;

private:
    testsupport::TemporaryFolder m_folder;
};

} // namespace testhandlers
