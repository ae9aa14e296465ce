// The link label attached to static controls of a real dialog on a real X server: attaching,
// fitting, the font's underline, the colours read back from the screen, the tooltip, the hover
// edge rule with the real pointer, the hand cursor and a click.
#include "controls/hyperlink.h"
#include "framework/graphics/cursor.h"
#include "framework/gtk/icons.h"
#include "framework/gtk/windowrecord.h"
#include "framework/windowing/windowattributes.h"
#include "tests/controls/desktop/controltemplates.h"
#include "tests/support/desktop/mainloop.h"
#include "tests/support/desktop/scripteddialog.h"
#include "tests/support/desktop/xserver.h"
#include "tests/support/rects.h"

// Before the X headers, whose macros (None, Bool...) would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace controltemplates;

// A link label whose hover flag and paints the test can read.
class ObservedLink : public CLinkLabel {
public:
    // Reads the base class's hover flag directly, so tests can wait on it without reading the
    // screen.
    BOOL IsHovering() const { return m_bHover; }
    // Calls the timer handler with an id of the caller's choosing, outside the link's own timer.
    void Tick(UINT_PTR id) { OnTimer(id); }
    // Counts OnPaint calls; tests set it back to 0 just before the span they measure.
    int m_paints = 0;

protected:
    // Counts first and then paints as the base does, so the drawing that the screen checks read is
    // unchanged.
    void OnPaint() override {
        ++m_paints;
        CLinkLabel::OnPaint();
    }
};

// Built from the linksDialog template; its six links are attached by id during data exchange, so
// anything set on them before RunScript is only stored until then and applied when they attach.
class LinksDialog : public ScriptedDialog {
public:
    LinksDialog() : ScriptedDialog(linksDialog) {}

    ObservedLink m_textLink;
    ObservedLink m_emptyLink;
    ObservedLink m_centredLink;
    ObservedLink m_rightLink;
    ObservedLink m_middleLink;
    ObservedLink m_keptLink;

protected:
    // Each DDX_Control subclasses the template's static control with that id into the matching
    // member; the ids and their rectangles come from controltemplates, which TemplateRect reads
    // back.
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, textLinkId, m_textLink);
        DDX_Control(exchange, emptyLinkId, m_emptyLink);
        DDX_Control(exchange, centredLinkId, m_centredLink);
        DDX_Control(exchange, rightLinkId, m_rightLink);
        DDX_Control(exchange, middleLinkId, m_middleLink);
        DDX_Control(exchange, keptLinkId, m_keptLink);
    }
};

// Gives the window's rectangle in its parent's coordinates, the same space TemplateRect uses, so
// the two compare field by field.
RECT PlaceInParent(CWnd& window) {
    RECT rect{};
    GetWindowRectInParent(window.m_hWnd, &rect);
    return rect;
}

// Copies the widget's tooltip text and frees the toolkit's string; a widget without a tooltip
// yields an empty string.
std::string TooltipOf(CWnd& window) {
    gchar* text = gtk_widget_get_tooltip_text(window.m_hWnd->widget);
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

// The Xlib display behind GDK's default display, so XTest events go to the server the dialog is
// shown on.
Display* XDisplay() {
    return gdk_x11_display_get_xdisplay(gdk_display_get_default());
}

// Moves the real pointer; screen -1 means the screen the pointer is on, and XFlush sends the
// request now rather than when the buffer next fills.
void MovePointer(POINT onScreen) {
    XTestFakeMotionEvent(XDisplay(), -1, onScreen.x, onScreen.y, CurrentTime);
    XFlush(XDisplay());
}

// A press and release of button 1, sent together; the move comes first so the press lands on the
// target.
void Click(POINT onScreen) {
    MovePointer(onScreen);
    XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);
    XFlush(XDisplay());
}

// What the screen shows of a link: how many pixels have exactly `color`, and whether one row
// has it across most of the link's width (the underline: glyphs never fill a row like that).
struct Appearance {
    int pixels = 0;
    bool underlined = false;
};

// Reads the link's on-screen rectangle row by row, `width` pixels a row, and compares each pixel
// with the colour repacked as 0xRRGGBB, since COLORREF keeps red in its low byte: RGB(85, 26, 139)
// becomes 0x551A8B.
Appearance AppearanceOf(CWnd& link, COLORREF color) {
    RECT area{};
    link.GetWindowRect(&area);
    const std::vector<std::uint32_t> pixels = xserver::ScreenPixels(area);
    const int width = area.right - area.left;
    const std::uint32_t wanted = (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
                                 (static_cast<std::uint32_t>(GetGValue(color)) << 8) |
                                 GetBValue(color);
    Appearance appearance;
    // The width check keeps an empty rectangle from being scanned at all.
    for (int y = 0; width > 0 && y < (area.bottom - area.top); ++y) {
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
        const int inRow = static_cast<int>(std::count(row, row + width, wanted));
        appearance.pixels += inRow;
        // A row counts as the underline when at least 90 percent of it has the colour: for a
        // 60-pixel-wide link that is 54 pixels, as 54 * 10 = 540 >= 60 * 9.
        appearance.underlined = appearance.underlined || inRow * 10 >= width * 9;
    }
    return appearance;
}

// Waits until the link shows `color` with or without its underline.
bool WaitForAppearance(CWnd& link, COLORREF color, bool underlined) {
    // Polls the screen through the main loop until it matches; requiring some pixels keeps a link
    // that has not painted yet from passing as not underlined.
    return mainloop::RunUntil([&] {
        const Appearance appearance = AppearanceOf(link, color);
        return appearance.pixels > 0 && appearance.underlined == underlined;
    });
}

// The text link has text and no target, the empty link a target and no text; on attaching each
// takes the missing one from the other, and the link gains SS_NOTIFY so the static control reports
// clicks.
TEST(LinkLabelOnTheDesktop, AttachingFillsTextAndTargetFromEachOther) {
    LinksDialog dialog;
    dialog.m_emptyLink.SetLinkTarget("https://example.org/quorvel");
    dialog.RunScript([&] {
        EXPECT_EQ(dialog.m_textLink.GetLinkTarget(), "Quorvel link");
        EXPECT_EQ(dialog.m_textLink.GetWindowText(), "Quorvel link");
        EXPECT_EQ(dialog.m_emptyLink.GetWindowText(), "https://example.org/quorvel");
        EXPECT_EQ(dialog.m_emptyLink.GetLinkTarget(), "https://example.org/quorvel");
        EXPECT_NE(GetWindowLong(dialog.m_textLink.m_hWnd, GWL_STYLE) & SS_NOTIFY, 0);
        dialog.EndDialog(IDOK);
    });
}

// Fitting is turned off on the kept link before attaching, so only that link keeps its template
// rectangle.
TEST(LinkLabelOnTheDesktop, TheWindowIsFittedToItsTextByItsAlignment) {
    LinksDialog dialog;
    dialog.m_keptLink.SetFitToText(FALSE);
    dialog.RunScript([&] {
        const RECT left = PlaceInParent(dialog.m_textLink);
        const RECT leftTemplate = TemplateRect(textLinkId);
        EXPECT_EQ(left.left, leftTemplate.left);
        EXPECT_EQ(left.top, leftTemplate.top);
        // "Quorvel link" is far narrower than 150 pixels and one line high.
        EXPECT_GT(left.right - left.left, 30);
        EXPECT_LT(left.right - left.left, 120);
        EXPECT_GT(left.bottom - left.top, 8);
        EXPECT_LT(left.bottom - left.top, 30);

        const RECT centred = PlaceInParent(dialog.m_centredLink);
        const RECT centredTemplate = TemplateRect(centredLinkId);
        // Sums of left and right are compared instead of midpoints to avoid halving; the tolerance
        // of 1 covers the truncation when the spare width is odd.
        EXPECT_LE(std::abs((centred.left + centred.right) -
                           (centredTemplate.left + centredTemplate.right)),
                  1);
        EXPECT_LT(centred.right - centred.left, centredTemplate.right - centredTemplate.left);
        EXPECT_EQ(centred.top, centredTemplate.top);

        const RECT right = PlaceInParent(dialog.m_rightLink);
        EXPECT_EQ(right.right, TemplateRect(rightLinkId).right);
        EXPECT_GT(right.left, TemplateRect(rightLinkId).left);

        const RECT middle = PlaceInParent(dialog.m_middleLink);
        const RECT middleTemplate = TemplateRect(middleLinkId);
        // The same check on top plus bottom for the vertically centred link, whose left edge stays
        // put.
        EXPECT_LE(
            std::abs((middle.top + middle.bottom) - (middleTemplate.top + middleTemplate.bottom)),
            1);
        EXPECT_LT(middle.bottom - middle.top, middleTemplate.bottom - middleTemplate.top);
        EXPECT_EQ(middle.left, middleTemplate.left);

        EXPECT_TRUE(rects::Same(PlaceInParent(dialog.m_keptLink), TemplateRect(keptLinkId)))
            << rects::Describe(PlaceInParent(dialog.m_keptLink));

        // Turned on later, fitting happens at once; a longer target refits the window but
        // leaves the text as it is.
        dialog.m_keptLink.SetFitToText(TRUE);
        EXPECT_LT(PlaceInParent(dialog.m_keptLink).right, TemplateRect(keptLinkId).right);
        const RECT before = PlaceInParent(dialog.m_textLink);
        dialog.m_textLink.SetLinkTarget("https://example.org/a/much/longer/target");
        EXPECT_EQ(dialog.m_textLink.GetWindowText(), "Quorvel link");
        // The window keeps its place and size because the text, which fitting measures, did not
        // change.
        EXPECT_TRUE(rects::Same(PlaceInParent(dialog.m_textLink), before));
        dialog.EndDialog(IDOK);
    });
}

// Each state is checked by its colour on screen, including the caller's own colours, which
// SetLinkColors takes in link, visited, hover order.
TEST(LinkLabelOnTheDesktop, TheScreenShowsTheColoursOfEachStateAndTheUnderline) {
    LinksDialog dialog;
    dialog.m_keptLink.SetUnderlined(FALSE);
    dialog.RunScript([&] {
        // The pointer well away from every link.
        MovePointer(POINT{1200, 1000});
        CLinkLabel& link = dialog.m_textLink;
        LOGFONT font{};
        // The underline is checked twice: on the font's lfUnderline flag and on the screen as a
        // nearly full row of the colour.
        GetLogFont(GetWindowFont(link.m_hWnd), &font);
        EXPECT_EQ(font.lfUnderline, 1);
        EXPECT_TRUE(WaitForAppearance(link, RGB(0, 0, 255), true)) << "link colour, underlined";

        GetLogFont(GetWindowFont(dialog.m_keptLink.m_hWnd), &font);
        EXPECT_EQ(font.lfUnderline, 0);
        EXPECT_TRUE(WaitForAppearance(dialog.m_keptLink, RGB(0, 0, 255), false))
            << "not underlined from the start";

        link.SetUnderlined(FALSE);
        EXPECT_TRUE(WaitForAppearance(link, RGB(0, 0, 255), false)) << "underline taken away";
        link.SetUnderlined(TRUE);
        // With the underline back on, marking visited switches to the default visited colour
        // RGB(85, 26, 139).
        link.MarkVisited();
        EXPECT_TRUE(WaitForAppearance(link, RGB(85, 26, 139), true)) << "visited colour";
        // The link is still visited, so of the three new colours the second, the visited one,
        // shows.
        link.SetLinkColors(RGB(0, 128, 0), RGB(200, 100, 0), RGB(255, 0, 0));
        EXPECT_TRUE(WaitForAppearance(link, RGB(200, 100, 0), true)) << "own visited colour";
        link.MarkVisited(FALSE);
        EXPECT_TRUE(WaitForAppearance(link, RGB(0, 128, 0), true)) << "own link colour";
        dialog.EndDialog(IDOK);
    });
}

TEST(LinkLabelOnTheDesktop, TheTooltipNamesTheTarget) {
    LinksDialog dialog;
    dialog.m_textLink.SetLinkTarget("https://example.org/tip");
    dialog.RunScript([&] {
        EXPECT_EQ(TooltipOf(dialog.m_textLink), "https://example.org/tip");
        EXPECT_EQ(TooltipOf(dialog.m_centredLink), "centred");
        // A new target set on an attached link replaces its tooltip at once.
        dialog.m_textLink.SetLinkTarget("https://example.org/other");
        EXPECT_EQ(TooltipOf(dialog.m_textLink), "https://example.org/other");
        dialog.EndDialog(IDOK);
    });
}

TEST(LinkLabelOnTheDesktop, ATargetThatIsNotUtf8ReachesTheScreenReadable) {
    // Latin-1, as a caller in another code page hands it over; the toolkit takes UTF-8 only.
    const char* latin1 = "https://example.org/caf\xE9";
    const char* readable = "https://example.org/caf\xEF\xBF\xBD";
    LinksDialog dialog;
    dialog.m_emptyLink.SetLinkTarget(latin1);
    dialog.RunScript([&] {
        // Shown text carries the `readable` bytes in place of the byte that is not valid UTF-8,
        // while the stored target keeps the caller's bytes.
        EXPECT_EQ(TooltipOf(dialog.m_emptyLink), readable);
        EXPECT_EQ(dialog.m_emptyLink.GetWindowText(), readable);
        // What is opened stays the caller's.
        EXPECT_EQ(dialog.m_emptyLink.GetLinkTarget(), latin1);
        // A target given later to an attached link is converted the same way.
        dialog.m_textLink.SetLinkTarget(latin1);
        EXPECT_EQ(TooltipOf(dialog.m_textLink), readable);
        dialog.EndDialog(IDOK);
    });
}

// `r` comes from GetWindowRect, so r.right and r.bottom are the first column and row outside; the
// real pointer placed there must not count as over the link.
TEST(LinkLabelOnTheDesktop, ThePointerOnTheRightOrBottomEdgeIsNotOverTheLink) {
    LinksDialog dialog;
    dialog.RunScript([&] {
        ObservedLink& link = dialog.m_middleLink;
        RECT r{};
        link.GetWindowRect(&r);
        struct Step {
            const char* name;
            POINT pointer;
            BOOL over;
        };
        // Each step turns the flag over, so waiting for it shows that a tick has seen it.
        const Step steps[] = {
            {"top-left corner", {r.left, r.top}, TRUE},
            {"right edge", {r.right, r.top}, FALSE},
            {"last pixel inside", {r.right - 1, r.bottom - 1}, TRUE},
            {"bottom edge", {r.left, r.bottom}, FALSE},
            {"left edge, middle", {r.left, (r.top + r.bottom) / 2}, TRUE},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            MovePointer(step.pointer);
            // RunUntil lets the link's own timer tick until the flag reaches the step's value.
            EXPECT_TRUE(mainloop::RunUntil([&] { return link.IsHovering() == step.over; }));
        }
        dialog.EndDialog(IDOK);
    });
}

TEST(LinkLabelOnTheDesktop, ATimerTickOfAnyIdTakesTheHoverFlagFromThePointer) {
    LinksDialog dialog;
    dialog.RunScript([&] {
        ObservedLink& link = dialog.m_textLink;
        // Only the ticks sent here reach it.
        link.KillTimer(1);
        RECT r{};
        link.GetWindowRect(&r);
        MovePointer(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        // 12345 is an id the link never started, yet the tick still reads the pointer; no main
        // loop runs between the move and the tick, so the tick takes the position the server has
        // at that moment.
        link.Tick(12345);
        EXPECT_TRUE(link.IsHovering());
        // Five pixels beyond both the right and bottom edges lies outside the link.
        MovePointer(POINT{r.right + 5, r.bottom + 5});
        link.Tick(0);
        EXPECT_FALSE(link.IsHovering());
        dialog.EndDialog(IDOK);
    });
}

// Whatever the desktop had to repaint is painted once `sentinel`, asked for a repaint now, has
// painted: the toolkit paints a window's pending areas together.
bool PaintPending(ObservedLink& sentinel) {
    // Resets the sentinel's count and invalidates it, then reports whether it painted before
    // RunUntil gave up.
    sentinel.m_paints = 0;
    sentinel.Invalidate();
    return mainloop::RunUntil([&] { return sentinel.m_paints > 0; });
}

// The link's own timer is killed so only the ticks sent here can repaint it.
TEST(LinkLabelOnTheDesktop, ATickRepaintsTheLinkOnlyWhenTheHoverChanges) {
    LinksDialog dialog;
    dialog.RunScript([&] {
        ObservedLink& link = dialog.m_textLink;
        link.KillTimer(1);
        RECT r{};
        link.GetWindowRect(&r);
        MovePointer(POINT{r.right + 40, r.bottom + 40});
        // This tick settles the flag at not hovering, whatever it was; PaintPending then flushes
        // any repaint it caused before the count is reset.
        link.Tick(1);
        // Another link of the same dialog is the sentinel, so its paints are counted apart from
        // the link's own.
        ASSERT_TRUE(PaintPending(dialog.m_rightLink));
        link.m_paints = 0;
        link.Tick(1);
        link.Tick(1);
        ASSERT_TRUE(PaintPending(dialog.m_rightLink));
        EXPECT_EQ(link.m_paints, 0) << "ticks without a hover change";

        // Moving into the middle turns the flag on, so the next tick has a change to repaint.
        MovePointer(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        link.Tick(1);
        EXPECT_TRUE(mainloop::RunUntil([&] { return link.m_paints > 0; }))
            << "the tick that brings the hover";
        dialog.EndDialog(IDOK);
    });
}

TEST(LinkLabelOnTheDesktop, ThePointerOverTheLinkShowsTheHandCursor) {
    LinksDialog dialog;
    dialog.RunScript([&] {
        CLinkLabel& link = dialog.m_textLink;
        // The attached link already holds a hand cursor, where an unattached CLinkLabel starts
        // with none.
        ASSERT_NE(link.GetHandCursor(), nullptr);
        RECT r{};
        link.GetWindowRect(&r);
        // The pointer starts far away and pending events are run, so the later move is a fresh
        // entry into the link.
        MovePointer(POINT{1200, 1000});
        mainloop::RunPending();
        MovePointer(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        // The HCURSOR holds a GdkCursor in its cursor member; the link's GDK window must carry
        // that same object.
        GdkWindow* surface = gtk_widget_get_window(link.m_hWnd->widget);
        EXPECT_TRUE(mainloop::RunUntil(
            [&] { return gdk_window_get_cursor(surface) == link.GetHandCursor()->cursor; }));
        dialog.EndDialog(IDOK);
    });
}

TEST(LinkLabelOnTheDesktop, AClickMarksTheLinkVisitedEvenWhenNothingOpensIt) {
    LinksDialog dialog;
    // No handler exists for this scheme: opening fails.
    dialog.m_textLink.SetLinkTarget("quorvel-nothing-handles-this:x");
    dialog.RunScript([&] {
        CLinkLabel& link = dialog.m_textLink;
        RECT r{};
        link.GetWindowRect(&r);
        EXPECT_FALSE(link.IsVisited());
        Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        // The flag is set even though opening the target fails.
        EXPECT_TRUE(mainloop::RunUntil([&] { return link.IsVisited() != FALSE; }));
        // While the pointer is still over it, the link keeps the hover colour.
        EXPECT_TRUE(WaitForAppearance(link, RGB(255, 0, 0), true));
        dialog.EndDialog(IDOK);
    });
}

// SetHandCursor(nullptr) makes the link build a hand cursor of its own; a caller's cursor then
// replaces it.
TEST(LinkLabelCursor, ACallersCursorReplacesTheHeldOneAndStaysTheCallers) {
    HCURSOR callers = AfxLoadThemeCursor("crosshair");
    ASSERT_NE(callers, nullptr);
    HCURSOR made = nullptr;
    {
        CLinkLabel link;
        link.SetHandCursor(nullptr);
        made = link.GetHandCursor();
        ASSERT_NE(made, nullptr);
        link.SetHandCursor(callers);
        EXPECT_EQ(link.GetHandCursor(), callers);
        // DestroyCursor fails on a handle already destroyed, so FALSE here shows the link
        // destroyed its own cursor when replacing it.
        EXPECT_FALSE(DestroyCursor(made)) << "the replaced cursor the link made is still alive";
        // Handing in the same cursor again changes nothing.
        link.SetHandCursor(callers);
        EXPECT_EQ(link.GetHandCursor(), callers);
    }
    // The link is destroyed at the end of the block; the caller's cursor must still exist for this
    // DestroyCursor to succeed.
    EXPECT_TRUE(DestroyCursor(callers)) << "the link destroyed the caller's cursor";
}

TEST(LinkLabelCursor, TheLinkDestroysTheCursorsItMadeOnce) {
    HCURSOR first = nullptr;
    HCURSOR second = nullptr;
    {
        CLinkLabel link;
        link.SetHandCursor(nullptr);
        first = link.GetHandCursor();
        // Asked again, it makes a new copy and lets the old one go.
        link.SetHandCursor(nullptr);
        second = link.GetHandCursor();
        ASSERT_NE(second, nullptr);
        // The new cursor may reuse the old handle's value, and then the old one cannot be checked
        // apart.
        if (second != first) {
            EXPECT_FALSE(DestroyCursor(first));
        }
    }
    // After the link's destruction, its last own cursor must already be gone.
    EXPECT_FALSE(DestroyCursor(second)) << "the link left its own cursor behind";
}

} // namespace
