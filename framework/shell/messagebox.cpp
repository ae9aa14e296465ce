// The message box, the same on every desktop: the application's name as its title and one OK
// button, whatever else was asked for.
#include "framework/shell/messagebox.h"

#include "framework/shell/backend.h"
#include "framework/windowing/winapp.h"

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    const CWinApp* app = AfxGetApp();
    const char* title = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
    return platform::ShowMessageBox(text != nullptr ? text : "", title, type & MB_ICONMASK);
}
