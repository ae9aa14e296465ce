// The desktop tests run as the application of the layer: AfxWinMain initialises the desktop
// exactly as for the program itself and calls InitInstance, which runs the tests on the GUI
// thread.
#include "framework/winapp.h"
#include "tests/desktop/mainloop.h"
#include "tests/desktop/testtemplates.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

class DesktopTestApp : public CWinApp {
public:
    BOOL InitInstance() override {
        // These tests are about the desktop: without one there is nothing to test, and passing
        // would hide that.
        if (gdk_display_get_default() == nullptr) {
            std::fprintf(stderr, "The desktop tests need an X display with a window manager; "
                                 "run them through scripts/with-virtual-desktop.sh.\n");
            m_result = 1;
            return FALSE;
        }
        mainloop::SetGuiThread(std::this_thread::get_id());
        testtemplates::Install();
        m_result = RUN_ALL_TESTS();
        return FALSE;
    }

    int ExitInstance() override { return m_result; }

private:
    int m_result = 1;
};

DesktopTestApp theApp;

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return AfxWinMain(argc, argv);
}
