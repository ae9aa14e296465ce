// The Linux backend's picture decoding: GIF streams through giflib, which gives a GIF's indices
// as they are, every other format through gdk-pixbuf.
#include "framework/graphics/picturebackend.h"

#include "framework/giflib/gifdecoder.h"
#include "framework/gtk/stillpicture.h"

#include <cstring>

namespace platform {

DecodeOutcome DecodePicture(const void* bytes, std::size_t size, const PictureAdmission& admits,
                            DecodedPixels& decoded) {
    if (size >= 3 && std::memcmp(bytes, "GIF", 3) == 0) {
        return DecodeFirstGifImage(bytes, size, admits, decoded);
    }
    return DecodeStillPicture(bytes, size, admits, decoded);
}

} // namespace platform
