// GUID: a 128-bit class identifier in its platform record layout.
#pragma once

#include "framework/base/wintypes.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];

    friend bool operator==(const GUID&, const GUID&) = default;
};

using CLSID = GUID;
using REFCLSID = const CLSID&;

static_assert(sizeof(GUID) == 16);
