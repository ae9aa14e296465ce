// The status window: a small top-most window that carries the "Seconds" option and its own
// placement from run to run.
#pragma once

#include "framework/dialog.h"

class CLockStatusDlg : public CDialog {
public:
    explicit CLockStatusDlg(CWnd* parent = nullptr);

    // The "Seconds" option: read once at initialisation, written back when the window goes.
    int ReadOptions();
    void WriteOptions();
    void SetTitle();

    // Writes the placement of `window` under `key` in the "Window" section; a normal window
    // stores `defaultShowCommand` as its show state.
    void SaveWindowPlacement(HWND window, LPCTSTR key, UINT defaultShowCommand);
    // Applies the placement stored under `key`, keeping the window's current size.
    void RestoreWindowPlacement(HWND window, LPCTSTR key);

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    HCURSOR OnQueryDragIcon() override;
    // Swallowed: a double click on the title bar neither maximises nor restores.
    void OnNcLButtonDblClk(UINT hitTest, POINT point) override;
    void OnDestroy() override;

private:
    HICON m_hIcon = nullptr;
    int m_nSeconds;
};
