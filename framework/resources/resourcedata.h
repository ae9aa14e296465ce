// Binary resources of the application's resource module (pictures and other data), found by a
// name and a type. They are embedded in the executable: on Windows as its own resources; on
// Linux as GLib resource bundles linked into it, where a resource of type T and name N lives at
// the path "/T/N", a numeric name or type made with MAKEINTRESOURCE as "#number".
#pragma once

#include "framework/base/wintypes.h"

#include <cstdint>
#include <string>

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HRSRC__;
using HRSRC = HRSRC__*;
// A loaded resource; its bytes stay valid until FreeResource.
struct HRESDATA__;
using HRESDATA = HRESDATA__*;

// A numeric resource identifier in the place of a name.
inline LPCTSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCTSTR name) {
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

// A resource name or type as text: a numeric identifier as "#number".
inline std::string ResourceNameText(LPCTSTR nameOrId) {
    if (IS_INTRESOURCE(nameOrId)) {
        // Built in two steps: GCC 12 at -O3 warns, wrongly, about "#" + a temporary.
        std::string text = "#";
        text += std::to_string(reinterpret_cast<std::uintptr_t>(nameOrId));
        return text;
    }
    return nameOrId;
}

// The module whose resources the application uses: the executable.
HINSTANCE AfxGetResourceHandle();
// The resource, or nullptr when the module has none of that name and type. Found resources
// stay valid for the life of the process.
HRSRC FindResource(HMODULE module, LPCTSTR name, LPCTSTR type);
HRESDATA LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
const void* LockResource(HRESDATA data);
BOOL FreeResource(HRESDATA data);
