// Cutting one frame group out of the stream into a standalone single-image GIF.
#include "picture/gifwalker.h"

#include <cstring>

HGLOBAL GifWalker::ExtractNextFrame(DWORD& length, UINT& delay, SIZE& size, POINT& offset,
                                    UINT& disposal) {
    if (m_pStream == nullptr) {
        return nullptr;
    }
    disposal = 0;
    BOOL ok = TRUE;
    GifBlockType kind = SkipNonFrameExtensions(ok);
    if (!ok || kind == BlockUnrecognised || kind == BlockTrailer) {
        return nullptr;
    }
    const DWORD start = m_nReadPos;
    if (GetBlockLength() <= 0) {
        return nullptr;
    }
    if (kind == BlockGraphicControl) {
        // GetBlockLength has checked that the whole extension lies in the stream.
        const GifGraphicControl control{m_pStream + start};
        delay = control.bytes[4] | (control.bytes[5] << 8);
        disposal = GetPackedField(control, 0);
        if (!SkipBlock()) {
            return nullptr;
        }
        kind = SkipToGroupImage();
        if (kind == BlockUnrecognised) {
            return nullptr;
        }
    } else {
        delay = 0xFFFFFFFF;
    }
    const DWORD blockStart = m_nReadPos;
    if (!SkipBlock()) {
        return nullptr;
    }
    if (kind == BlockImage) {
        // The skip has checked that the descriptor lies in the stream.
        const BYTE* descriptor = m_pStream + blockStart;
        offset = {descriptor[1] | (descriptor[2] << 8), descriptor[3] | (descriptor[4] << 8)};
        size = {descriptor[5] | (descriptor[6] << 8), descriptor[7] | (descriptor[8] << 8)};
    }
    const DWORD span = m_nReadPos - start;
    const std::size_t head = gifHeadBytes + m_nGlobalTableBytes;
    const std::size_t total = head + span + 1;
    // The length is reported in 32 bits: a cut that could not be told is not made.
    if (total > 0xFFFFFFFFu) {
        return nullptr;
    }
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, total);
    if (block == nullptr) {
        return nullptr;
    }
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    std::memcpy(bytes, m_pStream, head);
    std::memcpy(bytes + head, m_pStream + start, span);
    bytes[head + span] = 0x3B;
    GlobalUnlock(block);
    length = static_cast<DWORD>(total);
    return block;
}
