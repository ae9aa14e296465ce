// A dialog, the same on every desktop: its template, its modal run and its default handlers.
// Making, showing and running its window is the backend's.
#include "framework/windowing/dialog.h"

#include "framework/base/trace.h"
#include "framework/resources/resources.h"
#include "framework/windowing/backend.h"
#include "framework/windowing/windowevents.h"

CDialog::CDialog(UINT templateId, CWnd*) : m_templateId(templateId) {}

INT_PTR CDialog::DoModal() {
    if (m_hWnd != nullptr) {
        return -1;
    }
    m_modalResult = -1;
    m_modalRunning = true;
    WindowEvents::Starting(this);
    const bool ran = platform::RunModal(m_templateId, AfxFindDialogTemplate(m_templateId));
    // Still waiting for its window: none was made.
    const bool made = WindowEvents::Starting(nullptr) != this;
    m_modalRunning = false;
    if (!ran || !made) {
        TRACE("DoModal: cannot create dialog %u\n", m_templateId);
        return -1;
    }
    return m_modalResult;
}

void CDialog::EndDialog(int result) {
    m_modalResult = result;
    m_modalRunning = false;
    if (IsWindow(m_hWnd)) {
        platform::EndModal(m_hWnd, result);
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnClose() {
    OnCancel();
}
