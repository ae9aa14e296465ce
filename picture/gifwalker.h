// The GIF stream walker: recognises a GIF, reads its fixed head, and walks its blocks one by
// one, measuring, skipping and counting frame groups. A frame group is what makes one frame:
// an optional graphic control extension, the blocks between it and the next image (or plain
// text), and that image. The walker never decodes pixels and never reads outside the stream.
#pragma once

#include "framework/base/globalmemory.h"
#include "framework/base/wintypes.h"

#include <cstddef>

enum GifBlockType {
    BlockUnrecognised = 0,
    BlockApplication = 1,
    BlockComment = 2,
    BlockGraphicControl = 3,
    BlockPlainText = 4,
    BlockImage = 5,
    BlockTrailer = 6,
};

// Views of the three structures that carry a packed byte; each points at the structure's first
// byte, which the caller has checked lies wholly inside the stream.
struct GifScreenDescriptor {
    const BYTE* bytes;
};
struct GifImageDescriptor {
    const BYTE* bytes;
};
struct GifGraphicControl {
    const BYTE* bytes;
};

// Fields of the packed bytes by selector; any other selector gives the whole byte.
//   screen descriptor: 0 global table flag, 1 colour resolution (plus 1), 2 sort flag,
//                      3 global table size exponent
//   image descriptor:  0 local table flag, 1 interlace flag, 2 sort flag, 3 table exponent
//   graphic control:   0 disposal method, 1 user input flag, 2 transparent colour flag
UINT GetPackedField(GifScreenDescriptor descriptor, UINT selector);
UINT GetPackedField(GifImageDescriptor descriptor, UINT selector);
UINT GetPackedField(GifGraphicControl control, UINT selector);

// Bytes of a colour table of 2^(exponent+1) entries.
constexpr DWORD ColorTableBytes(UINT exponent) {
    return 3u * (2u << (exponent & 7u));
}

inline constexpr DWORD gifHeadBytes = 13;

class GifWalker {
public:
    // Whether the stream starts with "GIF87a" or "GIF89a".
    static bool IsGifStream(const BYTE* stream, DWORD size);

    // Walks `stream` (not owned; it must outlive the walk) from its first block. FALSE, and no
    // stream, when it is shorter than its head or than the global colour table it declares.
    BOOL Attach(const BYTE* stream, DWORD size);
    // Forgets the stream and resets every position to zero.
    void Detach();

    // From the head of the attached stream: the logical screen size, and the background colour
    // (the global table's entry at the background index; `fallback` without a table or when the
    // index lies beyond it).
    SIZE GetScreenSize() const;
    COLORREF GetBackgroundColor(COLORREF fallback) const;

    void RewindBlocks();
    GifBlockType PeekBlockType() const;
    // Length of the data sub-block chain at `position`, terminator included; 0 when the chain
    // runs past the end of the stream.
    LONG GetSubBlockChainLength(DWORD position) const;
    // Length of the block at the read position: -1 unrecognised, 0 no valid length.
    LONG GetBlockLength() const;
    BOOL SkipBlock();
    BOOL SkipFrameBlocks();
    // Frame groups from the first block on, until the first that cannot be skipped.
    UINT CountFrameGroups();

    // Cuts the next frame group into a standalone single-image GIF: header, screen descriptor,
    // global table, the group's span, trailer. Returns a fixed block the caller owns, or nullptr
    // when no frame group follows. `size` and `offset` are set only for an image; `delay` is
    // 0xFFFFFFFF and `disposal` 0 for a group without graphic control extension.
    HGLOBAL ExtractNextFrame(DWORD& length, UINT& delay, SIZE& size, POINT& offset, UINT& disposal);

    const BYTE* Stream() const { return m_pStream; }
    DWORD StreamSize() const { return m_nStreamSize; }
    DWORD ReadPosition() const { return m_nReadPos; }
    DWORD GlobalTableBytes() const { return m_nGlobalTableBytes; }

private:
    // Whether `count` bytes from `position` lie inside the stream.
    bool Holds(DWORD position, DWORD count) const;
    // Skips application and comment extensions; the kind of the first other block.
    GifBlockType SkipNonFrameExtensions(BOOL& ok);
    // Past a group's graphic control extension: skips the extensions that follow it (a second
    // graphic control among them, which belongs to the same group) up to the group's image or
    // plain text, and returns that block's kind; BlockUnrecognised when the stream breaks, ends
    // or holds an unknown block first.
    GifBlockType SkipToGroupImage();

    const BYTE* m_pStream = nullptr;
    DWORD m_nStreamSize = 0;
    DWORD m_nReadPos = 0;
    DWORD m_nGlobalTableBytes = 0;
    const BYTE* m_pHeader = nullptr;
    const BYTE* m_pScreenDesc = nullptr;
};
