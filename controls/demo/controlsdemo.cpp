// quorvel-controls-demo: one window with a link label and a level meter.
// Usage: quorvel-controls-demo [TARGET]   (the link's target; by default a web page)
#include "controls/hyperlink.h"
#include "controls/levelmeter.h"
#include "framework/base/muldiv.h"
#include "framework/files/programarguments.h"
#include "framework/graphics/display.h"
#include "framework/resources/resources.h"
#include "framework/windowing/dialog.h"
#include "framework/windowing/levelbarwindow.h"
#include "framework/windowing/winapp.h"

#include <array>
#include <cstdio>

namespace {

constexpr UINT demoDialogId = 300;
constexpr int linkId = 1001;
constexpr int meterId = 1002;
constexpr UINT_PTR meterTimerId = 1;
constexpr UINT meterTimerPeriod = 50;
// The meter's place in the client area, in pixels at 96 dpi.
constexpr RECT meterRect{12, 56, 228, 72};

// A place in pixels at 96 dpi on a window of `dpi`.
RECT AtDpi(const RECT& rect, UINT dpi) {
    const auto scaled = [dpi](LONG length) {
        return static_cast<LONG>(
            MulDiv(length, static_cast<int>(dpi), static_cast<int>(USER_DEFAULT_SCREEN_DPI)));
    };
    return {scaled(rect.left), scaled(rect.top), scaled(rect.right), scaled(rect.bottom)};
}

// The link starts empty, so it shows its target.
constexpr std::array demoItems{
    DialogItemTemplate{linkId, "Static", "", WS_CHILD | WS_VISIBLE, 8, 12, 150, 10},
};
constexpr std::array demoDialogs{
    DialogTemplate{demoDialogId, "Quorvel controls",
                   WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0,
                   0, 0, 160, 56, "MS Sans Serif", 8, demoItems},
};

class DemoDialog : public CDialog {
public:
    explicit DemoDialog(CString target) : CDialog(demoDialogId), m_target(std::move(target)) {}

protected:
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, linkId, m_link); }

    BOOL OnInitDialog() override {
        m_link.SetLinkTarget(m_target);
        CDialog::OnInitDialog();
        m_meter.Create(nullptr, "Level", WS_CHILD | WS_VISIBLE,
                       AtDpi(meterRect, GetDpiForWindow(m_hWnd)), this, meterId);
        SetTimer(meterTimerId, meterTimerPeriod);
        return TRUE;
    }

    // The meter rises and falls, so it shows that it is alive.
    void OnTimer(UINT_PTR) override {
        m_step = (m_step + 1) % 40;
        SetLevelBarValue(m_meter.m_hWnd, (m_step < 20 ? m_step : 40 - m_step) / 20.0);
    }

private:
    CString m_target;
    CLinkLabel m_link;
    CLevelmeter m_meter;
    int m_step = 0;
};

class DemoApp : public CWinApp {
public:
    DemoApp() : CWinApp("Quorvel controls") {}

    CString m_target = "https://example.org/";

    BOOL InitInstance() override {
        AfxEnableControlContainer();
        AfxSetDialogTemplates(demoDialogs);
        DemoDialog dialog(m_target);
        m_exitCode = dialog.DoModal() == -1 ? 1 : 0;
        return FALSE;
    }

    int ExitInstance() override { return m_exitCode; }

private:
    int m_exitCode = 0;
};

DemoApp theApp;

} // namespace

int main(int argc, char** argv) {
    UseProgramArguments(argc, argv);
    if (argc > 2) {
        std::fprintf(stderr, "usage: quorvel-controls-demo [TARGET]\n");
        return 2;
    }
    if (argc == 2) {
        theApp.m_target = argv[1];
    }
    return AfxWinMain(argc, argv);
}
