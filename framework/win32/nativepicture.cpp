// The Windows backend's picture decoding: the system's own loader (OleLoadPicture) reads every
// format, and its picture is rendered into plain pixels.
#include "framework/graphics/picturebackend.h"

#include "framework/win32/nativebitmap.h"

#include <windows.h>

#include <ole2.h>
#include <olectl.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// COM for this thread, for as long as the thread lives; OleLoadPicture needs it.
void EnsureCom() {
    thread_local const bool initialised =
        SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    (void)initialised;
}

struct ScreenDpi {
    int x;
    int y;
};

ScreenDpi ScreenDpiNow() {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return {USER_DEFAULT_SCREEN_DPI, USER_DEFAULT_SCREEN_DPI};
    }
    const ScreenDpi dpi{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
    ReleaseDC(nullptr, screen);
    return dpi.x > 0 && dpi.y > 0 ? dpi
                                  : ScreenDpi{USER_DEFAULT_SCREEN_DPI, USER_DEFAULT_SCREEN_DPI};
}

// A top-down 32-bit memory bitmap of width x height; its pixels at `bits`.
HBITMAP MakeBitmap(HDC context, int width, int height, void** bits) {
    const BITMAPINFO info = TopDownBitmapInfo(width, height);
    return CreateDIBSection(context, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// The picture drawn at its own size over a background of `background` (0x00RRGGBB).
std::vector<std::uint32_t> RenderOver(IPicture* picture, int width, int height,
                                      OLE_XSIZE_HIMETRIC himetricWidth,
                                      OLE_YSIZE_HIMETRIC himetricHeight, std::uint32_t background) {
    std::vector<std::uint32_t> pixels;
    HDC context = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = MakeBitmap(context, width, height, &bits);
    if (bitmap != nullptr) {
        HGDIOBJ before = SelectObject(context, bitmap);
        auto* first = static_cast<std::uint32_t*>(bits);
        std::fill(first, first + static_cast<std::size_t>(width) * height, background);
        picture->Render(context, 0, 0, width, height, 0, himetricHeight, himetricWidth,
                        -himetricHeight, nullptr);
        GdiFlush();
        pixels.assign(first, first + static_cast<std::size_t>(width) * height);
        SelectObject(context, before);
        DeleteObject(bitmap);
    }
    DeleteDC(context);
    return pixels;
}

// The system's picture of the bytes; nullptr with the system's failure in `result`.
IPicture* LoadSystemPicture(const void* bytes, std::size_t size, HRESULT& result) {
    EnsureCom();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr) {
        result = E_OUTOFMEMORY;
        return nullptr;
    }
    std::memcpy(GlobalLock(memory), bytes, size);
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    // The stream frees the memory when it goes.
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        result = E_OUTOFMEMORY;
        return nullptr;
    }
    IPicture* picture = nullptr;
    result = OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture,
                            reinterpret_cast<void**>(&picture));
    stream->Release();
    return SUCCEEDED(result) ? picture : nullptr;
}

} // namespace

namespace platform {

DecodeOutcome DecodePicture(const void* bytes, std::size_t size, const PictureAdmission& admits,
                            DecodedPixels& decoded) {
    HRESULT result = S_OK;
    IPicture* picture = LoadSystemPicture(bytes, size, result);
    if (picture == nullptr) {
        return result == E_OUTOFMEMORY ? DecodeOutcome::tooLarge : DecodeOutcome::notAPicture;
    }
    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    picture->get_Width(&himetricWidth);
    picture->get_Height(&himetricHeight);
    // The system's pictures report their extent at the screen's DPI: a program aware of it at
    // 144 would otherwise take a 96-pixel picture for 64 pixels and render it shrunk.
    const ScreenDpi screen = ScreenDpiNow();
    const int width = MulDiv(himetricWidth, screen.x, 2540);
    const int height = MulDiv(himetricHeight, screen.y, 2540);
    if (width <= 0 || height <= 0) {
        picture->Release();
        return DecodeOutcome::notAPicture;
    }
    // The system has decoded the picture its own way; asked before our pixels are made.
    if (!admits({PixelForm::rgba, width, height, 0})) {
        picture->Release();
        return DecodeOutcome::tooLarge;
    }
    // Drawn over black and over white: a pixel that comes out different is transparent.
    const std::vector<std::uint32_t> overBlack =
        RenderOver(picture, width, height, himetricWidth, himetricHeight, 0x000000);
    const std::vector<std::uint32_t> overWhite =
        RenderOver(picture, width, height, himetricWidth, himetricHeight, 0xFFFFFF);
    picture->Release();
    RgbaPixels rgba;
    rgba.rgba.reset(new (std::nothrow) std::uint8_t[overBlack.size() * 4]);
    if (overBlack.empty() || overWhite.empty() || !rgba.rgba) {
        return DecodeOutcome::tooLarge;
    }
    for (std::size_t index = 0; index < overBlack.size(); ++index) {
        const std::uint32_t pixel = overBlack[index] & 0xFFFFFF;
        std::uint8_t* out = rgba.rgba.get() + index * 4;
        out[0] = static_cast<std::uint8_t>(pixel >> 16);
        out[1] = static_cast<std::uint8_t>(pixel >> 8);
        out[2] = static_cast<std::uint8_t>(pixel);
        out[3] = pixel == (overWhite[index] & 0xFFFFFF) ? 255 : 0;
    }
    rgba.width = width;
    rgba.height = height;
    decoded = std::move(rgba);
    return DecodeOutcome::decoded;
}

} // namespace platform
