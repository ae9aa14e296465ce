#include "framework/files/pathname.h"

// Windows takes both, and its own functions give paths with backslashes.
bool IsPathSeparator(char c) {
    return c == '\\' || c == '/';
}
