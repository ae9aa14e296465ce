// A read-only registry of file classes and their open commands. On Windows these are the
// system's own registry functions. The Linux desktop keeps no registry: there HKEY_CLASSES_ROOT
// answers from the desktop's default handlers instead:
//   ".ext"                        default value: the desktop id of the default handler for the
//                                 extension's content type (".htm": text/html)
//   "ID\shell\open\command"       default value: handler ID's command line, its file and URL
//                                 field codes shown as "%1"
// Every other key is missing. Nothing can be written.
#pragma once

#include "framework/base/wintypes.h"

struct HKEY__;
using HKEY = HKEY__*;
using REGSAM = DWORD;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000000));

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;

inline constexpr int MAX_PATH = 260;

// Opens root\subKey for reading; only KEY_QUERY_VALUE access is granted.
LONG RegOpenKeyEx(HKEY root, LPCTSTR subKey, DWORD options, REGSAM access, HKEY* result);
// Reads the default value of key\subKey (subKey nullptr or empty: of key itself) into `value`,
// `size` bytes long; `size` receives the bytes used, terminating zero included. A value that
// does not fit gives ERROR_MORE_DATA, the size needed, and leaves `value` untouched.
LONG RegQueryValue(HKEY key, LPCTSTR subKey, LPTSTR value, LONG* size);
LONG RegCloseKey(HKEY key);
