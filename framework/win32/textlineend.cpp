#include "framework/files/backend.h"

// What the system's own editors write; a file of the other kind keeps its own (see inifile.cpp).
std::string_view platform::TextLineEnd() {
    return "\r\n";
}
