// What a dialog does alike on every desktop: its template and its default handlers. Building
// and running its window is the backend's.
#include "framework/windowing/dialog.h"

CDialog::CDialog(UINT templateId, CWnd*) : m_templateId(templateId) {}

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
