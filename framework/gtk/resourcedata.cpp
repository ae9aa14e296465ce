#include "framework/resources/resourcedata.h"

#include <gio/gio.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

struct HRSRC__ {
    std::string path;
};

struct HRESDATA__ {
    GBytes* bytes;
};

namespace {

GBytes* Lookup(const std::string& path) {
    return g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
}

} // namespace

HINSTANCE AfxGetResourceHandle() {
    // One module: the executable and the resource bundles it registered.
    static HINSTANCE__* const executable = reinterpret_cast<HINSTANCE>(std::uintptr_t{1});
    return executable;
}

HRSRC FindResource(HMODULE, LPCTSTR name, LPCTSTR type) {
    if (name == nullptr || type == nullptr) {
        return nullptr;
    }
    // Built in steps: GCC 12 at -O3 warns, wrongly, about "/" + a temporary.
    std::string path = "/";
    path += ResourceNameText(type);
    path += '/';
    path += ResourceNameText(name);
    // Records live as long as the process, as the platform's do; each path is made once.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<HRSRC__>> found;
    const std::scoped_lock lock(mutex);
    if (auto known = found.find(path); known != found.end()) {
        return known->second.get();
    }
    GBytes* bytes = Lookup(path);
    if (bytes == nullptr) {
        return nullptr;
    }
    g_bytes_unref(bytes);
    return found.emplace(path, std::make_unique<HRSRC__>(HRSRC__{path})).first->second.get();
}

HRESDATA LoadResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) {
        return nullptr;
    }
    GBytes* bytes = Lookup(resource->path);
    return bytes != nullptr ? new HRESDATA__{bytes} : nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) {
        return 0;
    }
    gsize size = 0;
    if (!g_resources_get_info(resource->path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, &size, nullptr,
                              nullptr)) {
        return 0;
    }
    return static_cast<DWORD>(size);
}

const void* LockResource(HRESDATA data) {
    return data != nullptr ? g_bytes_get_data(data->bytes, nullptr) : nullptr;
}

BOOL FreeResource(HRESDATA data) {
    if (data == nullptr) {
        return FALSE;
    }
    g_bytes_unref(data->bytes);
    delete data;
    return TRUE;
}
