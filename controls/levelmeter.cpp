/*
 * Creates the level meter by making a level bar window and subclassing it, and reports a fixed
 * class id for the control.
 */
#include "controls/levelmeter.h"

#include "framework/base/trace.h"
#include "framework/windowing/levelbarwindow.h"

IMPLEMENT_DYNCREATE(CLevelmeter, CWnd)

namespace {
constexpr CLSID levelmeterClsid{
    0xFA5BA83E, 0x6A0C, 0x4F15, {0xA9, 0x5C, 0x43, 0xA8, 0x4E, 0xF3, 0xF4, 0x7C}};
} // namespace

REFCLSID CLevelmeter::GetControlClsid() {
    return levelmeterClsid;
}

BOOL CLevelmeter::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                         UINT id, CCreateContext*) {
    // Returns FALSE without a parent or when a window is already attached; the class name and
    // create context are ignored.
    if (!ASSERT(parent != nullptr) || m_hWnd != nullptr) {
        return FALSE;
    }
    HWND window = CreateLevelBarWindow(windowName, style, rect, parent, id);
    return window != nullptr && SubclassWindow(window) ? TRUE : FALSE;
}
