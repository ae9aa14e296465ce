// Opening targets through the desktop's real default handlers, and the registry that answers
// from them, against handlers this test registers (see testhandlers.h).
#include "controls/hyperlink.h"
#include "framework/base/trace.h"
#include "tests/controls/testhandlers.h"
#include "tests/support/tracelines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A handler runs apart from the test and writes its record later, so tests that expect a run poll
// up to this long.
constexpr std::chrono::seconds handlerDeadline{20};

// Set in main before any test runs, and used by every test below.
testhandlers::Desktop* desktop = nullptr;

using testsupport::TraceLines;

// Turns the HINSTANCE result into a number so it can be compared with 32 and with the SE_ERR_
// values.
UINT_PTR Code(HINSTANCE result) {
    return reinterpret_cast<UINT_PTR>(result);
}

TEST(OpenTarget, TheDefaultHandlerOfTheSchemeGetsTheTarget) {
    const char* target = "quorvel-test:page?x=1&y=two";
    const HINSTANCE result = CLinkLabel::OpenTarget(target, SW_SHOW);
    // Results above 32 count as success. 32 and below are the shell's error numbers.
    EXPECT_GT(Code(result), 32U);
    // The scheme handler's command is "SCRIPT %u", so the record is the target exactly, query
    // string included.
    EXPECT_EQ(desktop->WaitForOpened(handlerDeadline), target);
}

TEST(OpenTarget, AFileGoesToTheHandlerOfItsType) {
    const auto page = desktop->Root() / "page.htm";
    testsupport::WriteBytes(page, "<html><body>Quorvel</body></html>\n");
    const HINSTANCE result = CLinkLabel::OpenTarget(page.c_str(), SW_SHOW);
    // The browser's command wraps the target as "-new %u -x", so the record has those words around
    // the file's path.
    EXPECT_GT(Code(result), 32U);
    // A handler that takes URLs is given a local file by its path.
    EXPECT_EQ(desktop->WaitForOpened(handlerDeadline), "-new " + page.string() + " -x");
}

TEST(OpenTarget, FailuresAreTheShellsErrorNumbersAndStartNothing) {
    struct Case {
        const char* name;
        std::string target;
        UINT_PTR code;
    };
    // Each failure must return its specific error number, not just any value of 32 or less.
    const Case cases[] = {
        {"a file that does not exist", (desktop->Root() / "missing.htm").string(), SE_ERR_FNF},
        {"an empty target", "", SE_ERR_FNF},
        {"a scheme nobody handles", "quorvel-unclaimed:x", SE_ERR_NOASSOC},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(Code(CLinkLabel::OpenTarget(each.target.c_str(), SW_SHOW)), each.code);
    }
    // One second with no record shows that none of the three failures started a handler.
    EXPECT_EQ(desktop->WaitForOpened(std::chrono::seconds(1)), std::nullopt);
}

TEST(OpenTarget, AfterAFailureTheBrowsersCommandIsReportedNotStarted) {
    const TraceLines trace;
    EXPECT_LE(Code(CLinkLabel::OpenTarget("quorvel-unclaimed:page", SW_SHOW)), 32U);
    // The expected line has two spaces after -new, with the target after them. The browser's
    // trailing -x is absent. The text is searched for, not launched.
    EXPECT_NE(trace.Text().find(desktop->Script().string() + " -new  quorvel-unclaimed:page\n"),
              std::string::npos)
        << trace.Text();
    EXPECT_EQ(desktop->WaitForOpened(std::chrono::seconds(1)), std::nullopt);
}

TEST(RegistryDefault, TheClassOfWebPagesIsTheDefaultBrowser) {
    // The buffer is prefilled so the check proves the call overwrote it.
    char value[MAX_PATH] = "left over";
    EXPECT_EQ(CLinkLabel::ReadRegistryDefault(HKEY_CLASSES_ROOT, ".htm", value), ERROR_SUCCESS);
    EXPECT_STREQ(value, testhandlers::browserId);
}

// The key path and the result share one buffer, so the read must be done with the path before it
// writes the value.
TEST(RegistryDefault, OneBufferServesAsSubKeyAndValue) {
    char buffer[MAX_PATH] = "";
    std::strcpy(buffer, testhandlers::browserId);
    std::strcat(buffer, "\\shell\\open\\command");
    EXPECT_EQ(CLinkLabel::ReadRegistryDefault(HKEY_CLASSES_ROOT, buffer, buffer), ERROR_SUCCESS);
    // The registry's command has %1 where the desktop entry's Exec line has %u.
    EXPECT_EQ(std::string(buffer), desktop->Script().string() + " -new %1 -x");
}

TEST(RegistryDefault, MissingKeysAndOverlongValuesLeaveAnEmptyBuffer) {
    struct Case {
        const char* name;
        std::string subKey;
        LONG status;
    };
    const Case cases[] = {
        {"no such handler", "quorvel-none.desktop\\shell\\open\\command", ERROR_FILE_NOT_FOUND},
        {"an extension without a type", ".quorvel-unknown-extension", ERROR_FILE_NOT_FOUND},
        {"a command longer than 259 characters",
         std::string(testhandlers::longCommandId) + "\\shell\\open\\command", ERROR_MORE_DATA},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Prefilled again so an empty result shows the failure cleared the buffer rather than
        // leaving it untouched.
        char value[MAX_PATH] = "left over";
        EXPECT_EQ(CLinkLabel::ReadRegistryDefault(HKEY_CLASSES_ROOT, each.subKey.c_str(), value),
                  each.status);
        EXPECT_STREQ(value, "");
    }
}

TEST(RegistryDefault, NothingCanBeOpenedForWriting) {
    constexpr REGSAM keySetValue = 0x0002;
    HKEY key = nullptr;
    // 0x0002 is passed under the name keySetValue to ask for write access. The refusal must also
    // leave the out-handle null.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".htm", 0, keySetValue, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(key, nullptr);
}

TEST(FallbackCommand, AssembledFromTheDefaultBrowsersCommandLine) {
    char commandLine[CLinkLabel::fallbackCommandSize];
    ASSERT_TRUE(CLinkLabel::AssembleFallbackCommand("page.htm", commandLine));
    // The expected text is the browser's command up to its %1, a space, then the target, with -x
    // dropped.
    EXPECT_EQ(std::string(commandLine), desktop->Script().string() + " -new  page.htm");
}

} // namespace

int main(int argc, char** argv) {
    // Before anything looks a handler up.
    testhandlers::Desktop testDesktop;
    // testDesktop lives as long as main, so the pointer stays valid through RUN_ALL_TESTS.
    desktop = &testDesktop;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
