// The link label without a window: its initial state, setters that only store, the fallback
// command line, the error text and the shell's result convention.
#include "controls/hyperlink.h"
#include "framework/base/object.h"
#include "framework/graphics/syscolors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// COLORREF keeps red in its low byte: 0x00FF0000 is RGB(0, 0, 255), 0x008B1A55 is RGB(85, 26, 139)
// and 0x000000FF is RGB(255, 0, 0), the colours the screen checks read.
TEST(LinkLabel, StartsWithTheWebColoursUnderlinedFittedAndWithoutTarget) {
    const CLinkLabel link;
    EXPECT_EQ(link.GetLinkColor(), 0x00FF0000U);
    EXPECT_EQ(link.GetVisitedColor(), 0x008B1A55U);
    EXPECT_EQ(link.GetHoverColor(), 0x000000FFU);
    EXPECT_FALSE(link.IsVisited());
    EXPECT_TRUE(link.IsUnderlined());
    EXPECT_TRUE(link.IsFitToText());
    EXPECT_TRUE(link.GetLinkTarget().IsEmpty());
    EXPECT_EQ(link.GetHandCursor(), nullptr);
    EXPECT_EQ(link.GetSafeHwnd(), nullptr);
}

// With no window, every setter only updates stored state that the getters read back, and none
// creates a window.
TEST(LinkLabel, SettersBeforeAttachingOnlyStore) {
    CLinkLabel link;
    link.SetLinkTarget("https://example.org/");
    link.SetLinkColors(RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9));
    link.MarkVisited();
    link.SetUnderlined(FALSE);
    link.SetFitToText(FALSE);
    EXPECT_EQ(link.GetLinkTarget(), "https://example.org/");
    EXPECT_EQ(link.GetLinkColor(), RGB(1, 2, 3));
    EXPECT_EQ(link.GetVisitedColor(), RGB(4, 5, 6));
    EXPECT_EQ(link.GetHoverColor(), RGB(7, 8, 9));
    EXPECT_TRUE(link.IsVisited());
    EXPECT_FALSE(link.IsUnderlined());
    EXPECT_FALSE(link.IsFitToText());
    link.MarkVisited(FALSE);
    EXPECT_FALSE(link.IsVisited());
    EXPECT_EQ(link.GetSafeHwnd(), nullptr);
}

TEST(LinkLabel, AHoverColourOfMinusOneTakesTheDesktopsHighlightColour) {
    CLinkLabel link;
    // systemHighlight stands for the desktop's highlight colour rather than a fixed one.
    link.SetLinkColors(RGB(1, 2, 3), RGB(4, 5, 6), CLinkLabel::systemHighlight);
    EXPECT_EQ(link.GetHoverColor(), GetSysColor(COLOR_HIGHLIGHT));
    // The getter gives the resolved colour, not the stored marker, which is minus one as an
    // unsigned value.
    EXPECT_NE(link.GetHoverColor(), 0xFFFFFFFFU);
    EXPECT_EQ(link.GetLinkColor(), RGB(1, 2, 3));
}

TEST(LinkLabel, AnswersWithTheRunTimeClassOfAStaticControl) {
    const CLinkLabel link;
    // The record reported is CStatic's, and the class still counts as a CWnd and a CObject.
    EXPECT_EQ(link.GetRuntimeClass(), RUNTIME_CLASS(CStatic));
    EXPECT_TRUE(link.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(link.IsKindOf(RUNTIME_CLASS(CObject)));
}

// The buffer the command is assembled in, followed by bytes that must stay as they are.
struct GuardedCommand {
    // Writes beyond the command run into the guard, which is checked after each call.
    char command[CLinkLabel::fallbackCommandSize];
    char guard[64];
};

// The placeholder and everything after it are cut off, then a space and the target are appended:
// "viewer.exe -new %1 -x" is cut to "viewer.exe -new " and becomes "viewer.exe -new  page.htm",
// with two spaces; without a placeholder the space and target follow the whole command.
TEST(FallbackCommand, TheTargetReplacesThePlaceholderAndWhateverFollowsIt) {
    struct Case {
        const char* name;
        const char* registered;
        const char* target;
        const char* result;
    };
    // In v %1 "%1" the quoted placeholder is found first, so the bare %1 before it stays in the
    // result.
    const Case cases[] = {
        {"bare placeholder, arguments after it dropped", "viewer.exe -new %1 -x", "page.htm",
         "viewer.exe -new  page.htm"},
        {"quoted placeholder, the quotes dropped too", "viewer.exe -new \"%1\" -x", "page.htm",
         "viewer.exe -new  page.htm"},
        {"no placeholder: the target is appended", "viewer.exe -new", "page.htm",
         "viewer.exe -new page.htm"},
        {"empty command", "", "page.htm", " page.htm"},
        {"the quoted form is looked for first", "v %1 \"%1\"", "t", "v %1  t"},
        {"a lone percent sign is no placeholder", "v 100% -x", "t", "v 100% -x t"},
        {"multibyte text before the placeholder kept whole", "v\xC3\xA9\xE2\x80\x9C %1", "t",
         "v\xC3\xA9\xE2\x80\x9C  t"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        char command[CLinkLabel::fallbackCommandSize] = "";
        std::strcpy(command, each.registered);
        EXPECT_TRUE(CLinkLabel::PutTargetInCommand(command, each.target));
        EXPECT_STREQ(command, each.result);
    }
}

// With 259 command bytes and no placeholder the result is 259 + 1 + 259 = 519 characters, which
// fills the buffer up to its terminator; one more target byte cannot fit. A leading "%1" cuts the
// command to nothing, so 518 target bytes fit and 519 do not.
TEST(FallbackCommand, NeverWritesPastItsBuffer) {
    const std::string longestCommand(259, 'c');
    struct Case {
        const char* name;
        std::string registered;
        std::string target;
        bool fits;
    };
    const Case cases[] = {
        {"longest command and target: exactly full", longestCommand, std::string(259, 't'), true},
        {"one byte more than fits", longestCommand, std::string(260, 't'), false},
        {"a huge target", "viewer %1", std::string(100'000, 't'), false},
        {"a huge target, placeholder at the start", "%1", std::string(518, 't'), true},
        {"a huge target, placeholder at the start, one more", "%1", std::string(519, 't'), false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        GuardedCommand buffer{};
        // The guard is filled with a marker byte; any change to it shows a write past the command.
        std::memset(buffer.guard, 0x5A, sizeof buffer.guard);
        std::strcpy(buffer.command, each.registered.c_str());
        EXPECT_EQ(CLinkLabel::PutTargetInCommand(buffer.command, each.target.c_str()) != FALSE,
                  each.fits);
        if (!each.fits) {
            // A target that does not fit leaves the command exactly as it was registered.
            EXPECT_EQ(std::string(buffer.command), each.registered) << "changed though skipped";
        } else {
            EXPECT_EQ(std::strlen(buffer.command), sizeof buffer.command - 1);
        }
        for (char byte : buffer.guard) {
            ASSERT_EQ(byte, 0x5A) << "written past the buffer";
        }
    }
}

// The command has no terminator, and the zeroed guard supplies one just past the buffer, so only a
// search limited to the buffer sees it as unterminated and refuses it.
TEST(FallbackCommand, AnUnterminatedBufferOrNoTargetIsRefused) {
    GuardedCommand buffer{};
    std::memset(buffer.command, 'c', sizeof buffer.command);
    std::memset(buffer.guard, 0, sizeof buffer.guard);
    EXPECT_FALSE(CLinkLabel::PutTargetInCommand(buffer.command, "t"));
    char command[CLinkLabel::fallbackCommandSize] = "viewer %1";
    // A null target is refused, and the command is left as it was.
    EXPECT_FALSE(CLinkLabel::PutTargetInCommand(command, nullptr));
    EXPECT_STREQ(command, "viewer %1");
}

TEST(OpenError, NamesTheCodeAsASignedNumberAfterAnEmptyLine) {
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {2, "Unable to open hyperlink:\n\nUnknown error (2) occurred."},
        {31, "Unable to open hyperlink:\n\nUnknown error (31) occurred."},
        {-5, "Unable to open hyperlink:\n\nUnknown error (-5) occurred."},
        {0, "Unable to open hyperlink:\n\nUnknown error (0) occurred."},
    };
    for (const Case& each : cases) {
        // The code is written as a signed decimal after an empty line, so -5 appears as "-5" and 0
        // as "0".
        EXPECT_EQ(CLinkLabel::OpenErrorText(each.code), each.text);
    }
}

TEST(ShellResult, AboveThirtyTwoIsSuccessComparedUnsigned) {
    struct Case {
        UINT_PTR value;
        bool success;
    };
    // A result counts as success only above 32, so 32 itself fails.
    const Case cases[] = {
        {0, false},
        {2, false},
        {31, false},
        {32, false},
        {33, true},
        {42, true},
        // A handle value with the top bit set is large, not negative.
        {~UINT_PTR{0}, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.value);
        // The integer is cast to a handle, the form in which the shell's result arrives.
        EXPECT_EQ(ShellSucceeded(reinterpret_cast<HINSTANCE>(each.value)), each.success);
    }
}

} // namespace
