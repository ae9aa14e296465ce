// The application's resources: its string table, icons and dialog templates, installed once at
// start-up before any other thread runs; each table must outlive every lookup.
#pragma once

#include "framework/base/wintypes.h"

#include <span>

// Window styles of templates.
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD DS_SETFONT = 0x00000040;
inline constexpr DWORD DS_MODALFRAME = 0x00000080;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
inline constexpr DWORD SS_BLACKFRAME = 0x00000007;
inline constexpr DWORD SS_TYPEMASK = 0x0000001F;
inline constexpr DWORD SS_CENTERIMAGE = 0x00000200;

// The text that a string identifier stands for.
struct StringResource {
    UINT id;
    const char* text;
};

// An icon as XPM text, the form the toolkit reads in place.
struct IconResource {
    UINT id;
    const char* const* xpm;
};

// One control of a dialog template; position and size in dialog units.
struct DialogItemTemplate {
    UINT id;
    const char* className;
    const char* text;
    DWORD style;
    int x;
    int y;
    int width;
    int height;
};

// A dialog template; position and size in dialog units of its font.
struct DialogTemplate {
    UINT id;
    const char* caption;
    DWORD style;
    DWORD extendedStyle;
    int x;
    int y;
    int width;
    int height;
    const char* fontName;
    int fontPoints;
    std::span<const DialogItemTemplate> items;
};

// An empty span removes a table.
void AfxSetStringTable(std::span<const StringResource> table);
void AfxSetIconResources(std::span<const IconResource> icons);
void AfxSetDialogTemplates(std::span<const DialogTemplate> dialogs);

// The resource, or nullptr when the application has none with the id.
const char* AfxFindString(UINT id);
const IconResource* AfxFindIcon(UINT id);
const DialogTemplate* AfxFindDialogTemplate(UINT id);
