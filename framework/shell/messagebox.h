// The message box: a short text with an icon and buttons, shown modally over the application's
// windows, with the application's name as its title.
#pragma once

#include "framework/base/wintypes.h"

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_ICONERROR = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONWARNING = 0x00000030;
inline constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
inline constexpr UINT MB_ICONMASK = 0x000000F0;

// Shows `text` with a single OK button and the icon of `type` (other button sets are not
// offered) and waits until it is closed. Returns IDOK, or 0 when there is no display. The help
// context is unused.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpContext = 0);

// Tells the user what went wrong, `text` being whole lines: on standard error where the process
// has one, else (a program started from Windows' desktop) in a message box with the error icon,
// waiting until it is closed.
void AfxReportToUser(LPCTSTR text);
