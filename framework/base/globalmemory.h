// Global memory blocks: movable or fixed blocks of bytes handed between the parts of a program
// by handle, locked to reach their bytes.
#pragma once

#include "framework/base/wintypes.h"

#include <cstddef>

struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_NODISCARD = 0x0020;

// A block of `bytes` bytes, or nullptr when memory runs out. As on the original platform, a
// movable block of 0 bytes is made but holds nothing, so locking it fails.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The block's first byte; nullptr for no block or an empty movable one. Locks nest.
void* GlobalLock(HGLOBAL block);
// FALSE once the last lock is undone (the platform's convention), TRUE while locks remain.
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// Frees the block; returns nullptr on success, as the platform does.
HGLOBAL GlobalFree(HGLOBAL block);
