// quorvel-picture FILE: shows a picture in a window through CPictureEx, playing an animation
// until the window is closed. A demonstration of the control and the subject of its on-screen
// tests and benchmarks.
#include "framework/files/pathname.h"
#include "framework/files/programarguments.h"
#include "framework/resources/resources.h"
#include "framework/shell/messagebox.h"
#include "framework/windowing/dialog.h"
#include "framework/windowing/winapp.h"
#include "picture/pictureex.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

constexpr UINT IDD_VIEWER = 100;
constexpr int IDC_VIEWER_PICTURE = 1000;
constexpr int exitUsage = 2;
constexpr int exitNoWindow = 3;
constexpr int exitNoPicture = 4;

// A small pop-up holding one static control; the control grows to the picture when it loads,
// and the viewer then fits its window around it.
constexpr std::array viewerItems{
    DialogItemTemplate{IDC_VIEWER_PICTURE, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 8, 8},
};
constexpr std::array viewerDialogs{
    DialogTemplate{IDD_VIEWER, "quorvel-picture",
                   WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT, 0,
                   0, 0, 8, 8, "MS Sans Serif", 8, viewerItems}};

class CViewerDialog : public CDialog {
public:
    explicit CViewerDialog(const char* path) : CDialog(IDD_VIEWER), m_path(path) {}

    bool m_bLoaded = false;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, IDC_VIEWER_PICTURE, m_picture);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetWindowText(CString(FileNameOfPath(m_path)));
        m_bLoaded = m_picture.Load(m_path) != FALSE;
        if (!m_bLoaded) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        FitToPicture();
        m_picture.Draw();
        return TRUE;
    }

    // A dialog keeps its template's size whatever its controls do, so the viewer asks for the
    // size that shows the whole picture: its own frame around the picture's extent.
    void FitToPicture() {
        RECT outer{};
        RECT client{};
        GetWindowRect(&outer);
        GetClientRect(&client);
        const SIZE picture = m_picture.GetPictureSize();
        const int frameWidth = (outer.right - outer.left) - (client.right - client.left);
        const int frameHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
        SetWindowPos(nullptr, 0, 0, picture.cx + frameWidth, picture.cy + frameHeight,
                     SWP_NOMOVE | SWP_NOZORDER);
    }

private:
    const char* m_path;
    CPictureEx m_picture;
};

class CViewerApp : public CWinApp {
public:
    CViewerApp() : CWinApp("quorvel-picture") {}

    const char* m_pszPath = nullptr;
    int m_nExitCode = 0;

    BOOL InitInstance() override {
        CWinApp::InitInstance();
        AfxSetDialogTemplates(viewerDialogs);
        CViewerDialog dialog(m_pszPath);
        m_pMainWnd = &dialog;
        if (dialog.DoModal() == -1) {
            // A missing display was already reported by the layer's start-up.
            std::fprintf(stderr, "quorvel-picture: cannot open a window\n");
            m_nExitCode = exitNoWindow;
        } else if (!dialog.m_bLoaded) {
            CString refusal;
            refusal.Format("quorvel-picture: %s: not a picture that can be shown\n", m_pszPath);
            AfxReportToUser(refusal);
            m_nExitCode = exitNoPicture;
        }
        m_pMainWnd = nullptr;
        return FALSE;
    }
    int ExitInstance() override { return m_nExitCode; }
};

CViewerApp theApp;

} // namespace

int main(int argc, char** argv) {
    UseProgramArguments(argc, argv);
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        AfxReportToUser("usage: quorvel-picture FILE\n"
                        "Shows a picture (an animated GIF plays) until the window closes.\n");
        return exitUsage;
    }
    theApp.m_pszPath = argv[1];
    return AfxWinMain(argc, argv);
}
