#include "framework/win32/declaredpictureshape.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The header's bytes, read only inside the stream.
class HeaderBytes {
public:
    HeaderBytes(const void* bytes, std::size_t size)
        : m_bytes(static_cast<const std::uint8_t*>(bytes)), m_size(size) {}

    bool Has(std::size_t position, std::size_t count) const {
        return position <= m_size && count <= m_size - position;
    }
    bool StartsWith(const char* text) const {
        const std::size_t length = std::strlen(text);
        return Has(0, length) && std::memcmp(m_bytes, text, length) == 0;
    }
    // Zero past the end: every caller checks with Has first where zero would mislead.
    std::uint32_t Byte(std::size_t position) const {
        return position < m_size ? m_bytes[position] : 0;
    }
    std::uint32_t LittleEndian16(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    std::uint32_t LittleEndian32(std::size_t at) const {
        return LittleEndian16(at) | LittleEndian16(at + 2) << 16;
    }
    std::uint32_t BigEndian16(std::size_t at) const { return Byte(at) << 8 | Byte(at + 1); }
    std::uint32_t BigEndian32(std::size_t at) const {
        return BigEndian16(at) << 16 | BigEndian16(at + 2);
    }

private:
    const std::uint8_t* m_bytes;
    std::size_t m_size;
};

std::optional<platform::PictureShape> Shape(platform::PixelForm form, std::uint64_t width,
                                            std::uint64_t height, std::size_t colorCount = 0) {
    constexpr std::uint64_t largest = 0x7FFFFFFF;
    if (width == 0 || height == 0) {
        return std::nullopt;
    }
    return platform::PictureShape{
        form, static_cast<std::int32_t>(width < largest ? width : largest),
        static_cast<std::int32_t>(height < largest ? height : largest), colorCount};
}

// Entries of a colour table whose size field is `packed`'s low three bits.
std::size_t TableEntries(std::uint32_t packed) {
    return std::size_t{2} << (packed & 7);
}

// The first image descriptor after the logical screen, past its table and the extensions
// before the image.
std::optional<platform::PictureShape> GifShape(const HeaderBytes& gif) {
    constexpr std::size_t screenEnd = 13;
    if (!gif.Has(0, screenEnd)) {
        return std::nullopt;
    }
    const std::uint32_t screenPacked = gif.Byte(10);
    const std::size_t globalEntries = (screenPacked & 0x80) != 0 ? TableEntries(screenPacked) : 0;
    std::size_t position = screenEnd + globalEntries * 3;
    while (gif.Has(position, 1)) {
        const std::uint32_t introducer = gif.Byte(position);
        if (introducer == 0x2C) {
            if (!gif.Has(position, 10)) {
                return std::nullopt;
            }
            const std::uint32_t packed = gif.Byte(position + 9);
            const std::size_t entries = (packed & 0x80) != 0 ? TableEntries(packed) : globalEntries;
            return Shape(platform::PixelForm::indexed, gif.LittleEndian16(position + 5),
                         gif.LittleEndian16(position + 7), entries);
        }
        if (introducer != 0x21) {
            return std::nullopt;
        }
        // The label, then data sub-blocks until an empty one.
        position += 2;
        while (gif.Has(position, 1) && gif.Byte(position) != 0) {
            position += gif.Byte(position) + 1;
        }
        ++position;
    }
    return std::nullopt;
}

// The IHDR chunk comes first.
std::optional<platform::PictureShape> PngShape(const HeaderBytes& png) {
    if (!png.Has(0, 24) || png.BigEndian32(12) != 0x49484452) {
        return std::nullopt;
    }
    return Shape(platform::PixelForm::rgba, png.BigEndian32(16), png.BigEndian32(20));
}

// The frame header (a start-of-frame marker) among the segments before the first scan.
std::optional<platform::PictureShape> JpegShape(const HeaderBytes& jpeg) {
    std::size_t position = 2;
    while (jpeg.Has(position, 4)) {
        if (jpeg.Byte(position) != 0xFF) {
            return std::nullopt;
        }
        const std::uint32_t marker = jpeg.Byte(position + 1);
        // Fill bytes before a marker.
        if (marker == 0xFF) {
            ++position;
            continue;
        }
        // Markers without a segment: the start of the image, the restarts, TEM.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            position += 2;
            continue;
        }
        // A start of frame: every marker from C0 to CF but DHT, JPG and DAC.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            if (!jpeg.Has(position, 9)) {
                return std::nullopt;
            }
            return Shape(platform::PixelForm::rgba, jpeg.BigEndian16(position + 7),
                         jpeg.BigEndian16(position + 5));
        }
        if (marker == 0xDA || marker == 0xD9) {
            return std::nullopt;
        }
        position += 2 + jpeg.BigEndian16(position + 2);
    }
    return std::nullopt;
}

// The information header after the file header: the old core header of 16-bit sizes, or any
// later one of signed 32-bit sizes (a negative height runs top down).
std::optional<platform::PictureShape> BmpShape(const HeaderBytes& bmp) {
    if (!bmp.Has(0, 26)) {
        return std::nullopt;
    }
    if (bmp.LittleEndian32(14) == 12) {
        return Shape(platform::PixelForm::rgba, bmp.LittleEndian16(18), bmp.LittleEndian16(20));
    }
    const auto width = static_cast<std::int32_t>(bmp.LittleEndian32(18));
    const auto height = static_cast<std::int32_t>(bmp.LittleEndian32(22));
    return Shape(platform::PixelForm::rgba, static_cast<std::uint64_t>(std::llabs(width)),
                 static_cast<std::uint64_t>(std::llabs(height)));
}

} // namespace

std::optional<platform::PictureShape> DeclaredPictureShape(const void* bytes, std::size_t size) {
    const HeaderBytes header(bytes, size);
    if (header.StartsWith("GIF")) {
        return GifShape(header);
    }
    if (header.StartsWith("\x89PNG\r\n\x1A\n")) {
        return PngShape(header);
    }
    if (header.StartsWith("\xFF\xD8")) {
        return JpegShape(header);
    }
    if (header.StartsWith("BM")) {
        return BmpShape(header);
    }
    return std::nullopt;
}
