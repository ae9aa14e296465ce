// The platform's own profile functions as an oracle for our reader: a small Windows program
// (profile_oracle_win.cpp) run under Wine reads the file with GetPrivateProfileIntA and
// GetPrivateProfileStringA.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// What the platform read for one key.
struct PlatformProfileValue {
    int intWithDefault600 = 0;
    int intWithDefaultMinus5 = 0;
    // Nothing when the key is absent; otherwise its text in the platform's 8-bit code page.
    std::optional<std::string> text;
};

// Why the oracle cannot run here, or nothing when it can.
std::optional<std::string> WhyThePlatformProfileIsUnavailable();

// Reads each (section, key) of `file` with the platform's profile functions. Names are plain
// ASCII without quotes.
std::vector<PlatformProfileValue>
ReadWithPlatformProfile(const std::filesystem::path& file,
                        const std::vector<std::pair<std::string, std::string>>& keys);

} // namespace testsupport
