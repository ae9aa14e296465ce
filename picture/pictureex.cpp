// Loading and the lifecycle of the control: the three Load paths, Draw, the release of a
// picture, the accessors. Every diagnostic of the control is written here. The offscreen
// buffer and the animation thread are in pictureanimation.cpp.
#include "picture/pictureex.h"

#include "framework/base/trace.h"
#include "framework/files/file.h"
#include "framework/graphics/display.h"
#include "framework/graphics/syscolors.h"
#include "framework/resources/resourcedata.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace {

// The background an emptied control reports, the same value m_crBackground starts with.
constexpr COLORREF white = RGB(255, 255, 255);

} // namespace

// Releasing first stops and joins the animation thread, so it never runs on members that are being
// destroyed.
CPictureEx::~CPictureEx() {
    ReleasePicture();
}

// The old picture goes before decoding, so a stream that fails leaves the control empty rather
// than still showing the previous picture; the buffer is then sized from the size the decode
// stored.
BOOL CPictureEx::Load(HGLOBAL global, DWORD size) {
    ReleasePicture();
    if (!DecodeStream(global, size)) {
        return FALSE;
    }
    return PrepareOffscreen(m_sizePicture.cx, m_sizePicture.cy);
}

BOOL CPictureEx::Load(LPCTSTR fileName) {
    if (!ASSERT(fileName != nullptr)) {
        return FALSE;
    }
    CFile file;
    if (!file.Open(fileName, CFile::modeRead | CFile::shareDenyWrite)) {
        TRACE("Load (file): Error opening file %s\n", fileName);
        return FALSE;
    }
    const std::optional<platform::FileVersion> version = file.GetVersion();
    // The shortcut needs a loaded picture and a version read from the open file; a file whose
    // version cannot be read is always decoded again.
    if (m_bReady && version && m_sourceFile && m_sourceFile->name == fileName &&
        m_sourceFile->version == *version) {
        file.Close();
        Rewind();
        TRACE("Load (file): %s unchanged since it was read: shown again from its first frame\n",
              fileName);
        return TRUE;
    }
    const std::uint64_t length = file.GetLength();
    // The length is a 32-bit count: a longer file cannot be held in one block.
    HGLOBAL global =
        length <= 0xFFFFFFFFu ? GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, length) : nullptr;
    if (global == nullptr) {
        TRACE("Load (file): Error allocating memory\n");
        return FALSE;
    }
    void* bytes = GlobalLock(global);
    if (bytes == nullptr) {
        TRACE("Load (file): Error locking memory\n");
        GlobalFree(global);
        return FALSE;
    }
    DWORD read = 0;
    try {
        read = file.Read(bytes, static_cast<UINT>(length));
    } catch (CFileException* exception) {
        TRACE("Load (file): An exception occured while reading the file %s\n", fileName);
        GlobalFree(global);
        exception->Delete();
        file.Close();
        return FALSE;
    }
    GlobalUnlock(global);
    file.Close();
    // A file that shrank while it was read: only what was read is a picture.
    const BOOL result = Load(global, read);
    // The memory overload leaves the block with its caller, so it is freed here whatever the
    // result.
    GlobalFree(global);
    // A file that changed while it was read is read again next time.
    if (result && version && read == version->size) {
        // Set only after Load, whose ReleasePicture clears m_sourceFile. A version of 1000 bytes
        // with 1000 read is remembered; with 800 read it is not.
        m_sourceFile = SourceFile{fileName, *version};
    }
    return result;
}

BOOL CPictureEx::Load(LPCTSTR resourceName, LPCTSTR resourceType) {
    if (!ASSERT(resourceName != nullptr) || !ASSERT(resourceType != nullptr)) {
        return FALSE;
    }
    const HINSTANCE module = AfxGetResourceHandle();
    const HRSRC found = FindResource(module, resourceName, resourceType);
    // LoadResource runs only on a found resource, so a missing resource and a failed load give the
    // same message.
    const HRESDATA data = found != nullptr ? LoadResource(module, found) : nullptr;
    if (data == nullptr) {
        TRACE("Load (resource): Error loading resource %s\n",
              ResourceNameText(resourceName).c_str());
        return FALSE;
    }
    const DWORD size = SizeofResource(module, found);
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, size);
    if (global == nullptr) {
        TRACE("Load (resource): Error allocating memory\n");
        FreeResource(data);
        return FALSE;
    }
    void* bytes = GlobalLock(global);
    const void* source = LockResource(data);
    if (bytes == nullptr || source == nullptr) {
        TRACE("Load (resource): Error locking memory\n");
        GlobalFree(global);
        FreeResource(data);
        return FALSE;
    }
    // The resource's bytes are copied because Load decodes from a global block; the resource is
    // freed once they are copied.
    std::memcpy(bytes, source, size);
    FreeResource(data);
    GlobalUnlock(global);
    const BOOL result = Load(global, size);
    GlobalFree(global);
    return result;
}

// Members are assigned only after a successful decode, so a failure leaves them as ReleasePicture
// set them. With a size of 5000 on a 4096-byte block, 4096 bytes are decoded.
BOOL CPictureEx::DecodeStream(HGLOBAL global, DWORD size) {
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(global));
    if (bytes == nullptr) {
        TRACE("Load: Error locking memory\n");
        return FALSE;
    }
    // Never past the block, whatever size the caller gives.
    size = static_cast<DWORD>(std::min<std::size_t>(size, GlobalSize(global)));
    const int dotsPerInch = GetDisplayPixelsPerInch();
    DecodedPicture decoded;
    const bool decodedWell = DecodePictureStream(bytes, size, dotsPerInch, dotsPerInch,
                                                 PictureBudget{maxPictureBytes}, decoded);
    GlobalUnlock(global);
    if (!decodedWell) {
        return FALSE;
    }
    m_bGifPicture = decoded.gif ? TRUE : FALSE;
    m_sizePicture = decoded.size;
    m_crBackground = decoded.background;
    m_pStillPicture = std::move(decoded.still);
    m_rcStill = decoded.stillRect;
    m_frames = std::move(decoded.frames);
    return TRUE;
}

BOOL CPictureEx::Draw() {
    if (!m_bReady) {
        TRACE("Call one of the CPictureEx::Load() member functions before calling Draw()\n");
        return FALSE;
    }
    if (IsAnimation()) {
        // One thread at a time: a Draw while it runs has nothing to start.
        if (m_animThread.joinable()) {
            return TRUE;
        }
        // Set before the thread starts, so IsAnimating is TRUE as soon as Draw returns; the thread
        // clears it when RunAnimation returns.
        m_bAnimating = true;
        try {
            m_animThread = std::thread([this] {
                RunAnimation();
                m_bAnimating = false;
            });
        } catch (const std::system_error&) {
            m_bAnimating = false;
            TRACE("Draw: Couldn't start a GIF animation thread\n");
            return FALSE;
        }
        return TRUE;
    }
    if (!m_pStillPicture) {
        return FALSE;
    }
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    m_pStillPicture->get_Width(&width);
    m_pStillPicture->get_Height(&height);
    HRESULT rendered = E_FAIL;
    {
        const std::scoped_lock lock(m_offscreenMutex);
        // The source starts at the bottom edge with a negative height, the usual way to render an
        // IPicture upright, since HIMETRIC heights run upward.
        rendered = m_pStillPicture->Render(
            m_offscreen, m_rcStill.left, m_rcStill.top, m_rcStill.right - m_rcStill.left,
            m_rcStill.bottom - m_rcStill.top, 0, height, width, -height, nullptr);
    }
    if (rendered != S_OK) {
        return FALSE;
    }
    Invalidate(FALSE);
    return TRUE;
}

void CPictureEx::ReleasePicture() {
    // The thread is stopped first because it uses the frames, the composer and the buffer that are
    // freed below.
    StopAnimation();
    m_sourceFile.reset();
    m_pStillPicture.reset();
    m_frames.clear();
    {
        const std::scoped_lock lock(m_offscreenMutex);
        m_offscreen.Clear();
        // The buffer is cleared, so the window is no longer taken to show any of it: the next
        // change taken covers the whole buffer.
        m_composer.Shown().ForgetShown();
    }
    m_composer.Reset();
    m_rcView = {0, 0, 0, 0};
    m_bWholeViewShown = true;
    m_rcStill = {0, 0, 0, 0};
    m_bReady = false;
    m_bStopRequested = false;
    m_bGifPicture = FALSE;
    m_crBackground = white;
    m_nFrameIndex = 0;
}

void CPictureEx::SetBackgroundColor(COLORREF color) {
    // Before a load there is no buffer to fill, so the colour is not even stored.
    if (!m_bReady) {
        return;
    }
    m_crBackground = color;
    const std::scoped_lock lock(m_offscreenMutex);
    FillBackground(color);
}

void CPictureEx::GetViewRect(RECT* rect) const {
    if (rect != nullptr) {
        *rect = m_rcView;
    }
}

void CPictureEx::SetViewRect(const RECT* rect) {
    if (rect != nullptr) {
        m_rcView = *rect;
        // A rectangle of width 0 or less means the whole picture: {10, 10, 10, 50} shows all of
        // it.
        m_bWholeViewShown = m_rcView.right - m_rcView.left <= 0;
        // The whole picture put at its place would now be wrong: the next paint decides.
        const std::scoped_lock lock(m_offscreenMutex);
        m_offThreadPut.Forget();
    }
}

BOOL CPictureEx::IsAnimation() const {
    // A GIF of one frame, or any other format, counts as no animation and gets 0 from
    // GetAnimationFrameCount.
    return m_bGifPicture && m_frames.size() > 1 ? TRUE : FALSE;
}

UINT CPictureEx::GetAnimationFrameCount() const {
    return IsAnimation() ? static_cast<UINT>(m_frames.size()) : 0;
}

void CPictureEx::SnapshotOffscreen(Surface& copy) {
    // Copied under the lock, so the copy never holds a frame that is half composed.
    const std::scoped_lock lock(m_offscreenMutex);
    copy = m_offscreen;
}

void CPictureEx::OnDestroy() {
    // The thread stops before the window it draws on is destroyed; the off-thread target is closed
    // under the buffer's lock, as every use of it is.
    StopAnimation();
    {
        const std::scoped_lock lock(m_offscreenMutex);
        m_offThreadPut.Close();
    }
    CStatic::OnDestroy();
}
