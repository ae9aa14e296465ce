#include "framework/files/pathname.h"

// A backslash is an ordinary character of a POSIX file name.
bool IsPathSeparator(char c) {
    return c == '/';
}
