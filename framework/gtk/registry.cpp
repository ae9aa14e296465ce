#include "framework/shell/backend.h"

#include "framework/shell/registry.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <strings.h>

#include <cstring>
#include <optional>
#include <string>

struct HKEY__ {
    std::string path;
};

namespace {

constexpr const char* openCommandSuffix = "\\shell\\open\\command";
// The keys between a handler and its open command exist, without a value of their own.
constexpr const char* intermediateSuffixes[] = {"", "\\shell", "\\shell\\open"};

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length && strcasecmp(text.c_str() + text.size() - length, suffix) == 0;
}

// The desktop id of the default handler for files with the extension (".htm").
std::optional<std::string> ExtensionClass(const std::string& extension) {
    const std::string name = "file" + extension;
    // From the name alone the guess is never certain; an unknown extension gives the unknown type.
    gchar* type = g_content_type_guess(name.c_str(), nullptr, 0, nullptr);
    std::optional<std::string> id;
    if (!g_content_type_is_unknown(type)) {
        if (GAppInfo* handler = g_app_info_get_default_for_type(type, FALSE)) {
            if (const char* handlerId = g_app_info_get_id(handler)) {
                id = handlerId;
            }
            g_object_unref(handler);
        }
    }
    g_free(type);
    return id;
}

// The handler's command line with its file and URL field codes as "%1"; the field codes for
// icon, name and desktop file are dropped, "%%" is a percent sign.
std::string CommandWithPlaceholder(const char* exec) {
    std::string command;
    for (const char* each = exec; *each != '\0'; ++each) {
        if (*each != '%') {
            command += *each;
            continue;
        }
        const char code = *++each;
        if (code == '\0') {
            break;
        }
        if (code == '%') {
            command += '%';
        } else if (code == 'u' || code == 'U' || code == 'f' || code == 'F') {
            command += "%1";
        }
    }
    return command;
}

GAppInfo* HandlerNamed(const std::string& id) {
    if (id.empty() || id.find('\\') != std::string::npos) {
        return nullptr;
    }
    return G_APP_INFO(g_desktop_app_info_new(id.c_str()));
}

// The default value of the key at `path`: nullopt when there is no such key, empty for a key
// without a value.
std::optional<std::string> DefaultValue(const std::string& path) {
    if (path.size() > 1 && path[0] == '.' && path.find('\\') == std::string::npos) {
        return ExtensionClass(path);
    }
    if (EndsWithNoCase(path, openCommandSuffix)) {
        GAppInfo* handler =
            HandlerNamed(path.substr(0, path.size() - std::strlen(openCommandSuffix)));
        if (handler == nullptr) {
            return std::nullopt;
        }
        const char* exec = g_app_info_get_commandline(handler);
        std::string command = CommandWithPlaceholder(exec != nullptr ? exec : "");
        g_object_unref(handler);
        return command;
    }
    for (const char* suffix : intermediateSuffixes) {
        if (*suffix != '\0' && !EndsWithNoCase(path, suffix)) {
            continue;
        }
        if (GAppInfo* handler = HandlerNamed(path.substr(0, path.size() - std::strlen(suffix)))) {
            g_object_unref(handler);
            return std::string();
        }
    }
    return std::nullopt;
}

// The path of `subKey` below `key`; nullopt for a key that is no key.
std::optional<std::string> PathBelow(HKEY key, LPCTSTR subKey) {
    std::string path;
    if (key != HKEY_CLASSES_ROOT) {
        if (key == nullptr) {
            return std::nullopt;
        }
        path = key->path;
    }
    if (subKey != nullptr && *subKey != '\0') {
        path += path.empty() ? subKey : std::string("\\") + subKey;
    }
    return path;
}

} // namespace

namespace platform {

long OpenRegistryKey(std::uintptr_t root, const char* subKey, std::uintptr_t& key) {
    const std::optional<std::string> path = PathBelow(reinterpret_cast<HKEY>(root), subKey);
    if (!path) {
        return ERROR_INVALID_HANDLE;
    }
    if (!DefaultValue(*path)) {
        return ERROR_FILE_NOT_FOUND;
    }
    key = reinterpret_cast<std::uintptr_t>(new HKEY__{*path});
    return ERROR_SUCCESS;
}

long QueryRegistryDefault(std::uintptr_t key, const char* subKey, char* value, long& size) {
    const std::optional<std::string> path = PathBelow(reinterpret_cast<HKEY>(key), subKey);
    if (!path || path->empty()) {
        return ERROR_INVALID_HANDLE;
    }
    const std::optional<std::string> text = DefaultValue(*path);
    if (!text) {
        return ERROR_FILE_NOT_FOUND;
    }
    const long needed = static_cast<long>(text->size() + 1);
    if (value != nullptr && size < needed) {
        size = needed;
        return ERROR_MORE_DATA;
    }
    if (value != nullptr) {
        std::memcpy(value, text->c_str(), static_cast<std::size_t>(needed));
    }
    size = needed;
    return ERROR_SUCCESS;
}

long CloseRegistryKey(std::uintptr_t key) {
    delete reinterpret_cast<HKEY>(key);
    return ERROR_SUCCESS;
}

} // namespace platform
