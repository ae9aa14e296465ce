#include "app/quorvel.h"

#include "app/quorveldlg.h"
#include "app/settingspath.h"
#include "framework/modulefile.h"
#include "framework/trace.h"
#include "res/resource.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {
CLockStatusApp theApp;
} // namespace

BOOL CLockStatusApp::InitInstance() {
    CWinApp::InitInstance();
    AfxEnableControlContainer();

    char modulePath[PATH_MAX + 1] = "";
    GetModuleFileName(nullptr, modulePath, sizeof modulePath);
    const CString settingsPath = SettingsPathOf(modulePath);
    TRACE("%s\n", settingsPath.GetString());

    std::free(const_cast<char*>(m_pszProfileName));
    m_pszProfileName = strdup(settingsPath);

    CLockStatusDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

int main(int argc, char** argv) {
    InstallQuorvelResources();
    return AfxWinMain(argc, argv);
}
