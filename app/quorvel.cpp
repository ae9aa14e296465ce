#include "app/quorvel.h"

#include "app/quorveldlg.h"
#include "app/settingspath.h"
#include "app/settingsreport.h"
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
    const SettingsChoice settings =
        ChooseSettingsFile(modulePath, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    TRACE("%s\n", settings.path.GetString());
    ReportOversizedSettings(settings, m_pszExeName);

    std::free(const_cast<char*>(m_pszProfileName));
    m_pszProfileName = strdup(settings.path);

    CLockStatusDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    ReportUnsavedSettings(settings, m_pszExeName);
    return FALSE;
}

int main(int argc, char** argv) {
    InstallQuorvelResources();
    return AfxWinMain(argc, argv);
}
