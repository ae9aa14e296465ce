#include "framework/resources/backend.h"

#include "framework/resources/resourcedata.h"

#include <gio/gio.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

// A resource linked into the program, its bytes held for the life of the process.
struct HRSRC__ {
    explicit HRSRC__(GBytes* found) : bytes(found) {}
    HRSRC__(const HRSRC__&) = delete;
    HRSRC__& operator=(const HRSRC__&) = delete;
    ~HRSRC__() { g_bytes_unref(bytes); }

    GBytes* bytes;
};

namespace {

GBytes* Lookup(const std::string& path) {
    return g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
}

} // namespace

namespace platform {

const void* FindProgramResource(const char* name, const char* type) {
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
    return found.emplace(path, std::make_unique<HRSRC__>(bytes)).first->second.get();
}

const void* ProgramResourceBytes(const void* resource, std::size_t& size) {
    GBytes* bytes = static_cast<const HRSRC__*>(resource)->bytes;
    gsize length = 0;
    const void* data = g_bytes_get_data(bytes, &length);
    size = length;
    return data;
}

} // namespace platform
