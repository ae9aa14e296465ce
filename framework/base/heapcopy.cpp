/*
 * Copies a C string, terminator included, into malloc'd memory; a failed allocation throws
 * std::bad_alloc instead of returning nullptr.
 */
#include "framework/base/heapcopy.h"

#include <cstdlib>
#include <cstring>
#include <new>

char* HeapCopy(const char* text) {
    const char* from = text != nullptr ? text : "";
    const std::size_t size = std::strlen(from) + 1;
    auto* copy = static_cast<char*>(std::malloc(size));
    if (copy == nullptr) {
        throw std::bad_alloc();
    }
    return static_cast<char*>(std::memcpy(copy, from, size));
}
