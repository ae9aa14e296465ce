/*
 * Keeps the one application object in a file-scope pointer that its constructor sets, and drives
 * the program from the entry point. The desktop starts first. AfxRunApplication then fills any
 * unset names from the executable's title and a string resource, and calls InitInstance and then
 * either Run or ExitInstance. Run handles desktop events until the main window loses its handle.
 * The profile functions read and write the initialization file named by m_pszProfileName, and the
 * names are heap copies that the destructor releases with free.
 */
#include "framework/windowing/winapp.h"

#include "framework/base/heapcopy.h"
#include "framework/files/inifile.h"
#include "framework/files/modulefile.h"
#include "framework/files/pathname.h"
#include "framework/resources/resources.h"
#include "framework/windowing/backend.h"

#include <cstdlib>
#include <string>

namespace {

// The most recently constructed CWinApp; a later construction replaces it, and a destructor clears
// it only while it still points at that object.
CWinApp* currentApp = nullptr;

// The string resource that names an application constructed without a name.
constexpr UINT applicationTitleString = 57344;

// Frees and then nulls the field, so a second call on the same field only frees a null pointer.
void FreeName(LPCTSTR& name) {
    std::free(const_cast<char*>(name));
    name = nullptr;
}

// The executable's name without folder and extension.
std::string ExecutableTitle() {
    // Room for the longest path either platform gives.
    char path[32 * 1024] = "";
    GetModuleFileName(nullptr, path, sizeof path);
    std::string title(FileNameOfPath(path));
    // Requiring dot > 0 keeps a leading-dot name whole: ".hidden" stays ".hidden", while
    // "viewer.exe" becomes "viewer".
    if (const auto dot = title.rfind('.'); dot != std::string::npos && dot > 0) {
        title.erase(dot);
    }
    return title;
}

bool IsName(LPCTSTR text) {
    return text != nullptr && *text != '\0';
}

} // namespace

CWinApp::CWinApp(LPCTSTR appName) {
    if (appName != nullptr) {
        // A null appName leaves the field null, and SetDefaultNames fills it before InitInstance
        // runs.
        m_pszAppName = HeapCopy(appName);
    }
    currentApp = this;
}

CWinApp::~CWinApp() {
    FreeName(m_pszAppName);
    FreeName(m_pszExeName);
    FreeName(m_pszProfileName);
    if (currentApp == this) {
        currentApp = nullptr;
    }
}

CWinApp* AfxGetApp() {
    return currentApp;
}

// Fills only the fields that are still null, so names a derived constructor set survive. For
// example, executable ".../viewer.bin" gives exe name "viewer", profile "viewer.INI", and the
// resource text as the application name, or "viewer" when the resource is absent.
void CWinApp::SetDefaultNames() {
    const std::string title = ExecutableTitle();
    if (m_pszExeName == nullptr) {
        m_pszExeName = HeapCopy(title.c_str());
    }
    if (m_pszAppName == nullptr) {
        const char* resourceName = AfxFindString(applicationTitleString);
        m_pszAppName = HeapCopy(resourceName != nullptr ? resourceName : title.c_str());
    }
    if (m_pszProfileName == nullptr) {
        m_pszProfileName = HeapCopy((title + ".INI").c_str());
    }
}

int AfxWinMain(int argc, char** argv) {
    // Without a desktop, nothing of the program runs: no window, no settings read or written.
    if (!platform::StartDesktop(argc, argv)) {
        return 1;
    }
    return AfxRunApplication();
}

int AfxRunApplication() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    app->SetDefaultNames();
    // When InitInstance returns FALSE, Run is skipped and ExitInstance's value becomes the exit
    // code.
    if (!app->InitInstance()) {
        return app->ExitInstance();
    }
    return app->Run();
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    // Ends once m_pMainWnd is null or its handle was cleared, which WindowEvents::Gone does when
    // the window is destroyed; a null main window at the start returns at once.
    while (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr) {
        platform::HandleNextEvent();
    }
    return ExitInstance();
}

HICON CWinApp::LoadIcon(UINT id) const {
    return platform::LoadAppIcon(id);
}

int CWinApp::ExitInstance() {
    return 0;
}

int CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
    if (!IsName(m_pszProfileName) || !IsName(section) || !IsName(entry)) {
        return defaultValue;
    }
    const auto value = ReadIniValue(m_pszProfileName, section, entry);
    // A key that is present hands its text and the default to ParseProfileInt, which decides what
    // unparsable text gives.
    return value ? ParseProfileInt(*value, defaultValue) : defaultValue;
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
    std::optional<std::string> value;
    if (IsName(m_pszProfileName) && IsName(section) && IsName(entry)) {
        value = ReadIniValue(m_pszProfileName, section, entry);
    }
    // A key that is present but empty gives an empty string, not the default.
    return value ? CString(std::move(*value)) : CString(defaultValue);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    // Stores the value as decimal text, which GetProfileInt reads back through ParseProfileInt.
    return WriteProfileString(section, entry, std::to_string(value).c_str());
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    // Unlike the reads, this accepts an empty section, entry or value; only null ones are refused.
    if (!IsName(m_pszProfileName) || section == nullptr || entry == nullptr || value == nullptr) {
        return FALSE;
    }
    return WriteIniValue(m_pszProfileName, section, entry, value) ? TRUE : FALSE;
}
