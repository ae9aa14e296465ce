// CLevelmeter: the window of a level meter, a control identified by its class identifier. The
// class offers dynamic creation through its run-time class and one creation operation, and
// wraps none of the meter's properties. On this desktop the meter is the layer's level-bar
// child window.
#pragma once

#include "framework/base/guid.h"
#include "framework/windowing/window.h"

// The framework's creation context; not used here.
struct CCreateContext;

class CLevelmeter : public CWnd {
    DECLARE_DYNCREATE(CLevelmeter)

public:
    CLevelmeter() = default;
    ~CLevelmeter() override = default;

    // {FA5BA83E-6A0C-4F15-A95C-43A84EF3F47C}
    static REFCLSID GetControlClsid();

    // Makes the meter a child of `parent` (which must not be nullptr) at `rect` with control id
    // `id`; the class name and the context are not used. FALSE when the meter cannot be made,
    // or this object already stands for a window.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, CCreateContext* context = nullptr);
};
