// The C library's allocator, as the picture loader counts what a picture holds.
#include "framework/graphics/picturebackend.h"

namespace platform {

std::size_t AllocatorBlockOverhead() {
    // glibc's malloc keeps the block's size in 8 bytes before it and rounds blocks up to 16.
    return 16;
}

} // namespace platform
