#include "framework/files/pathname.h"

#include "framework/files/backend.h"

bool IsPathSeparator(char c) {
    return platform::PathSeparators().find(c) != std::string_view::npos;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || !IsPathSeparator(path.back())) {
        // The first separator the backend names is the one its system writes.
        path += platform::PathSeparators().front();
    }
    return path.append(name);
}

std::size_t LastPathSeparator(std::string_view path) {
    for (std::size_t end = path.size(); end > 0; --end) {
        if (IsPathSeparator(path[end - 1])) {
            return end - 1;
        }
    }
    return std::string_view::npos;
}

std::string_view FileNameOfPath(std::string_view path) {
    const std::size_t separator = LastPathSeparator(path);
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

namespace {

bool SameNameCharacter(char a, char b) {
    if (IsPathSeparator(a) || IsPathSeparator(b)) {
        return IsPathSeparator(a) && IsPathSeparator(b);
    }
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a == b || (platform::NamesIgnoreCase() && lower(a) == lower(b));
}

} // namespace

bool IsPathWithin(std::string_view path, std::string_view folder) {
    // A separator at the end says nothing more, except of a root such as "/".
    while (folder.size() > 1 && IsPathSeparator(folder.back())) {
        folder.remove_suffix(1);
    }
    if (folder.empty()) {
        return false;
    }
    const bool isRoot = IsPathSeparator(folder.back());
    // Something inside: at least one character of a name beyond the folder and its separator.
    if (path.size() <= folder.size() + (isRoot ? 0 : 1)) {
        return false;
    }
    for (std::size_t at = 0; at < folder.size(); ++at) {
        if (!SameNameCharacter(path[at], folder[at])) {
            return false;
        }
    }
    return isRoot || IsPathSeparator(path[folder.size()]);
}
