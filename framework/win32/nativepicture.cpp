// Pictures decoded by the system's own loader and rendered into plain pixels.
#include "framework/win32/nativepicture.h"

#include "framework/win32/nativebitmap.h"

#include <windows.h>

#include <ole2.h>
#include <olectl.h>

#include <cstring>

namespace native {

namespace {

// COM for this thread, for as long as the thread lives; OleLoadPicture needs it.
void EnsureCom() {
    thread_local const bool initialised =
        SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    (void)initialised;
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

} // namespace

long DecodePicture(const void* bytes, std::size_t size, std::size_t maxPixels,
                   DecodedPicture& decoded) {
    EnsureCom();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr) {
        return E_OUTOFMEMORY;
    }
    std::memcpy(GlobalLock(memory), bytes, size);
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    // The stream frees the memory when it goes.
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return E_OUTOFMEMORY;
    }
    IPicture* picture = nullptr;
    HRESULT result = OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture,
                                    reinterpret_cast<void**>(&picture));
    stream->Release();
    if (FAILED(result)) {
        return result;
    }
    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    picture->get_Width(&himetricWidth);
    picture->get_Height(&himetricHeight);
    // Pictures report their extent at 96 pixels per inch.
    const int width = MulDiv(himetricWidth, 96, 2540);
    const int height = MulDiv(himetricHeight, 96, 2540);
    if (width <= 0 || height <= 0) {
        picture->Release();
        return CTL_E_INVALIDPICTURE;
    }
    if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > maxPixels) {
        picture->Release();
        return E_OUTOFMEMORY;
    }
    // Drawn over black and over white: a pixel that comes out different is transparent.
    const std::vector<std::uint32_t> overBlack =
        RenderOver(picture, width, height, himetricWidth, himetricHeight, 0x000000);
    const std::vector<std::uint32_t> overWhite =
        RenderOver(picture, width, height, himetricWidth, himetricHeight, 0xFFFFFF);
    picture->Release();
    if (overBlack.empty() || overWhite.empty()) {
        return E_OUTOFMEMORY;
    }
    decoded.width = width;
    decoded.height = height;
    decoded.pixels.resize(overBlack.size());
    decoded.opaque.resize(overBlack.size());
    for (std::size_t index = 0; index < overBlack.size(); ++index) {
        decoded.pixels[index] = overBlack[index] & 0xFFFFFF;
        decoded.opaque[index] = (overBlack[index] & 0xFFFFFF) == (overWhite[index] & 0xFFFFFF);
    }
    return S_OK;
}

} // namespace native
