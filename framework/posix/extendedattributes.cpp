#include "framework/posix/extendedattributes.h"

#include <algorithm>
#include <cerrno>

#include <sys/xattr.h>

namespace {

// The names the file lists, or nothing when the system fails to tell. A file system without
// extended attributes lists none. The list may grow between asking its size and reading it, and
// is asked again then.
std::optional<std::vector<std::string>> NamesOf(int fd) {
    for (;;) {
        const ssize_t size = flistxattr(fd, nullptr, 0);
        if (size < 0) {
            return errno == ENOTSUP ? std::optional<std::vector<std::string>>(std::in_place)
                                    : std::nullopt;
        }
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t got = flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        list.resize(static_cast<std::size_t>(got));
        std::vector<std::string> names;
        for (std::size_t at = 0; at < list.size();) {
            const std::size_t end = list.find('\0', at);
            names.push_back(list.substr(at, end - at));
            at = end == std::string::npos ? list.size() : end + 1;
        }
        return names;
    }
}

std::optional<std::string> ValueOf(int fd, const std::string& name) {
    for (;;) {
        const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        value.resize(static_cast<std::size_t>(got));
        return value;
    }
}

} // namespace

std::optional<std::vector<ExtendedAttribute>> ExtendedAttributesOf(int fd) {
    const std::optional<std::vector<std::string>> names = NamesOf(fd);
    if (!names) {
        return std::nullopt;
    }
    std::vector<ExtendedAttribute> attributes;
    for (const std::string& name : *names) {
        std::optional<std::string> value = ValueOf(fd, name);
        if (!value) {
            return std::nullopt;
        }
        attributes.push_back({name, std::move(*value)});
    }
    return attributes;
}

bool GiveExtendedAttributes(int fd, const std::vector<ExtendedAttribute>& attributes) {
    const std::optional<std::vector<std::string>> present = NamesOf(fd);
    if (!present) {
        return false;
    }
    for (const std::string& name : *present) {
        const bool wanted = std::any_of(attributes.begin(), attributes.end(),
                                        [&](const ExtendedAttribute& a) { return a.name == name; });
        if (!wanted && fremovexattr(fd, name.c_str()) != 0) {
            return false;
        }
    }
    // An attribute the file already carries as wanted (a security label the system gave it) is
    // left alone: setting it may take a privilege we lack.
    return std::all_of(attributes.begin(), attributes.end(), [fd](const ExtendedAttribute& a) {
        return ValueOf(fd, a.name) == a.value ||
               fsetxattr(fd, a.name.c_str(), a.value.data(), a.value.size(), 0) == 0;
    });
}
