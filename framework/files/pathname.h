// Paths split as the platform writes them: at "/" everywhere, and on Windows at "\" as well. In
// UTF-8, the layer's encoding of paths, no byte of a multibyte character equals either.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

bool IsPathSeparator(char c);

// `folder` and `name` as the platform writes a path to show it: with its own separator between
// them ("\" on Windows, "/" elsewhere), unless `folder` ends in a separator already.
std::string JoinPath(std::string_view folder, std::string_view name);

// The position of the last separator in `path`, or npos when it has none.
std::size_t LastPathSeparator(std::string_view path);

// The text after the last separator: the whole path when it has none.
std::string_view FileNameOfPath(std::string_view path);

// Whether `path` names something inside `folder` (at any depth), as the platform compares names:
// separators of either kind alike where both separate, and ASCII letters without case where the
// system ignores it.
bool IsPathWithin(std::string_view path, std::string_view folder);
