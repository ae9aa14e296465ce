#include "framework/windowing/dialog.h"

#include "framework/base/trace.h"
#include "framework/resources/resources.h"
#include "framework/win32/dialogtemplate.h"
#include "framework/win32/native.h"
#include "framework/win32/windowevents.h"

INT_PTR CDialog::DoModal() {
    if (m_hWnd != nullptr) {
        return -1;
    }
    // The executable's own dialog resource when it has one; otherwise the template the program
    // installed, laid out in memory as the platform takes it.
    std::vector<std::uint16_t> inMemory;
    if (const DialogTemplate* dialog = AfxFindDialogTemplate(m_templateId)) {
        inMemory = BuildDialogTemplate(*dialog);
    }
    m_modalResult = -1;
    m_modalRunning = true;
    WindowEvents::StartDialog(this);
    const std::intptr_t result =
        native::RunDialog(m_templateId, inMemory.empty() ? nullptr : inMemory.data());
    WindowEvents::StartDialog(nullptr);
    m_modalRunning = false;
    if (result == -1) {
        TRACE("DoModal: cannot create dialog %u\n", m_templateId);
        return -1;
    }
    return m_modalResult;
}

void CDialog::EndDialog(int result) {
    m_modalResult = result;
    m_modalRunning = false;
    if (IsWindow(m_hWnd)) {
        native::EndDialog(m_hWnd, result);
    }
}
