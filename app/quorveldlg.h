// The status window: a small top-most window whose picture tells whether the reference host
// resolves, and that carries the "Seconds" option and its own placement from run to run.
#pragma once

#include "app/backgroundlookup.h"
#include "app/indicatorstate.h"
#include "framework/probe/probe.h"
#include "framework/windowing/dialog.h"
#include "picture/pictureex.h"

#include <optional>

class CLockStatusDlg : public CDialog {
public:
    explicit CLockStatusDlg(CWnd* parent = nullptr);

    // The "Seconds" and "Host" options: read once at initialisation, written back when the
    // window goes ("Host" only when it was there).
    int ReadOptions();
    void WriteOptions();
    void SetTitle();

    // Timer 2 every 10 s; timer 1 ticks 200 ms after each probe result.
    void StartTimers();

    // Writes the placement of `window` under `key` in the "Window" section; a normal window
    // stores `defaultShowCommand` as its show state.
    void SaveWindowPlacement(HWND window, LPCTSTR key, UINT defaultShowCommand);
    // Applies the placement stored under `key`, keeping the window's current size.
    void RestoreWindowPlacement(HWND window, LPCTSTR key);

    // The reference host resolves: a name comes back for its address, an address for its
    // name. Blocks; any thread.
    static bool IsReferenceHostReachable(const HostToCheck& host);
    // Exactly one dial-up (point-to-point) link is up. Nothing calls it.
    static bool IsRasConnected();

    // The timer IDs and the message that brings a lookup's result.
    static constexpr UINT_PTR pictureTimer = 1;
    static constexpr UINT_PTR probeTimer = 2;
    static constexpr UINT pictureTimerInterval = 200;
    static constexpr UINT WM_PROBE_RESULT = WM_APP + 1;
    // The commands of the context menu.
    static constexpr UINT ID_START_AT_LOGIN = 32771;
    static constexpr UINT ID_CLOSE = 32772;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    void OnPostedMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNeedToolTipText(CString& text) override;
    void OnPaint() override;
    HCURSOR OnQueryDragIcon() override;
    // Swallowed: a double click on the title bar neither maximises nor restores.
    void OnNcLButtonDblClk(UINT hitTest, POINT point) override;
    // The menu of "Start at login", checked as the desktop keeps it now, and "Close".
    void OnContextMenu(CWnd* window, POINT point) override;
    void OnDestroy() override;

private:
    // Timer 2's step: starts a lookup on a helper thread, or, while one still runs, counts the
    // probe as failed and starts the next lookup when that one ends; a result comes back as
    // WM_PROBE_RESULT.
    void ProbeReferenceHost();
    // Takes a probe result and arms timer 1, whose next tick shows it.
    void ShowProbeResult(bool reachable);
    // Tells the picture's accessible name which face shows.
    void DescribeFace();
    IndicatorPicture& Picture();

    HICON m_hIcon = nullptr;
    IndicatorState m_indicator;
    int m_nSeconds;
    // The host checked (the built-in one until the options are read), and the "Host" option as
    // read, to write back unchanged.
    HostToCheck m_host;
    std::optional<CString> m_strHost;
    BackgroundLookup m_lookup;

    // The indicator's picture, control 1027, and the state machine's view of it.
    CPictureEx m_picture;
    IndicatorPictureOf<CPictureEx> m_shownPicture{m_picture};
};
