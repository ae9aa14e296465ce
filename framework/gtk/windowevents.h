// Delivers the toolkit's signals to the handlers of the object attached to a window.
#pragma once

#include "framework/gtk/windowrecord.h"

class WindowEvents {
public:
    // Connects painting and destruction (and, for a top-level window, closing, keys and placement
    // tracking).
    static void Connect(HWND window);

    static void Paint(HWND window);
    static void Timer(HWND window, UINT_PTR id);
    // Sends OnDestroy to the window and its children (parent first), stops their timers,
    // detaches their objects, forgets them and destroys the widgets.
    static void DestroyTree(HWND window);
    // All of DestroyTree but destroying the widgets: for widgets the toolkit is destroying.
    static void Retire(HWND window);
    static void SysCommand(HWND window, UINT command);
    static void TitleDoubleClick(HWND window, POINT point);
    static void Key(HWND window, guint keyval);
    static void Posted(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static BOOL NeedToolTipText(HWND window, CString& text);

private:
    static void SendDestroy(HWND window);
    static void Release(HWND window);
};

// The default painting of a window that no handler replaced: a static control's frame.
void PaintWindowDefault(HWND window);
