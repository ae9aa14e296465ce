/*
 * Global memory handles are heap records holding the size, flags, lock count and a C-heap byte
 * buffer that GlobalLock hands out and GlobalFree releases together with the record.
 */
#include "framework/base/globalmemory.h"

#include <cstdlib>
#include <new>

struct HGLOBAL__ {
    std::size_t size = 0;
    UINT flags = 0;
    int locks = 0;
    // Empty for a movable block of 0 bytes.
    unsigned char* bytes = nullptr;
};

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
    auto* block = new (std::nothrow) HGLOBAL__{bytes, flags, 0, nullptr};
    if (block == nullptr) {
        return nullptr;
    }
    // An empty movable block keeps bytes null, so locking it fails; an empty fixed one still gets
    // one byte, so it can be locked.
    if (bytes == 0 && (flags & GMEM_MOVEABLE) != 0) {
        return block;
    }
    // malloc rather than new: an impossible size fails here instead of throwing.
    void* memory = (flags & GMEM_ZEROINIT) != 0 ? std::calloc(bytes == 0 ? 1 : bytes, 1)
                                                : std::malloc(bytes == 0 ? 1 : bytes);
    if (memory == nullptr) {
        delete block;
        return nullptr;
    }
    block->bytes = static_cast<unsigned char*>(memory);
    return block;
}

void* GlobalLock(HGLOBAL block) {
    if (block == nullptr || block->bytes == nullptr) {
        return nullptr;
    }
    ++block->locks;
    return block->bytes;
}

BOOL GlobalUnlock(HGLOBAL block) {
    // Unlocking a block with no locks left changes nothing and returns FALSE, the same as undoing
    // the last lock.
    if (block == nullptr || block->locks == 0) {
        return FALSE;
    }
    --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL block) {
    return block != nullptr ? block->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    if (block != nullptr) {
        std::free(block->bytes);
        delete block;
    }
    return nullptr;
}
