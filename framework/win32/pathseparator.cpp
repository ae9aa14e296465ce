#include "framework/files/backend.h"

// Windows takes both, and its own functions give paths with backslashes.
std::string_view platform::PathSeparators() {
    return "\\/";
}

bool platform::NamesIgnoreCase() {
    return true;
}
