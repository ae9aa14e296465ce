/*
 * Returns valid UTF-8 unchanged; otherwise it copies GLib's repaired text into the CString and
 * frees GLib's buffer.
 */
#include "framework/gtk/toolkittext.h"

#include <glib.h>

namespace toolkittext {

CString Readable(const char* text) {
    if (text == nullptr) {
        return CString();
    }
    if (g_utf8_validate(text, -1, nullptr)) {
        return CString(text);
    }
    gchar* valid = g_utf8_make_valid(text, -1);
    CString result(valid);
    g_free(valid);
    return result;
}

} // namespace toolkittext
