#include "app/quorvel.h"

#include "app/quorveldlg.h"
#include "app/settingspath.h"
#include "app/settingsreport.h"
#include "framework/base/heapcopy.h"
#include "framework/base/trace.h"
#include "framework/files/failedsaves.h"
#include "framework/files/fileio.h"
#include "framework/files/modulefile.h"
#include "framework/files/programarguments.h"
#include "framework/files/settingsfolder.h"
#include "framework/shell/messagebox.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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
    std::string report;
    const std::vector<KeptAsideSave> keptAside = SavesKeptAside();
    for (const KeptAsideSave& kept : keptAside) {
        report += KeptAsideReport(kept, m_pszExeName);
    }
    const std::vector<FailedSave> failed = FailedSaves();
    for (const FailedSave& save : failed) {
        // A file whose old content is gone has said where its new content is.
        if (std::none_of(keptAside.begin(), keptAside.end(),
                         [&](const KeptAsideSave& kept) { return kept.path == save.path; })) {
            report += FailedSaveReport(save, m_pszExeName);
        }
    }
    // A save that was tried and failed has said why; otherwise the file may not have let us try.
    if (failed.empty()) {
        report += UnsavedSettingsReport(settings, m_pszExeName).value_or("");
    }
    if (!report.empty()) {
        TRACE("%s", report.c_str());
        AfxReportToUser(report.c_str());
    }
    return FALSE;
}

int main(int argc, char** argv) {
    UseProgramArguments(argc, argv);
    InstallQuorvelResources();
    return AfxWinMain(argc, argv);
}
