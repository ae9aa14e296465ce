// CDialog: a top-level window built from a dialog template and run modally.
#pragma once

#include "framework/windowing/window.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Builds the window from the template, initialises it, shows it and runs until EndDialog;
    // then destroys it. Returns the EndDialog result, or -1 when the window cannot be created.
    virtual INT_PTR DoModal();
    // Ends the modal run with `result` once the current handler returns.
    void EndDialog(int result);

protected:
    // Binds the controls (UpdateData(FALSE)); returns TRUE to let the layer set the focus.
    virtual BOOL OnInitDialog();
    // The Enter key.
    virtual void OnOK();
    // The Escape key and the close command.
    virtual void OnCancel();
    void OnClose() override;

private:
    friend class WindowEvents;

    UINT m_templateId;
    int m_modalResult = -1;
    bool m_modalRunning = false;
};
