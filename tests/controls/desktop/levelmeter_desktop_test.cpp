// The level-meter window made in a real dialog.
#include "controls/levelmeter.h"
#include "framework/gtk/windowrecord.h"
#include "framework/resources/resources.h"
#include "framework/windowing/levelbarwindow.h"
#include "framework/windowing/windowattributes.h"
#include "tests/controls/desktop/controltemplates.h"
#include "tests/support/desktop/mainloop.h"
#include "tests/support/desktop/scripteddialog.h"
#include "tests/support/rects.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// Not an id of the template, so the dialog finds this control only once Create has made it.
constexpr UINT meterId = 1400;
// In pixels of the dialog's client area, compared as they stand with the window's place in its
// parent.
constexpr RECT meterRect{20, 120, 220, 136};

TEST(LevelmeterOnTheDesktop, CreateMakesALevelMeterChildAtTheRectangleWithTheId) {
    ScriptedDialog dialog(controltemplates::linksDialog);
    // Made through the runtime class, as dynamic creation makes it; the unique_ptr owns it.
    const std::unique_ptr<CObject> object(RUNTIME_CLASS(CLevelmeter)->CreateObject());
    auto& meter = dynamic_cast<CLevelmeter&>(*object);
    dialog.RunScript([&] {
        ASSERT_TRUE(meter.Create("ignored class", "Level", WS_CHILD | WS_VISIBLE, meterRect,
                                 &dialog, meterId));
        ASSERT_NE(meter.m_hWnd, nullptr);
        EXPECT_EQ(dialog.GetDlgItem(meterId), meter.m_hWnd);
        EXPECT_EQ(meter.GetDlgCtrlID(), static_cast<int>(meterId));
        EXPECT_EQ(GetParent(meter.m_hWnd), dialog.m_hWnd);
        RECT place{};
        GetWindowRectInParent(meter.m_hWnd, &place);
        EXPECT_TRUE(rects::Same(place, meterRect)) << rects::Describe(place);
        // Waits on the main loop until GTK has mapped the widget and given it the full width of
        // the rectangle.
        EXPECT_TRUE(mainloop::RunUntil([&] {
            return gtk_widget_get_mapped(meter.m_hWnd->widget) &&
                   gtk_widget_get_allocated_width(meter.m_hWnd->widget) ==
                       meterRect.right - meterRect.left;
        }));
        EXPECT_TRUE(GTK_IS_LEVEL_BAR(meter.m_hWnd->widget));

        // The level shown, clamped to the meter's range; a level that is no number shows none.
        EXPECT_EQ(GetLevelBarValue(meter.m_hWnd), 0.0);
        // Each level set and the value read back. The range is 0 to 1: 7 and infinity read back as
        // 1, while -3 and NaN read back as 0.
        const struct {
            double set;
            double shown;
        } levels[] = {{0.25, 0.25},
                      {7.0, 1.0},
                      {-3.0, 0.0},
                      {0.5, 0.5},
                      {std::numeric_limits<double>::quiet_NaN(), 0.0},
                      {std::numeric_limits<double>::infinity(), 1.0}};
        for (const auto& level : levels) {
            EXPECT_TRUE(SetLevelBarValue(meter.m_hWnd, level.set));
            EXPECT_EQ(GetLevelBarValue(meter.m_hWnd), level.shown) << "set " << level.set;
        }
        // The dialog's own window is no level bar, so setting a level on it fails.
        EXPECT_FALSE(SetLevelBarValue(dialog.m_hWnd, 0.5));

        // One object stands for one window.
        EXPECT_FALSE(meter.Create(nullptr, "Again", WS_CHILD, meterRect, &dialog, meterId + 1));
        EXPECT_EQ(dialog.GetDlgItem(meterId + 1), nullptr);
        // Ending the dialog destroys its children too, which is why the handle checked after the
        // script is null.
        dialog.EndDialog(IDOK);
    });
    // Gone with its parent.
    EXPECT_EQ(meter.m_hWnd, nullptr);
}

TEST(LevelmeterOnTheDesktop, AParentThatIsNoWindowHostsNothing) {
    // A CWnd that was never created has no window, so Create fails and the meter gets no handle.
    CWnd detached;
    CLevelmeter meter;
    EXPECT_FALSE(meter.Create(nullptr, "Level", WS_CHILD, meterRect, &detached, meterId));
    EXPECT_EQ(meter.m_hWnd, nullptr);
}

} // namespace
