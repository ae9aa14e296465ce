// The desktop tests run as the application of the layer: AfxWinMain initialises the desktop
// exactly as for the program itself and calls InitInstance, which runs the tests on the GUI
// thread. Without a display AfxWinMain says so and fails: scripts/with-virtual-desktop.sh gives
// them one.
#include "framework/windowing/winapp.h"
#include "tests/support/desktop/mainloop.h"
#include "tests/support/desktop/testtemplates.h"

#include <gtest/gtest.h>

namespace {

class DesktopTestApp : public CWinApp {
public:
    BOOL InitInstance() override {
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
