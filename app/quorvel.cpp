#include "app/quorvel.h"

#include "app/quorveldlg.h"
#include "app/settingspath.h"
#include "app/settingsreport.h"
#include "framework/base/heapcopy.h"
#include "framework/base/trace.h"
#include "framework/files/modulefile.h"
#include "framework/files/programarguments.h"
#include "framework/files/settingsfolder.h"
#include "res/resource.h"

#include <cstdlib>

namespace {
CLockStatusApp theApp;
} // namespace

BOOL CLockStatusApp::InitInstance() {
    CWinApp::InitInstance();
    AfxEnableControlContainer();

    // Room for the longest path either platform gives.
    char modulePath[32 * 1024] = "";
    GetModuleFileName(nullptr, modulePath, sizeof modulePath);
    const SettingsChoice settings =
        ChooseSettingsFile(modulePath, UserSettingsFolder(), SystemProgramFolders());
    TRACE("%s\n", settings.path.GetString());
    ReportOversizedSettings(settings, m_pszExeName);

    std::free(const_cast<char*>(m_pszProfileName));
    m_pszProfileName = HeapCopy(settings.path);

    CLockStatusDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    ReportUnsavedSettings(settings, m_pszExeName);
    return FALSE;
}

int main(int argc, char** argv) {
    UseProgramArguments(argc, argv);
    InstallQuorvelResources();
    return AfxWinMain(argc, argv);
}
