#include "framework/shell/backend.h"

#include "framework/shell/shell.h"

#include "framework/base/trace.h"
#include "framework/gtk/layerenvironment.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <cstring>
#include <string>

namespace {

// Any value above 32 tells success; the platform's own is an instance handle.
constexpr UINT_PTR launched = 42;

// The shell's number for a failure to launch.
UINT_PTR ShellErrorOf(const GError* error) {
    if (error->domain == G_IO_ERROR) {
        switch (error->code) {
        case G_IO_ERROR_NOT_FOUND:
            return SE_ERR_FNF;
        case G_IO_ERROR_PERMISSION_DENIED:
            return SE_ERR_ACCESSDENIED;
        default:
            return SE_ERR_NOASSOC;
        }
    }
    if (error->domain == G_SPAWN_ERROR) {
        switch (error->code) {
        case G_SPAWN_ERROR_NOENT:
            return SE_ERR_FNF;
        case G_SPAWN_ERROR_ACCES:
        case G_SPAWN_ERROR_PERM:
            return SE_ERR_ACCESSDENIED;
        case G_SPAWN_ERROR_NOMEM:
            return SE_ERR_OOM;
        default:
            return SE_ERR_NOASSOC;
        }
    }
    return SE_ERR_NOASSOC;
}

// The URI to hand over: the target itself when it names a scheme, else the file it names
// (relative to the current folder); empty when that file does not exist.
std::string UriOf(const char* target) {
    if (gchar* scheme = g_uri_parse_scheme(target)) {
        g_free(scheme);
        return target;
    }
    GFile* file = g_file_new_for_commandline_arg(target);
    std::string uri;
    if (g_file_query_exists(file, nullptr)) {
        gchar* text = g_file_get_uri(file);
        uri = text;
        g_free(text);
    }
    g_object_unref(file);
    return uri;
}

} // namespace

namespace platform {

std::uintptr_t OpenWithShell(HWND__*, const char* file, const char*, int) {
    const std::string uri = UriOf(file);
    if (uri.empty()) {
        return SE_ERR_FNF;
    }
    GdkDisplay* display = gdk_display_get_default();
    GAppLaunchContext* context =
        display != nullptr ? G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display))
                           : g_app_launch_context_new();
    // The handler gets the user's environment, not what the layer set for itself.
    layerenvironment::KeepFromStartedPrograms(context);
    GError* error = nullptr;
    const gboolean started = g_app_info_launch_default_for_uri(uri.c_str(), context, &error);
    g_object_unref(context);
    if (started) {
        return launched;
    }
    const UINT_PTR code = ShellErrorOf(error);
    TRACE("ShellExecute: cannot open %s: %s\n", uri.c_str(), error->message);
    g_error_free(error);
    return code;
}

} // namespace platform
