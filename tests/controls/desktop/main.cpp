// The controls on a real X server with a real window manager. The tests run as the application
// of the layer, on the GUI thread, inside InitInstance.
#include "framework/windowing/winapp.h"
#include "tests/controls/desktop/controltemplates.h"
#include "tests/support/desktop/mainloop.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

class ControlsTestApp : public CWinApp {
public:
    ControlsTestApp() : CWinApp(controltemplates::applicationName) {}

    BOOL InitInstance() override {
        if (gdk_display_get_default() == nullptr) {
            std::fprintf(stderr, "The controls' desktop tests need an X display with a window "
                                 "manager; run them through scripts/with-virtual-desktop.sh.\n");
            return FALSE;
        }
        mainloop::SetGuiThread(std::this_thread::get_id());
        AfxEnableControlContainer();
        controltemplates::Install();
        m_result = RUN_ALL_TESTS();
        return FALSE;
    }

    int ExitInstance() override { return m_result; }

private:
    int m_result = 1;
};

ControlsTestApp theApp;

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return AfxWinMain(argc, argv);
}
