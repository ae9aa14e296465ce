// Text, fonts and the common controls of the layer over the platform: tooltips and the progress
// bar that shows a level.
#include "framework/win32/native.h"

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace native {

namespace {

// The platform's font for a description, made once per description and kept for the life of
// the process: a window may draw with it at any time after it was set, and the descriptions a
// program uses are few.
HFONT FontFor(const void* logFont) {
    if (logFont == nullptr) {
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    static_assert(sizeof(LOGFONTA) == 60);
    static std::mutex mutex;
    static std::map<std::string, HFONT> fonts;
    const std::string key(static_cast<const char*>(logFont), sizeof(LOGFONTA));
    const std::scoped_lock lock(mutex);
    if (auto known = fonts.find(key); known != fonts.end()) {
        return known->second;
    }
    LOGFONTA description;
    std::memcpy(&description, logFont, sizeof description);
    HFONT font = CreateFontIndirectA(&description);
    fonts.emplace(key, font);
    return font;
}

void EnsureCommonControls() {
    static const bool initialised = [] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)initialised;
}

// The tooltip control of each top-level window, made on its first tool.
constexpr const char* toolTipProperty = "QuorvelToolTip";

} // namespace

TextExtent MeasureText(Window window, const void* logFont, const std::string& text) {
    HDC context = GetDC(window);
    if (context == nullptr) {
        return {0, 0};
    }
    HGDIOBJ before = SelectObject(context, FontFor(logFont));
    SIZE extent{};
    GetTextExtentPoint32A(context, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(context, before);
    ReleaseDC(window, context);
    return {extent.cx, extent.cy};
}

void ApplyControlColors(std::uintptr_t deviceContext, std::uint32_t textColor, int bkMode,
                        const void* logFont) {
    HDC context = reinterpret_cast<HDC>(deviceContext);
    SetTextColor(context, textColor);
    SetBkMode(context, bkMode);
    SelectObject(context, FontFor(logFont));
}

void* HollowBrush() {
    return GetStockObject(NULL_BRUSH);
}

void SetWindowFont(Window window, const void* logFont, bool redraw) {
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(logFont)), redraw);
}

namespace {

// The tooltip control of the window's top-level window, made the first time.
HWND ToolTipOf(HWND window) {
    EnsureCommonControls();
    HWND topLevel = GetAncestor(window, GA_ROOT);
    auto tip = static_cast<HWND>(GetPropA(topLevel, toolTipProperty));
    if (tip == nullptr) {
        tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, topLevel,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
        SetPropA(topLevel, toolTipProperty, tip);
    }
    return tip;
}

// A tool over `tool` whose text is `text`, or asked of `owner` when `text` is null.
bool AddToolTip(HWND tip, Window owner, Window tool, const char* text = nullptr) {
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text != nullptr ? const_cast<char*>(text) : LPSTR_TEXTCALLBACKA;
    SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    return SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)) != FALSE;
}

struct ToolsOf {
    HWND tip;
    HWND owner;
};

BOOL CALLBACK AddChildTool(HWND child, LPARAM data) {
    const auto* tools = reinterpret_cast<const ToolsOf*>(data);
    AddToolTip(tools->tip, tools->owner, child);
    return TRUE;
}

} // namespace

bool AddToolTips(Window owner) {
    HWND tip = ToolTipOf(owner);
    if (tip == nullptr) {
        return false;
    }
    // The children cover their parent: each is a tool of its own, all asking the owner.
    ToolsOf tools{tip, owner};
    EnumChildWindows(owner, AddChildTool, reinterpret_cast<LPARAM>(&tools));
    return AddToolTip(tip, owner, owner);
}

bool SetToolText(Window tool, const std::string& text) {
    HWND tip = ToolTipOf(tool);
    return tip != nullptr && AddToolTip(tip, tool, tool, text.c_str());
}

void SetAccessibleName(Window window, const std::string& name) {
    // Assistive technologies read a window's name from its text unless told otherwise; a
    // control that shows no text of its own (a frame or picture) says it this way.
    const long type = GetWindowLongA(window, GWL_STYLE) & SS_TYPEMASK;
    if (type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME ||
        type == SS_ETCHEDFRAME || type == SS_BITMAP || type == SS_ICON) {
        SetWindowTextA(window, name.c_str());
    }
}

Window CreateProgressBar(Window parent, const Rect& rect, unsigned id, bool visible,
                         const std::string& name) {
    EnsureCommonControls();
    HWND bar = CreateWindowExA(
        0, PROGRESS_CLASSA, name.c_str(), WS_CHILD | (visible ? WS_VISIBLE : 0) | PBS_SMOOTH,
        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (bar != nullptr) {
        SendMessageA(bar, PBM_SETRANGE32, 0, levelBarRange);
    }
    return bar;
}

bool IsProgressBar(Window window) {
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    return lstrcmpiA(className, PROGRESS_CLASSA) == 0;
}

void SetProgress(Window window, int position) {
    SendMessageA(window, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

int GetProgress(Window window) {
    return static_cast<int>(SendMessageA(window, PBM_GETPOS, 0, 0));
}

} // namespace native
