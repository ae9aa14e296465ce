#include "framework/gtk/icons.h"

#include "framework/resources/resources.h"

#include <map>

namespace icons {

namespace {

// Icons are shared and live as long as the process, as resource icons do. Their pictures go with
// the process's static objects, so that a leak check at exit finds none of them lost.
struct LoadedIcons {
    std::map<UINT, HICON__> byId;

    LoadedIcons() = default;
    LoadedIcons(const LoadedIcons&) = delete;
    LoadedIcons& operator=(const LoadedIcons&) = delete;
    ~LoadedIcons() {
        for (auto& entry : byId) {
            g_object_unref(entry.second.picture);
        }
    }
};

} // namespace

HICON Load(UINT id) {
    static LoadedIcons everyIcon;
    std::map<UINT, HICON__>& loaded = everyIcon.byId;
    if (const auto found = loaded.find(id); found != loaded.end()) {
        return &found->second;
    }
    const IconResource* resource = AfxFindIcon(id);
    if (resource == nullptr) {
        return nullptr;
    }
    GdkPixbuf* picture = gdk_pixbuf_new_from_xpm_data(const_cast<const char**>(resource->xpm));
    if (picture == nullptr) {
        return nullptr;
    }
    return &loaded.emplace(id, HICON__{picture}).first->second;
}

GdkPixbuf* PixbufOf(HICON icon) {
    return icon != nullptr ? icon->picture : nullptr;
}

} // namespace icons
