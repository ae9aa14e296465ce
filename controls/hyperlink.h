// CLinkLabel: a static text control that looks and acts like a web link. Attached to an
// existing static control, it steers the text's colour (link, visited, hover), underline and
// font, fits the window to its text, shows a hand cursor and a tooltip with its target, and
// opens the target with the desktop's default handler when clicked. The static control keeps
// drawing its own text.
#pragma once

#include "controls/linklayout.h"
#include "framework/graphics/dc.h"
#include "framework/graphics/font.h"
#include "framework/shell/registry.h"
#include "framework/shell/shell.h"
#include "framework/windowing/staticcontrol.h"
#include "framework/windowing/tooltip.h"

class CLinkLabel : public CStatic {
public:
    // The buffer the fallback command line is assembled in: twice MAX_PATH.
    static constexpr int fallbackCommandSize = 2 * MAX_PATH;
    // The hover colour that SetLinkColors replaces by the desktop's highlight colour.
    static constexpr COLORREF systemHighlight = 0xFFFFFFFF;

    CLinkLabel() = default;
    // Deletes the link font and destroys the hand cursor if the control made it.
    ~CLinkLabel() override;

    // Before the control is attached, every setter only stores its value: attaching reads them.
    void SetLinkTarget(CString target);
    CString GetLinkTarget() const { return m_strTarget; }
    void SetLinkColors(COLORREF link, COLORREF visited, COLORREF hover);
    COLORREF GetLinkColor() const { return m_clrLink; }
    COLORREF GetVisitedColor() const { return m_clrVisited; }
    COLORREF GetHoverColor() const { return m_clrHover; }
    void MarkVisited(BOOL visited = TRUE);
    BOOL IsVisited() const { return m_bVisited; }
    // A caller's cursor stays the caller's: the control shows it and never destroys it. The
    // cursor it replaces is destroyed if the control made it. nullptr makes a new hand cursor.
    void SetHandCursor(HCURSOR cursor);
    HCURSOR GetHandCursor() const { return m_hHandCursor; }
    void SetUnderlined(BOOL underline);
    BOOL IsUnderlined() const { return m_bUnderlined; }
    void SetFitToText(BOOL fit);
    BOOL IsFitToText() const { return m_bFitToText; }

    // Opening, apart from any control's state. OpenTarget returns the shell's result (above 32:
    // success); after a failure it traces the command line the default browser would be given.
    static HINSTANCE OpenTarget(LPCTSTR target, int showCommand);
    // The default value of root\subKey into `value` (at least MAX_PATH bytes), which is emptied
    // after the key is opened, so one buffer may be both sub-key and value. ERROR_SUCCESS or the
    // registry's error; a value of more than MAX_PATH - 1 characters fails and leaves it empty.
    static LONG ReadRegistryDefault(HKEY root, LPCTSTR subKey, LPTSTR value);
    // Shows the warning box with OpenErrorText.
    static void ShowOpenError(int errorCode);
    static CString OpenErrorText(int errorCode);
    // The open command registered for ".htm" pages with `target` in place of its placeholder;
    // FALSE when the registry has none or the result would not fit the buffer.
    static BOOL AssembleFallbackCommand(LPCTSTR target, char (&commandLine)[fallbackCommandSize]);
    // Cuts `command` at its first "%1" placeholder (quoted, else bare) and appends a space and
    // `target`; FALSE, leaving `command` as it was, when that would not fit the buffer.
    static BOOL PutTargetInCommand(char (&command)[fallbackCommandSize], LPCTSTR target);

protected:
    void PreSubclassWindow() override;
    BOOL OnReflectedCommand(UINT notifyCode) override;
    HBRUSH CtlColor(CDC* dc, UINT controlType) override;
    // Every tick, whatever its id: the hover flag from the pointer's position, and a repaint
    // when it changed.
    void OnTimer(UINT_PTR id) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnDestroy() override;
    // Marks the link visited, then opens the target; a failure to open is not reported.
    void OnLinkClicked();

    COLORREF m_clrLink = RGB(0, 0, 255);
    COLORREF m_clrVisited = RGB(85, 26, 139);
    COLORREF m_clrHover = RGB(255, 0, 0);
    BOOL m_bHover = FALSE;
    BOOL m_bVisited = FALSE;
    BOOL m_bUnderlined = TRUE;
    BOOL m_bFitToText = TRUE;
    CString m_strTarget;
    CFont m_fontLink;
    HCURSOR m_hHandCursor = nullptr;
    // The cursor held was made by the control, which therefore destroys it.
    BOOL m_bOwnsHandCursor = FALSE;
    CToolTipCtrl m_tipCtrl;

private:
    static constexpr UINT_PTR hoverTimerId = 1;
    static constexpr UINT hoverTimerPeriod = 100;
    static constexpr UINT_PTR targetToolId = 1;

    void FitWindowToText();
    // The text is drawn transparent over whatever lies below: the parent first paints its
    // background under the control again, so no text is ever drawn over the old one.
    void Redraw();
    // Makes the hand cursor when none is held.
    void LoadHandCursor();
    void ReleaseOwnHandCursor();
    // The window's current font with the underline from m_bUnderlined, as m_fontLink, made
    // the window's font.
    void MakeLinkFont();
};
