// Text, fonts and the common controls of the layer over the platform: tooltips, the accessible
// name and the progress bar that shows a level.
#include "framework/graphics/backend.h"
#include "framework/windowing/backend.h"

#include "framework/win32/dpi.h"
#include "framework/win32/fonts.h"
#include "framework/win32/tooltips.h"
#include "framework/win32/widetext.h"

#include <windows.h>

#include <commctrl.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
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
    // The numbers as they are, the height and width at the window's DPI; the face's name, UTF-8
    // in the layer, in the wide form.
    LOGFONTW platformDescription{};
    static_assert(offsetof(LOGFONTA, lfFaceName) == offsetof(LOGFONTW, lfFaceName));
    std::memcpy(&platformDescription, description, offsetof(LOGFONTA, lfFaceName));
    platformDescription.lfHeight =
        MulDiv(platformDescription.lfHeight, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    platformDescription.lfWidth =
        MulDiv(platformDescription.lfWidth, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    const std::wstring face = WideFromUtf8(std::string_view(
        description->lfFaceName, strnlen(description->lfFaceName, sizeof description->lfFaceName)));
    face.copy(platformDescription.lfFaceName, std::size(platformDescription.lfFaceName) - 1);
    HFONT font = CreateFontIndirectW(&platformDescription);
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
constexpr const wchar_t* toolTipProperty = L"QuorvelToolTip";

} // namespace

namespace platform {

Size MeasureText(HWND__* window, const LogFont* font, const std::string& text) {
    HDC context = GetDC(window);
    if (context == nullptr) {
        return {0, 0};
    }
    HGDIOBJ before = SelectObject(context, FontFor(font, DpiOf(window)));
    SIZE extent{};
    const std::wstring wide = WideFromUtf8(text);
    GetTextExtentPoint32W(context, wide.c_str(), static_cast<int>(wide.size()), &extent);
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
    auto tip = static_cast<HWND>(GetPropW(topLevel, toolTipProperty));
    if (tip == nullptr) {
        tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, topLevel,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
        SetPropW(topLevel, toolTipProperty, tip);
    }
    return tip;
}

// A tool over `tool` whose text is `text`, or asked of `owner` when `text` is null.
bool AddToolTip(HWND tip, HWND owner, HWND tool, const char* text = nullptr) {
    // The tooltip copies the text as it adds the tool.
    std::wstring wide = text != nullptr ? WideFromUtf8(text) : std::wstring();
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text != nullptr ? wide.data() : LPSTR_TEXTCALLBACKW;
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    return SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != FALSE;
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

void ForgetToolTipOf(HWND topLevel) {
    RemovePropW(topLevel, toolTipProperty);
}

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
    const long type = GetWindowLongW(window, GWL_STYLE) & SS_TYPEMASK;
    if (type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME ||
        type == SS_ETCHEDFRAME || type == SS_BITMAP || type == SS_ICON) {
        SetWindowTextW(window, WideFromUtf8(name).c_str());
    }
}

Window CreateLevelBar(Window parent, const Rect& rect, unsigned id, std::uint32_t style,
                      const std::string& name) {
    EnsureCommonControls();
    HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, WideFromUtf8(name).c_str(),
                               WS_CHILD | (style & WS_VISIBLE) | PBS_SMOOTH, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
    if (bar != nullptr) {
        SendMessageW(bar, PBM_SETRANGE32, 0, levelBarRange);
    }
    return bar;
}

bool IsLevelBar(Window window) {
    wchar_t className[64] = L"";
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    return lstrcmpiW(className, PROGRESS_CLASSW) == 0;
}

void SetLevel(Window window, double level) {
    const auto position = static_cast<WPARAM>(std::lround(level * levelBarRange));
    SendMessageW(window, PBM_SETPOS, position, 0);
}

double Level(Window window) {
    return static_cast<double>(SendMessageW(window, PBM_GETPOS, 0, 0)) / levelBarRange;
}

} // namespace platform
