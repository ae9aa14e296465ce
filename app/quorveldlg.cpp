#include "app/quorveldlg.h"

#include "app/hostoption.h"
#include "app/loginstartchoice.h"
#include "app/placementrecord.h"
#include "app/referencehost.h"
#include "app/settings.h"
#include "framework/base/trace.h"
#include "framework/graphics/paintdc.h"
#include "framework/graphics/systemmetrics.h"
#include "framework/probe/probe.h"
#include "framework/windowing/menu.h"
#include "framework/windowing/winapp.h"
#include "res/resource.h"

namespace {

constexpr const char* windowTitle = "Hestrak";

BackgroundLookup LookupOf(const HostToCheck& host) {
    return BackgroundLookup([host] { return CLockStatusDlg::IsReferenceHostReachable(host); });
}

} // namespace

CLockStatusDlg::CLockStatusDlg(CWnd* parent)
    : CDialog(IDD_QUORVEL_DIALOG, parent), m_nSeconds(settings::defaultSeconds),
      m_host(ChooseReferenceHost(std::nullopt, ReferenceHostAddress(), "")),
      m_lookup(LookupOf(m_host)) {
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CLockStatusDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_PICTURE, m_picture);
}

IndicatorPicture& CLockStatusDlg::Picture() {
    return m_shownPicture;
}

BOOL CLockStatusDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    ReadOptions();
    SetTitle();
    RestoreWindowPlacement(m_hWnd, settings::positionKey);
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_indicator.ShowWaitingPicture(Picture(), CHighTime::Now());
    DescribeFace();
    EnableToolTips(TRUE);
    StartTimers();
    // The picture holds the focus, so that a screen reader says its face whenever the window
    // becomes active and whenever the face changes (a change of name away from the focus goes
    // unsaid). The focus is set here, hence FALSE.
    m_picture.SetFocus();
    return FALSE;
}

void CLockStatusDlg::StartTimers() {
    m_indicator.StartTimers(CHighTime::Now());
    // Timer 1 runs only while a probe result waits to be shown (see ShowProbeResult): a tick
    // with nothing pending would wake the program five times a second for nothing.
    SetTimer(probeTimer, ProbeIntervalMilliseconds());
}

void CLockStatusDlg::ShowProbeResult(bool reachable) {
    m_indicator.ApplyProbeResult(reachable);
    SetTimer(pictureTimer, pictureTimerInterval);
}

void CLockStatusDlg::OnTimer(UINT_PTR id) {
    switch (id) {
    case pictureTimer:
        if (m_indicator.Tick(Picture(), CHighTime::Now())) {
            DescribeFace();
        }
        // The result is shown; the next one arms the timer again. The running total loses
        // nothing: the tick after each result adds all the time since the previous locked tick.
        KillTimer(pictureTimer);
        break;
    case probeTimer:
        ProbeReferenceHost();
        break;
    default:
        break;
    }
}

void CLockStatusDlg::ProbeReferenceHost() {
    if (m_lookup.IsRunning()) {
        // No name within a whole probe period counts as none: unlocked (the lookup's own answer
        // still applies when it comes), and the next lookup starts as soon as this one ends.
        ShowProbeResult(false);
    }
    m_lookup.Request(GetMessageTarget(), WM_PROBE_RESULT);
}

void CLockStatusDlg::OnPostedMessage(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_PROBE_RESULT) {
        // What the user sees next comes from this answer; QUORVEL_TRACE shows it.
        TRACE("Probe: %s %s\n", m_host.text.c_str(), wParam != 0 ? "resolves" : "does not resolve");
        ShowProbeResult(wParam != 0);
        m_lookup.Finished();
    }
}

void CLockStatusDlg::DescribeFace() {
    m_picture.SetAccessibleName(WordsOf(m_indicator.Face(), m_host.text.c_str()));
}

BOOL CLockStatusDlg::OnNeedToolTipText(CString& text) {
    text = DescriptionOf(m_indicator.Face(), m_host.text.c_str(),
                         m_indicator.FaceShownFor(CHighTime::Now()));
    return TRUE;
}

bool CLockStatusDlg::IsReferenceHostReachable(const HostToCheck& host) {
    return HostResolves(host);
}

bool CLockStatusDlg::IsRasConnected() {
    return IsOnePointToPointLinkUp();
}

int CLockStatusDlg::ReadOptions() {
    CWinApp* app = AfxGetApp();
    m_nSeconds = app->GetProfileInt(settings::optionsSection, settings::secondsKey,
                                    settings::defaultSeconds);
    // No value of the file holds a line break: this default tells an absent key.
    constexpr const char* absent = "\n";
    const CString host = app->GetProfileString(settings::optionsSection, settings::hostKey, absent);
    m_strHost = host == absent ? std::nullopt : std::optional<CString>(host);
    m_host =
        ChooseReferenceHost(m_strHost ? std::optional<std::string>(m_strHost->str()) : std::nullopt,
                            ReferenceHostAddress(), app->m_pszExeName);
    m_lookup = LookupOf(m_host);
    return m_nSeconds;
}

void CLockStatusDlg::WriteOptions() {
    AfxGetApp()->WriteProfileInt(settings::optionsSection, settings::secondsKey, m_nSeconds);
    if (m_strHost) {
        AfxGetApp()->WriteProfileString(settings::optionsSection, settings::hostKey, *m_strHost);
    }
}

void CLockStatusDlg::SetTitle() {
    SetWindowText(windowTitle);
}

void CLockStatusDlg::SaveWindowPlacement(HWND window, LPCTSTR key, UINT defaultShowCommand) {
    if (!ASSERT(window != nullptr) || !ASSERT(IsWindow(window)) || !ASSERT(key != nullptr)) {
        return;
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(WINDOWPLACEMENT);
    GetWindowPlacement(window, &placement);
    const StoredShowState stored =
        StoredShowStateOf(placement.flags, placement.showCmd, defaultShowCommand);
    AfxGetApp()->WriteProfileString(
        settings::windowSection, key,
        FormatPlacementRecord(stored.flags, stored.showCmd, placement.rcNormalPosition));
}

void CLockStatusDlg::RestoreWindowPlacement(HWND window, LPCTSTR key) {
    if (!ASSERT(window != nullptr) || !ASSERT(IsWindow(window)) || !ASSERT(key != nullptr)) {
        return;
    }
    const CString record = AfxGetApp()->GetProfileString(settings::windowSection, key,
                                                         settings::defaultPlacementRecord);
    RECT current{};
    GetWindowRect(&current);
    const WINDOWPLACEMENT placement = ParsePlacementRecord(
        record.str(), SIZE{current.right - current.left, current.bottom - current.top},
        POINT{-GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER)});
    SetWindowPlacement(window, &placement);
}

void CLockStatusDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    dc.EraseBackground();
    RECT client{};
    GetClientRect(&client);
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CLockStatusDlg::OnQueryDragIcon() {
    return m_hIcon;
}

void CLockStatusDlg::OnNcLButtonDblClk(UINT, POINT) {}

void CLockStatusDlg::OnContextMenu(CWnd*, POINT point) {
    // Asked for from the keyboard: by the window, at its middle.
    if (point.x == -1 && point.y == -1) {
        RECT window{};
        GetWindowRect(&window);
        point = POINT{(window.left + window.right) / 2, (window.top + window.bottom) / 2};
    }
    // Read again every time: the desktop's session settings may have changed it meanwhile.
    const bool startsAtLogin = StartsAtLogin();
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING | (startsAtLogin ? MF_CHECKED : MF_UNCHECKED), ID_START_AT_LOGIN,
                    "&Start at login");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_CLOSE, "&Close");
    switch (menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, point.x, point.y, this)) {
    case ID_START_AT_LOGIN:
        if (!SetStartsAtLogin(!startsAtLogin)) {
            TRACE("Start at login: cannot %s it\n", startsAtLogin ? "turn off" : "turn on");
        }
        break;
    case ID_CLOSE:
        // As the close command does: the settings are saved as the window goes.
        OnClose();
        break;
    default:
        break;
    }
}

void CLockStatusDlg::OnDestroy() {
    WriteOptions();
    SaveWindowPlacement(m_hWnd, settings::positionKey, SW_SHOW);
    CDialog::OnDestroy();
}
