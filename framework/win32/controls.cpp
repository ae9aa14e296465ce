// Text, fonts and the common controls of the layer over the platform: tooltips, the accessible
// name and the progress bar that shows a level.
#include "framework/graphics/backend.h"
#include "framework/windowing/backend.h"

#include "framework/win32/dpi.h"
#include "framework/win32/fonts.h"

#include <windows.h>

#include <commctrl.h>

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

// Every font made, by its description and DPI, and each font's description.
struct MadeFonts {
    std::mutex mutex;
    std::map<std::pair<std::string, UINT>, HFONT> byDescription;
    std::map<HFONT, std::string> descriptions;
};

MadeFonts& Made() {
    static MadeFonts made;
    return made;
}

} // namespace

HFONT FontFor(const platform::LogFont* description, UINT dpi) {
    if (description == nullptr) {
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    static_assert(sizeof(LOGFONTA) == sizeof(platform::LogFont));
    MadeFonts& made = Made();
    const auto key =
        std::pair(std::string(reinterpret_cast<const char*>(description), sizeof(LOGFONTA)), dpi);
    const std::scoped_lock lock(made.mutex);
    if (auto known = made.byDescription.find(key); known != made.byDescription.end()) {
        return known->second;
    }
    LOGFONTA platformDescription;
    std::memcpy(&platformDescription, description, sizeof platformDescription);
    platformDescription.lfHeight =
        MulDiv(platformDescription.lfHeight, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    platformDescription.lfWidth =
        MulDiv(platformDescription.lfWidth, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    HFONT font = CreateFontIndirectA(&platformDescription);
    made.byDescription.emplace(key, font);
    made.descriptions.emplace(font, key.first);
    return font;
}

HFONT FontAtDpi(HFONT font, UINT dpi) {
    platform::LogFont description{};
    {
        MadeFonts& made = Made();
        const std::scoped_lock lock(made.mutex);
        const auto known = made.descriptions.find(font);
        if (known == made.descriptions.end()) {
            return font;
        }
        std::memcpy(&description, known->second.data(), sizeof description);
    }
    return FontFor(&description, dpi);
}

namespace {

// The progress bar's positions from no level to a full one.
constexpr int levelBarRange = 10000;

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

namespace platform {

Size MeasureText(HWND__* window, const LogFont* font, const std::string& text) {
    HDC context = GetDC(window);
    if (context == nullptr) {
        return {0, 0};
    }
    HGDIOBJ before = SelectObject(context, FontFor(font, DpiOf(window)));
    SIZE extent{};
    GetTextExtentPoint32A(context, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(context, before);
    ReleaseDC(window, context);
    return {extent.cx, extent.cy};
}

HBRUSH__* HollowBrush() {
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

} // namespace platform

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
bool AddToolTip(HWND tip, HWND owner, HWND tool, const char* text = nullptr) {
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

namespace platform {

void EnableToolTips(Window owner, bool enable) {
    // The tips ask the window for their text each time; a window that answers none shows none,
    // so turning them off needs no tool removed.
    HWND tip = enable ? ToolTipOf(owner) : nullptr;
    if (tip == nullptr) {
        return;
    }
    // The children cover their parent: each is a tool of its own, all asking the owner.
    ToolsOf tools{tip, owner};
    EnumChildWindows(owner, AddChildTool, reinterpret_cast<LPARAM>(&tools));
    AddToolTip(tip, owner, owner);
}

bool SetToolTipText(Window tool, const std::string& text) {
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

Window CreateLevelBar(Window parent, const Rect& rect, unsigned id, std::uint32_t style,
                      const std::string& name) {
    EnsureCommonControls();
    HWND bar = CreateWindowExA(
        0, PROGRESS_CLASSA, name.c_str(), WS_CHILD | (style & WS_VISIBLE) | PBS_SMOOTH, rect.left,
        rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (bar != nullptr) {
        SendMessageA(bar, PBM_SETRANGE32, 0, levelBarRange);
    }
    return bar;
}

bool IsLevelBar(Window window) {
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    return lstrcmpiA(className, PROGRESS_CLASSA) == 0;
}

void SetLevel(Window window, double level) {
    const auto position = static_cast<WPARAM>(std::lround(level * levelBarRange));
    SendMessageA(window, PBM_SETPOS, position, 0);
}

double Level(Window window) {
    return static_cast<double>(SendMessageA(window, PBM_GETPOS, 0, 0)) / levelBarRange;
}

} // namespace platform
