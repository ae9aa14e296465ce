// The Windows backend's picture decoding: the system's imaging component (WIC) reads every
// format it knows from the caller's bytes where they lie, and copies the pixels straight into
// the core's form: a GIF's indices with its colour map, four bytes a pixel otherwise.
#include "framework/graphics/picturebackend.h"

#include "framework/win32/declaredpictureshape.h"

#include <windows.h>

#include <ole2.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// COM for this thread, for as long as the thread lives; WIC needs it.
void EnsureCom() {
    thread_local const bool initialised =
        SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    (void)initialised;
}

struct ComRelease {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface> using ComPtr = std::unique_ptr<Interface, ComRelease>;

// The thread's imaging factory, made once: an animation's frames are decoded one by one, and
// making the factory costs more than decoding a small frame. Nullptr without the component.
IWICImagingFactory* ImagingFactory() {
    EnsureCom();
    thread_local const ComPtr<IWICImagingFactory> factory = [] {
        IWICImagingFactory* made = nullptr;
        return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_PPV_ARGS(&made)))
                   ? ComPtr<IWICImagingFactory>(made)
                   : nullptr;
    }();
    return factory.get();
}

// Rows copied at a time: a decoder that converts the pixels keeps a band of them, not a copy
// of the whole picture.
constexpr UINT rowsABand = 256;

// Copies the source's pixels, band by band, into `pixels`, rows of `stride` bytes.
bool CopyInBands(IWICBitmapSource& source, UINT width, UINT height, UINT stride,
                 std::uint8_t* pixels) {
    for (UINT top = 0; top < height; top += rowsABand) {
        const UINT rows = std::min(rowsABand, height - top);
        const WICRect band{0, static_cast<INT>(top), static_cast<INT>(width),
                           static_cast<INT>(rows)};
        if (FAILED(source.CopyPixels(&band, stride, stride * rows,
                                     pixels + static_cast<std::size_t>(top) * stride))) {
            return false;
        }
    }
    return true;
}

// A GIF's image as the stream holds it: its indices and its colour map, the entry the system
// made clear being the transparent one.
platform::DecodeOutcome ReadIndexed(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame,
                                    UINT width, UINT height,
                                    const platform::PictureAdmission& admits,
                                    platform::DecodedPixels& decoded) {
    IWICPalette* madePalette = nullptr;
    if (FAILED(factory.CreatePalette(&madePalette))) {
        return platform::DecodeOutcome::tooLarge;
    }
    const ComPtr<IWICPalette> palette(madePalette);
    UINT count = 0;
    WICColor colors[256] = {};
    if (FAILED(frame.CopyPalette(palette.get())) || FAILED(palette->GetColorCount(&count)) ||
        FAILED(palette->GetColors(std::min(count, 256u), colors, &count))) {
        return platform::DecodeOutcome::notAPicture;
    }
    platform::IndexedPixels indexed;
    indexed.width = static_cast<std::int32_t>(width);
    indexed.height = static_cast<std::int32_t>(height);
    for (UINT index = 0; index < count; ++index) {
        indexed.colors.push_back(colors[index] & 0xFFFFFF);
        if ((colors[index] >> 24) == 0 && indexed.transparentIndex < 0) {
            indexed.transparentIndex = static_cast<std::int32_t>(index);
        }
    }
    if (!admits({platform::PixelForm::indexed, indexed.width, indexed.height, count})) {
        return platform::DecodeOutcome::tooLarge;
    }
    indexed.indices.reset(new (std::nothrow)
                              std::uint8_t[static_cast<std::size_t>(width) * height]);
    if (!indexed.indices) {
        return platform::DecodeOutcome::tooLarge;
    }
    if (!CopyInBands(frame, width, height, width, indexed.indices.get())) {
        return platform::DecodeOutcome::notAPicture;
    }
    decoded = std::move(indexed);
    return platform::DecodeOutcome::decoded;
}

// Any picture as straight red, green, blue and alpha: converted by the system to its blue,
// green, red and alpha, then swapped in place.
platform::DecodeOutcome ReadRgba(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame,
                                 UINT width, UINT height, const platform::PictureAdmission& admits,
                                 platform::DecodedPixels& decoded) {
    platform::RgbaPixels rgba;
    rgba.width = static_cast<std::int32_t>(width);
    rgba.height = static_cast<std::int32_t>(height);
    if (!admits({platform::PixelForm::rgba, rgba.width, rgba.height, 0})) {
        return platform::DecodeOutcome::tooLarge;
    }
    IWICFormatConverter* madeConverter = nullptr;
    if (FAILED(factory.CreateFormatConverter(&madeConverter))) {
        return platform::DecodeOutcome::tooLarge;
    }
    const ComPtr<IWICFormatConverter> converter(madeConverter);
    if (FAILED(converter->Initialize(&frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                     nullptr, 0.0, WICBitmapPaletteTypeCustom))) {
        return platform::DecodeOutcome::notAPicture;
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    rgba.rgba.reset(new (std::nothrow) std::uint8_t[pixels * 4]);
    if (!rgba.rgba) {
        return platform::DecodeOutcome::tooLarge;
    }
    if (!CopyInBands(*converter, width, height, width * 4, rgba.rgba.get())) {
        return platform::DecodeOutcome::notAPicture;
    }
    for (std::uint8_t* pixel = rgba.rgba.get(); pixel != rgba.rgba.get() + pixels * 4; pixel += 4) {
        std::swap(pixel[0], pixel[2]);
    }
    decoded = std::move(rgba);
    return platform::DecodeOutcome::decoded;
}

} // namespace

namespace platform {

DecodeOutcome DecodePicture(const void* bytes, std::size_t size, const PictureAdmission& admits,
                            DecodedPixels& decoded) {
    // Refused before the system's decoder makes any pixel.
    if (const auto declared = DeclaredPictureShape(bytes, size); declared && !admits(*declared)) {
        return DecodeOutcome::tooLarge;
    }
    if (size > MAXDWORD) {
        return DecodeOutcome::notAPicture;
    }
    IWICImagingFactory* const factory = ImagingFactory();
    if (factory == nullptr) {
        return DecodeOutcome::notAPicture;
    }
    IWICStream* madeStream = nullptr;
    if (FAILED(factory->CreateStream(&madeStream))) {
        return DecodeOutcome::tooLarge;
    }
    const ComPtr<IWICStream> stream(madeStream);
    // The stream reads the caller's bytes where they are; nothing writes through it.
    IWICBitmapDecoder* madeDecoder = nullptr;
    if (FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)),
                                            static_cast<DWORD>(size))) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, &madeDecoder))) {
        return DecodeOutcome::notAPicture;
    }
    const ComPtr<IWICBitmapDecoder> decoder(madeDecoder);
    IWICBitmapFrameDecode* madeFrame = nullptr;
    if (FAILED(decoder->GetFrame(0, &madeFrame))) {
        return DecodeOutcome::notAPicture;
    }
    const ComPtr<IWICBitmapFrameDecode> frame(madeFrame);
    UINT width = 0;
    UINT height = 0;
    GUID container{};
    WICPixelFormatGUID format{};
    if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 ||
        FAILED(decoder->GetContainerFormat(&container)) || FAILED(frame->GetPixelFormat(&format))) {
        return DecodeOutcome::notAPicture;
    }
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        return DecodeOutcome::tooLarge;
    }
    if (IsEqualGUID(container, GUID_ContainerFormatGif) &&
        IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed)) {
        return ReadIndexed(*factory, *frame, width, height, admits, decoded);
    }
    return ReadRgba(*factory, *frame, width, height, admits, decoded);
}

} // namespace platform
