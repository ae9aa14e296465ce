// Binary resources of the executable, through the platform's resource functions.
#include "framework/resources/resourcedata.h"

#include "framework/win32/nativedesktop.h"

struct HRESDATA__ {
    const void* bytes;
};

HINSTANCE AfxGetResourceHandle() {
    // The executable's resources: the only module the layer looks in.
    return nullptr;
}

HRSRC FindResource(HMODULE, LPCTSTR name, LPCTSTR type) {
    if (name == nullptr || type == nullptr) {
        return nullptr;
    }
    return static_cast<HRSRC>(native::FindAppResource(name, type));
}

HRESDATA LoadResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) {
        return nullptr;
    }
    std::size_t size = 0;
    const void* bytes = native::ResourceBytes(resource, size);
    return bytes != nullptr ? new HRESDATA__{bytes} : nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) {
        return 0;
    }
    std::size_t size = 0;
    native::ResourceBytes(resource, size);
    return static_cast<DWORD>(size);
}

const void* LockResource(HRESDATA data) {
    return data != nullptr ? data->bytes : nullptr;
}

BOOL FreeResource(HRESDATA data) {
    if (data == nullptr) {
        return FALSE;
    }
    // The platform keeps a module's resources mapped for its life; only our record goes.
    delete data;
    return TRUE;
}
