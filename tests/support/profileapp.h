// The application object as the application sets it up: the profile is a heap copy of the
// settings file's path.
#pragma once

#include "framework/windowing/winapp.h"

#include <cstring>
#include <filesystem>

namespace testsupport {

class ProfileApp : public CWinApp {
public:
    explicit ProfileApp(const std::filesystem::path& profile) {
        m_pszProfileName = strdup(profile.c_str());
    }
};

} // namespace testsupport
