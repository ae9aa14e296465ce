#include "framework/gtk/icons.h"

#include "framework/resources.h"
#include "framework/winapp.h"

#include <map>

namespace icons {

HICON Load(UINT id) {
    // Icons are shared and live as long as the process, as resource icons do.
    static std::map<UINT, HICON__> loaded;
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

HICON CWinApp::LoadIcon(UINT id) const {
    return icons::Load(id);
}
