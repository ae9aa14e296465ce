// Binary resources, the same on every desktop: the handles of the platform's functions over
// bytes that the backend finds where its platform keeps them.
#include "framework/resources/resourcedata.h"

#include "framework/resources/backend.h"

struct HRESDATA__ {
    const void* bytes;
};

HINSTANCE AfxGetResourceHandle() {
    // One module: the program itself.
    static HINSTANCE__* const program = reinterpret_cast<HINSTANCE>(std::uintptr_t{1});
    return program;
}

HRSRC FindResource(HMODULE, LPCTSTR name, LPCTSTR type) {
    if (name == nullptr || type == nullptr) {
        return nullptr;
    }
    return static_cast<HRSRC>(const_cast<void*>(platform::FindProgramResource(name, type)));
}

HRESDATA LoadResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) {
        return nullptr;
    }
    std::size_t size = 0;
    const void* bytes = platform::ProgramResourceBytes(resource, size);
    return bytes != nullptr ? new HRESDATA__{bytes} : nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) {
        return 0;
    }
    std::size_t size = 0;
    return platform::ProgramResourceBytes(resource, size) != nullptr ? static_cast<DWORD>(size) : 0;
}

const void* LockResource(HRESDATA data) {
    return data != nullptr ? data->bytes : nullptr;
}

BOOL FreeResource(HRESDATA data) {
    if (data == nullptr) {
        return FALSE;
    }
    // The bytes stay with the program for its life; only our record goes.
    delete data;
    return TRUE;
}
