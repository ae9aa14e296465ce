// The link label on Windows draws its text transparent over its parent's background: it repaints
// only when its look changes, and then over that background painted again, never over its own
// old text. Read back from the platform's own record of what waits to be repainted, and from
// the screen.
#include "controls/hyperlink.h"
#include "framework/resources/resources.h"
#include "framework/windowing/dialog.h"
#include "framework/windowing/windowattributes.h"
#include "tests/windows/paintoracle.h"
#include "tests/windows/screenoracle.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace {

constexpr UINT dialogId = 4343;
constexpr int linkId = 1001;
constexpr std::array items{
    DialogItemTemplate{linkId, "Static", "Quorvel link", WS_CHILD | WS_VISIBLE, 10, 10, 100, 10},
};
constexpr DialogTemplate linkDialog{
    dialogId, "Link", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,        0,      0,
    160,      60,     "MS Sans Serif",
    8,        items};

class TickedLink : public CLinkLabel {
public:
    void Tick() { OnTimer(1); }
    BOOL IsHovering() const { return m_bHover; }
};

class LinkDialog : public CDialog {
public:
    LinkDialog() : CDialog(dialogId) {}
    TickedLink m_link;
    void (*m_script)(LinkDialog&) = nullptr;

protected:
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, linkId, m_link); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Only the ticks sent here reach it; shown, so that the platform records repaints.
        m_link.KillTimer(1);
        ShowWindow(SW_SHOW);
        m_script(*this);
        EndDialog(IDOK);
        return TRUE;
    }
};

void ForgetPendingPaints(LinkDialog& dialog) {
    paintoracle::ForgetPendingPaint(dialog.m_hWnd);
    paintoracle::ForgetPendingPaint(dialog.m_link.m_hWnd);
}

TEST(LinkLabelOnWindows, ATickRepaintsOnlyWhenTheHoverChangesAndThenOverTheParentsBackground) {
    AfxSetDialogTemplates(std::span(&linkDialog, 1));
    LinkDialog dialog;
    dialog.m_script = [](LinkDialog& shown) {
        TickedLink& link = shown.m_link;
        RECT onScreen{};
        link.GetWindowRect(&onScreen);
        const struct {
            const char* pointer;
            POINT at;
            bool hovering;
            bool changes;
        } steps[] = {
            {"away from the link", {onScreen.right + 40, onScreen.bottom + 40}, false, false},
            {"still away", {onScreen.right + 41, onScreen.bottom + 41}, false, false},
            {"onto the link",
             {(onScreen.left + onScreen.right) / 2, (onScreen.top + onScreen.bottom) / 2},
             true,
             true},
            {"still on it", {onScreen.left + 1, onScreen.top + 1}, true, false},
            {"off it again", {onScreen.right + 40, onScreen.bottom + 40}, false, true},
        };
        for (const auto& step : steps) {
            ForgetPendingPaints(shown);
            paintoracle::MovePointer(step.at.x, step.at.y);
            link.Tick();
            EXPECT_EQ(link.IsHovering() != FALSE, step.hovering) << step.pointer;
            EXPECT_EQ(paintoracle::HasPendingPaint(link.m_hWnd), step.changes) << step.pointer;
            EXPECT_EQ(paintoracle::HasPendingPaint(shown.m_hWnd), step.changes) << step.pointer;
            if (step.changes) {
                // The parent paints its background under the whole link again.
                RECT inParent{};
                GetWindowRectInParent(link.m_hWnd, &inParent);
                const paintoracle::Area pending = paintoracle::PendingPaint(shown.m_hWnd);
                EXPECT_LE(pending.left, inParent.left) << step.pointer;
                EXPECT_LE(pending.top, inParent.top) << step.pointer;
                EXPECT_GE(pending.right, inParent.right) << step.pointer;
                EXPECT_GE(pending.bottom, inParent.bottom) << step.pointer;
            }
        }
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    AfxSetDialogTemplates({});
}

// The link as it stands with its own hover timer running and the pointer away: its pixels on
// the screen shortly after it shows and some seconds of ticks later.
class LinkOverTimeDialog : public CDialog {
public:
    LinkOverTimeDialog() : CDialog(dialogId) {}
    std::vector<std::uint32_t> m_first;
    std::vector<std::uint32_t> m_later;

protected:
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, linkId, m_link); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        RECT onScreen{};
        m_link.GetWindowRect(&onScreen);
        paintoracle::MovePointer(onScreen.right + 60, onScreen.bottom + 60);
        SetTimer(firstLook, 500);
        return TRUE;
    }
    void OnTimer(UINT_PTR id) override {
        KillTimer(id);
        const std::vector<std::uint32_t> pixels =
            screenoracle::ScreenPixels(screenoracle::ClientOnScreen(m_link.m_hWnd));
        if (id == firstLook) {
            m_first = pixels;
            // Forty ticks of the hover timer.
            SetTimer(laterLook, 4000);
            return;
        }
        m_later = pixels;
        EndDialog(IDOK);
    }

private:
    static constexpr UINT_PTR firstLook = 7;
    static constexpr UINT_PTR laterLook = 8;
    CLinkLabel m_link;
};

TEST(LinkLabelOnWindows, TheLinkOnTheScreenStaysTheSameWhileItsHoverTimerRuns) {
    AfxSetDialogTemplates(std::span(&linkDialog, 1));
    LinkOverTimeDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    AfxSetDialogTemplates({});
    ASSERT_FALSE(dialog.m_first.empty());
    ASSERT_EQ(dialog.m_first.size(), dialog.m_later.size());
    int changed = 0;
    for (std::size_t i = 0; i < dialog.m_first.size(); ++i) {
        changed += dialog.m_first[i] != dialog.m_later[i] ? 1 : 0;
    }
    EXPECT_EQ(changed, 0) << "of " << dialog.m_first.size() << " pixels";
}

} // namespace
