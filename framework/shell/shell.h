// The shell's "open": hands a URL, document or program to the program the desktop has chosen
// for it, with the shell's result convention: a result above 32 means success, 32 or below is
// one of the error numbers here.
#pragma once

#include "framework/windowing/window.h"

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

inline constexpr UINT_PTR SE_ERR_FNF = 2;
inline constexpr UINT_PTR SE_ERR_PNF = 3;
inline constexpr UINT_PTR SE_ERR_ACCESSDENIED = 5;
inline constexpr UINT_PTR SE_ERR_OOM = 8;
inline constexpr UINT_PTR SE_ERR_NOASSOC = 31;
// The highest result that means failure.
inline constexpr UINT_PTR SE_ERR_LAST = 32;

// Opens `file` (a URI with a scheme, or a path) with the desktop's default handler. Only the
// verb "open" (or nullptr, the same) is known; parameters must be null or empty. The handler is
// started and not waited for; the owner window and directory are unused.
HINSTANCE ShellExecute(HWND owner, LPCTSTR verb, LPCTSTR file, LPCTSTR parameters,
                       LPCTSTR directory, INT showCommand);

// The shell's convention: a result above 32, compared as an unsigned number, means success.
inline bool ShellSucceeded(HINSTANCE result) {
    return reinterpret_cast<UINT_PTR>(result) > SE_ERR_LAST;
}
