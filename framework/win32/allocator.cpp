// The C runtime's allocator, as the picture loader counts what a picture holds.
#include "framework/graphics/picturebackend.h"

namespace platform {

std::size_t AllocatorBlockOverhead() {
    // malloc hands blocks out of the process heap, which in a 64-bit program keeps a 16-byte
    // header before each block and rounds blocks up to 16.
    return 16;
}

} // namespace platform
