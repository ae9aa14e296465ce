#include "framework/files/backend.h"

// A backslash is an ordinary character of a POSIX file name.
std::string_view platform::PathSeparators() {
    return "/";
}

bool platform::NamesIgnoreCase() {
    return false;
}
