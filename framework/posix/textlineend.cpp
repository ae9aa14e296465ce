/*
 * Text files on this platform end each line with one line feed.
 */
#include "framework/files/backend.h"

std::string_view platform::TextLineEnd() {
    return "\n";
}
