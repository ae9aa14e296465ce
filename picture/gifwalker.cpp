/*
 * Walks a GIF byte stream block by block without decoding pixels. Attach checks the head and the
 * global colour table it declares, then sets the read position just past them. PeekBlockType and
 * GetBlockLength classify and measure the block at the read position, and SkipBlock moves past it
 * only when the whole block lies in the stream. SkipFrameBlocks (used for counting) and
 * ExtractNextFrame (used for cutting) both start from the current read position, so RewindBlocks
 * must come first to walk from the first block. Lengths are summed in 64 bits and turned into 0
 * when they do not fit a LONG.
 */
#include "picture/gifwalker.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Fixed parts of the block heads, in bytes from the block's first byte.
constexpr DWORD graphicControlBytes = 8;
// Introducer, label, block size byte and its eleven bytes: 1 + 1 + 1 + 11; the data sub-block
// chain follows.
constexpr DWORD applicationHeadBytes = 14;
constexpr DWORD commentHeadBytes = 2;
// Introducer, label, block size byte and twelve bytes of text grid fields: 1 + 1 + 1 + 12.
constexpr DWORD plainTextHeadBytes = 15;
constexpr DWORD imageDescriptorBytes = 10;
// The six signature and version bytes come before the screen descriptor.
constexpr DWORD screenDescriptorOffset = 6;

// A length as the walker reports it: 0 (no valid length) when it does not fit.
LONG AsBlockLength(std::uint64_t length) {
    // For example, a chain summing past 2^31 - 1 gives 0, which callers treat the same as a chain
    // cut by the end of the stream.
    return length <= static_cast<std::uint64_t>(std::numeric_limits<LONG>::max())
               ? static_cast<LONG>(length)
               : 0;
}

} // namespace

// The packed byte is the descriptor's fifth byte. For example, 0xF7 gives flag 1, resolution 8,
// sort 0 and exponent 7, so the global table is ColorTableBytes(7) = 768 bytes.
UINT GetPackedField(GifScreenDescriptor descriptor, UINT selector) {
    const BYTE packed = descriptor.bytes[4];
    switch (selector) {
    case 0:
        return (packed >> 7) & 1u;
    case 1:
        return ((packed >> 4) & 7u) + 1;
    case 2:
        return (packed >> 3) & 1u;
    case 3:
        return packed & 7u;
    default:
        return packed;
    }
}

// The packed byte follows the separator and the four 16-bit position and size fields.
UINT GetPackedField(GifImageDescriptor descriptor, UINT selector) {
    const BYTE packed = descriptor.bytes[9];
    switch (selector) {
    case 0:
        return (packed >> 7) & 1u;
    case 1:
        return (packed >> 6) & 1u;
    case 2:
        return (packed >> 5) & 1u;
    case 3:
        return packed & 7u;
    default:
        return packed;
    }
}

// The packed byte follows introducer, label and block size. For example, 0x09 gives disposal 2 and
// transparent colour flag 1.
UINT GetPackedField(GifGraphicControl control, UINT selector) {
    const BYTE packed = control.bytes[3];
    switch (selector) {
    case 0:
        return (packed >> 2) & 7u;
    case 1:
        return (packed >> 1) & 1u;
    case 2:
        return packed & 1u;
    default:
        return packed;
    }
}

// Only the six signature bytes are checked here; Attach also requires the whole head.
bool GifWalker::IsGifStream(const BYTE* stream, DWORD size) {
    return stream != nullptr && size >= 6 && std::memcmp(stream, "GIF", 3) == 0 &&
           (std::memcmp(stream + 3, "87a", 3) == 0 || std::memcmp(stream + 3, "89a", 3) == 0);
}

BOOL GifWalker::Attach(const BYTE* stream, DWORD size) {
    Detach();
    // The head and the global table it declares must be there before anything is read.
    if (!IsGifStream(stream, size) || size < gifHeadBytes) {
        return FALSE;
    }
    const GifScreenDescriptor screen{stream + screenDescriptorOffset};
    const DWORD tableBytes =
        GetPackedField(screen, 0) != 0 ? ColorTableBytes(GetPackedField(screen, 3)) : 0;
    // Cannot wrap, since size is at least gifHeadBytes here. With exponent 7 the stream must hold
    // 13 + 768 = 781 bytes.
    if (size - gifHeadBytes < tableBytes) {
        return FALSE;
    }
    m_pStream = stream;
    m_nStreamSize = size;
    m_pHeader = stream;
    m_pScreenDesc = screen.bytes;
    m_nGlobalTableBytes = tableBytes;
    RewindBlocks();
    return TRUE;
}

// Assigning a default walker clears the stream pointers and every position and size.
void GifWalker::Detach() {
    *this = GifWalker();
}

SIZE GifWalker::GetScreenSize() const {
    if (m_pScreenDesc == nullptr) {
        return {0, 0};
    }
    // Width and height are little-endian 16-bit values, so bytes 0x40 0x01 give 320.
    return {m_pScreenDesc[0] | (m_pScreenDesc[1] << 8), m_pScreenDesc[2] | (m_pScreenDesc[3] << 8)};
}

COLORREF GifWalker::GetBackgroundColor(COLORREF fallback) const {
    if (m_pScreenDesc == nullptr || m_nGlobalTableBytes == 0) {
        return fallback;
    }
    // An index beyond the table's entries names no colour: the fallback stays.
    const DWORD entry = 3u * m_pScreenDesc[5];
    // For example, a four-entry table holds 12 bytes; index 4 gives entry 12, and 15 > 12 keeps
    // the fallback.
    if (entry + 3 > m_nGlobalTableBytes) {
        return fallback;
    }
    const BYTE* rgb = m_pStream + gifHeadBytes + entry;
    return RGB(rgb[0], rgb[1], rgb[2]);
}

void GifWalker::RewindBlocks() {
    // The first block lies right after the header, the screen descriptor and the global table.
    m_nReadPos = gifHeadBytes + m_nGlobalTableBytes;
}

bool GifWalker::Holds(DWORD position, DWORD count) const {
    // Comparing count with the room left after position avoids the overflow that position + count
    // could cause.
    return m_pStream != nullptr && position <= m_nStreamSize && count <= m_nStreamSize - position;
}

GifBlockType GifWalker::PeekBlockType() const {
    if (!Holds(m_nReadPos, 1)) {
        return BlockUnrecognised;
    }
    switch (m_pStream[m_nReadPos]) {
    case 0x21:
        if (!Holds(m_nReadPos, 2)) {
            return BlockUnrecognised;
        }
        // The second byte is the extension label. An unknown label makes the block unrecognised,
        // so the walk stops instead of guessing its length.
        switch (m_pStream[m_nReadPos + 1]) {
        case 0xFF:
            return BlockApplication;
        case 0xFE:
            return BlockComment;
        case 0xF9:
            return BlockGraphicControl;
        case 0x01:
            return BlockPlainText;
        default:
            return BlockUnrecognised;
        }
    case 0x2C:
        return BlockImage;
    case 0x3B:
        return BlockTrailer;
    default:
        return BlockUnrecognised;
    }
}

LONG GifWalker::GetSubBlockChainLength(DWORD position) const {
    std::uint64_t at = position;
    std::uint64_t length = 0;
    for (;;) {
        // A chain byte at or past the end: the chain has no valid length.
        if (m_pStream == nullptr || at >= m_nStreamSize) {
            return 0;
        }
        // Each sub-block is a count byte followed by that many bytes. The chain 3, a, b, c, 0
        // gives 4 here and then 5 with the terminator.
        const BYTE count = m_pStream[at];
        if (count == 0) {
            break;
        }
        length += count + 1u;
        at += count + 1u;
    }
    return AsBlockLength(length + 1);
}

LONG GifWalker::GetBlockLength() const {
    // The head must lie in the stream, and the chain starts right after it; a chain with no valid
    // length makes the whole block 0.
    const auto withChain = [&](std::uint64_t head) -> LONG {
        if (!Holds(m_nReadPos, static_cast<DWORD>(head))) {
            return 0;
        }
        const LONG chain = GetSubBlockChainLength(m_nReadPos + static_cast<DWORD>(head));
        return chain > 0 ? AsBlockLength(head + chain) : 0;
    };
    switch (PeekBlockType()) {
    case BlockApplication:
        return withChain(applicationHeadBytes);
    case BlockComment:
        return withChain(commentHeadBytes);
    case BlockGraphicControl:
        // A head cut by the end of the stream is no block: its fields cannot be read.
        return Holds(m_nReadPos, graphicControlBytes) ? graphicControlBytes : 0;
    case BlockPlainText:
        return withChain(plainTextHeadBytes);
    case BlockImage: {
        if (!Holds(m_nReadPos, imageDescriptorBytes)) {
            return 0;
        }
        const GifImageDescriptor image{m_pStream + m_nReadPos};
        const DWORD localTable =
            GetPackedField(image, 0) != 0 ? ColorTableBytes(GetPackedField(image, 3)) : 0;
        // Descriptor, local table, and the LZW minimum code size byte before the data chain.
        return withChain(imageDescriptorBytes + std::uint64_t{localTable} + 1);
    }
    case BlockTrailer:
        return 1;
    case BlockUnrecognised:
        break;
    }
    // -1 keeps an unrecognised block apart from a known block with no valid length.
    return -1;
}

BOOL GifWalker::SkipBlock() {
    if (m_pStream == nullptr) {
        return FALSE;
    }
    const LONG length = GetBlockLength();
    // A block that ends exactly at the end of the stream is whole.
    if (length <= 0 || !Holds(m_nReadPos, static_cast<DWORD>(length))) {
        return FALSE;
    }
    // The position moves only on success, so a failed skip leaves it at the block that could not
    // be skipped.
    m_nReadPos += static_cast<DWORD>(length);
    return TRUE;
}

GifBlockType GifWalker::SkipNonFrameExtensions(BOOL& ok) {
    ok = TRUE;
    GifBlockType kind = PeekBlockType();
    while (kind == BlockApplication || kind == BlockComment) {
        if (!SkipBlock()) {
            ok = FALSE;
            return kind;
        }
        kind = PeekBlockType();
    }
    return kind;
}

BOOL GifWalker::SkipFrameBlocks() {
    if (m_pStream == nullptr) {
        return FALSE;
    }
    BOOL ok = TRUE;
    GifBlockType kind = SkipNonFrameExtensions(ok);
    // The block is measured before anything is skipped, so a cut or unknown group counts as no
    // group.
    if (!ok || kind == BlockUnrecognised || kind == BlockTrailer || GetBlockLength() <= 0) {
        return FALSE;
    }
    // With a graphic control extension, the group ends with the image or plain text found after
    // it. Without one, the block found here is the group's last.
    if (kind == BlockGraphicControl && (!SkipBlock() || SkipToGroupImage() == BlockUnrecognised)) {
        return FALSE;
    }
    return SkipBlock();
}

GifBlockType GifWalker::SkipToGroupImage() {
    GifBlockType kind = PeekBlockType();
    for (; kind != BlockImage && kind != BlockPlainText && kind != BlockUnrecognised &&
           kind != BlockTrailer;
         kind = PeekBlockType()) {
        if (!SkipBlock()) {
            return BlockUnrecognised;
        }
    }
    // A trailer before any image means the extension has no frame to belong to.
    return kind == BlockTrailer ? BlockUnrecognised : kind;
}

// Counting leaves the read position past the last group counted, so any later walk needs
// RewindBlocks first.
UINT GifWalker::CountFrameGroups() {
    RewindBlocks();
    UINT count = 0;
    while (SkipFrameBlocks()) {
        ++count;
    }
    return count;
}

HGLOBAL GifWalker::ExtractNextFrame(DWORD& length, UINT& delay, SIZE& size, POINT& offset,
                                    UINT& disposal) {
    if (m_pStream == nullptr) {
        return nullptr;
    }
    // disposal is reset here, but size and offset are not, so a plain-text group leaves them as
    // the caller passed them.
    disposal = 0;
    BOOL ok = TRUE;
    GifBlockType kind = SkipNonFrameExtensions(ok);
    if (!ok || kind == BlockUnrecognised || kind == BlockTrailer) {
        return nullptr;
    }
    // The span starts at the graphic control extension, so the cut keeps its delay, disposal and
    // transparency.
    const DWORD start = m_nReadPos;
    if (GetBlockLength() <= 0) {
        return nullptr;
    }
    if (kind == BlockGraphicControl) {
        // GetBlockLength has checked that the whole extension lies in the stream.
        const GifGraphicControl control{m_pStream + start};
        // The delay is a little-endian 16-bit value in the extension's fifth and sixth bytes.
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
    // The span runs from the group's first block to the end of its image or plain text.
    const DWORD span = m_nReadPos - start;
    const std::size_t head = gifHeadBytes + m_nGlobalTableBytes;
    // Head, span and one trailer byte. For example, 781 + 1000 + 1 gives 1782.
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
    // The header, screen descriptor and global table are copied as they are, so the cut decodes
    // with the same screen and palette.
    std::memcpy(bytes, m_pStream, head);
    std::memcpy(bytes + head, m_pStream + start, span);
    bytes[head + span] = 0x3B;
    GlobalUnlock(block);
    length = static_cast<DWORD>(total);
    return block;
}
