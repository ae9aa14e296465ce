#include "framework/files/pathname.h"

#include "framework/files/backend.h"

bool IsPathSeparator(char c) {
    return platform::PathSeparators().find(c) != std::string_view::npos;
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
