// The picture control on Windows asks for the repaint of what a frame really changed: a frame
// that rewrites the whole picture and changes only a corner, and a loop restart that does the
// same, leave only that corner to repaint. Read from the platform's own record of what waits to
// be repainted, while no paint runs.
#include "framework/resources/resources.h"
#include "framework/windowing/dialog.h"
#include "picture/pictureex.h"
#include "tests/picture/cornergif.h"
#include "tests/picture/gifbuilder.h"
#include "tests/windows/paintoracle.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <span>
#include <thread>
#include <vector>

namespace {

constexpr UINT dialogId = 4344;
constexpr int pictureId = 1002;
constexpr std::array items{
    DialogItemTemplate{pictureId, "Static", "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 30},
};
constexpr DialogTemplate pictureDialog{
    dialogId, "Picture", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,        0,         0,
    160,      80,        "MS Sans Serif",
    8,        items};

class PictureDialog : public CDialog {
public:
    PictureDialog() : CDialog(dialogId) {}
    CPictureEx m_picture;
    void (*m_script)(PictureDialog&) = nullptr;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, pictureId, m_picture);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Shown, so that the platform records repaints; no paint runs until the script ends.
        ShowWindow(SW_SHOW);
        m_script(*this);
        m_picture.StopAnimation();
        EndDialog(IDOK);
        return TRUE;
    }
};

// Waits, without a time limit of its own, until the animation thread asks for a repaint.
paintoracle::Area NextRepaint(HWND window) {
    while (!paintoracle::HasPendingPaint(window)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const paintoracle::Area area = paintoracle::PendingPaint(window);
    paintoracle::ForgetPendingPaint(window);
    return area;
}

TEST(PictureOnWindows, AFrameThatChangesOnlyACornerAsksToRepaintOnlyThatCorner) {
    AfxSetDialogTemplates(std::span(&pictureDialog, 1));
    PictureDialog dialog;
    dialog.m_script = [](PictureDialog& shown) {
        CPictureEx& picture = shown.m_picture;
        const Bytes gif = CornerAnimation();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, gif.size());
        std::memcpy(GlobalLock(block), gif.data(), gif.size());
        GlobalUnlock(block);
        ASSERT_TRUE(picture.Load(block, static_cast<DWORD>(gif.size())));
        GlobalFree(block);
        ASSERT_EQ(GetDpiForWindow(picture.m_hWnd), USER_DEFAULT_SCREEN_DPI);
        paintoracle::ForgetPendingPaint(picture.m_hWnd);
        ASSERT_TRUE(picture.Draw());
        // The first frame shows the whole picture for the first time.
        const paintoracle::Area first = NextRepaint(picture.m_hWnd);
        EXPECT_EQ(first.right - first.left, 40);
        EXPECT_EQ(first.bottom - first.top, 30);
        // Then the corner comes and goes, with every restart of the loop.
        for (int step = 0; step < 8; ++step) {
            const paintoracle::Area area = NextRepaint(picture.m_hWnd);
            EXPECT_TRUE(area.left >= 36 && area.top >= 27 && area.right <= 40 && area.bottom <= 30)
                << "step " << step << ": " << area.left << "," << area.top << " to " << area.right
                << "," << area.bottom;
        }
    };
    dialog.DoModal();
}

} // namespace
