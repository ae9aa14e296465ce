// The message box, the same on every desktop: the application's name as its title and one OK
// button, whatever else was asked for.
#include "framework/shell/messagebox.h"

#include "framework/shell/backend.h"
#include "framework/windowing/winapp.h"

#include <cstdio>
#include <string>
#include <string_view>

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    const CWinApp* app = AfxGetApp();
    const char* title = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
    return platform::ShowMessageBox(text != nullptr ? text : "", title, type & MB_ICONMASK);
}

void AfxReportToUser(LPCTSTR text) {
    std::string_view lines = text != nullptr ? text : "";
    if (platform::HasStandardError()) {
        std::fwrite(lines.data(), 1, lines.size(), stderr);
        std::fflush(stderr);
        return;
    }
    // A box shows its text whole; the last line end would be an empty line below it.
    if (lines.ends_with('\n')) {
        lines.remove_suffix(1);
    }
    AfxMessageBox(std::string(lines).c_str(), MB_ICONERROR);
}
