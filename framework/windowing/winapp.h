// CWinApp: the application object. Exactly one exists, a global constructed before main; the
// entry point initialises the desktop layer and calls InitInstance.
#pragma once

#include "framework/base/cstring.h"
#include "framework/base/wintypes.h"
#include "framework/windowing/window.h"

class CWinApp {
public:
    // Without a name, the application's name is string resource 57344.
    explicit CWinApp(LPCTSTR appName = nullptr);
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    // The start-up hook. Returning FALSE ends the program after ExitInstance.
    virtual BOOL InitInstance();
    // Runs the desktop's main loop until the main window is gone; returns the exit code.
    virtual int Run();
    virtual int ExitInstance();

    // The profile: section/key values of the initialization file m_pszProfileName, read as the
    // platform reads them (see inifile.h). A missing file or key, or an empty number, gives the
    // default; writes create file, section and key.
    int GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);

    HICON LoadIcon(UINT id) const;

    // The application's name.
    LPCTSTR m_pszAppName = nullptr;
    // The executable's name without folder and extension.
    LPCTSTR m_pszExeName = nullptr;
    // The initialization file of the profile functions: the executable's name plus ".INI" in
    // the current folder until the application replaces it. A heap string released with free.
    LPCTSTR m_pszProfileName = nullptr;
    CWnd* m_pMainWnd = nullptr;

private:
    friend int AfxRunApplication();

    // Fills the names the application did not set: the executable's, the application's (string
    // resource 57344) and the profile's.
    void SetDefaultNames();
};

CWinApp* AfxGetApp();

// The program's entry: initialises the layer, then AfxRunApplication.
int AfxWinMain(int argc, char** argv);
// What the entry does once the desktop is ready: fills the names the application did not set,
// then InitInstance, then Run or ExitInstance. 1 without an application object.
int AfxRunApplication();

// Lets dialogs host embedded controls; nothing to prepare on this desktop.
inline void AfxEnableControlContainer() {}
