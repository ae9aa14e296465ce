// giflib over bytes held in memory: its decoder as an independent reader of the GIFs our code
// reads, and its encoder writing animations for tests and benchmarks. The programs that include
// this link giflib themselves.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace testsupport {

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// giflib's whole reading of `bytes` (DGifSlurp): every image with its extension blocks, or
// nothing when giflib refuses the stream.
inline GifHandle SlurpGif(std::span<const GifByteType> bytes) {
    struct Reader {
        std::span<const GifByteType> bytes;
        std::size_t at;
    } reader{bytes, 0};
    int error = 0;
    GifHandle gif(DGifOpen(
        &reader,
        [](GifFileType* file, GifByteType* buffer, int count) {
            auto* r = static_cast<Reader*>(file->UserData);
            const std::size_t n = std::min<std::size_t>(count, r->bytes.size() - r->at);
            std::memcpy(buffer, r->bytes.data() + r->at, n);
            r->at += n;
            return static_cast<int>(n);
        },
        &error));
    if (gif == nullptr || DGifSlurp(gif.get()) != GIF_OK) {
        return nullptr;
    }
    return gif;
}

// giflib's encoder, appending what it writes to `bytes`; nullptr with `error` set when it
// cannot start. EGifCloseFile finishes the stream.
inline GifFileType* OpenGifWriter(std::vector<GifByteType>& bytes, int* error) {
    return EGifOpen(
        &bytes,
        [](GifFileType* file, const GifByteType* data, int length) {
            auto* out = static_cast<std::vector<GifByteType>*>(file->UserData);
            out->insert(out->end(), data, data + length);
            return length;
        },
        error);
}

} // namespace testsupport
