#include "framework/posix/configurationfolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigurationFolder, FollowsTheBaseDirectoryRules) {
    struct Case {
        const char* xdgConfigHome;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/home/ann/.cfg", "/home/ann", "/home/ann/.cfg"},
        {nullptr, "/home/ann", "/home/ann/.config"},
        // Empty or relative: ignored, as the base directory rules say.
        {"", "/home/ann", "/home/ann/.config"},
        {"cfg", "/home/ann", "/home/ann/.config"},
        {"/etc/xdg-user", nullptr, "/etc/xdg-user"},
        // No place of one's own at all.
        {nullptr, nullptr, ""},
        {"", "", ""},
        {"relative", "also/relative", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigurationFolder(c.xdgConfigHome, c.home), c.folder)
            << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") << " "
            << (c.home ? c.home : "(unset)");
    }
}

} // namespace
