// CPictureEx: a static control that shows a picture: an animated GIF played on a thread of its
// own, a still GIF, or any other picture format the picture loader reads.
//
// Bind it to a dialog's static control (DDX_Control), Load a picture from a file, a resource or
// a memory block, then Draw it. Loading again at any time stops the animation and frees the
// old picture first. The picture is composed in an offscreen buffer; painting copies the buffer
// (or the view rectangle of it) to the window in one block.
//
// Threads: every member is called on the GUI thread. The animation thread only composes into
// the offscreen buffer (under a lock that painting and SetBackgroundColor take too) and shows
// what it changed: it puts that box on the window itself where the window allows it
// (OffThreadPut: a window that paints unbuffered into a drawable of its own, the whole picture
// at one pixel per pixel, as the last paint found), else it asks for a repaint of the box. It
// never waits for the GUI thread. StopAnimation joins it, waiting as long as it takes, so nothing
// the thread uses is ever freed under it.
#pragma once

#include "framework/base/event.h"
#include "framework/base/globalmemory.h"
#include "framework/base/platformtypes.h"
#include "framework/graphics/display.h"
#include "framework/graphics/offthreadput.h"
#include "framework/graphics/surface.h"
#include "framework/windowing/staticcontrol.h"
#include "picture/framecomposer.h"
#include "picture/framelist.h"
#include "picture/gifwalker.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class CPictureEx : public CStatic {
public:
    // Memory budget: a picture past it fails Load, as when the platform cannot make the bitmap,
    // instead of exhausting the machine. A GIF may declare a 65535 x 65535 screen (17 GB of
    // offscreen pixels), ten thousand full-screen frames or a million tiny ones; everything a
    // picture holds (offscreen buffer, saved area, frames with their colour maps and records)
    // must fit in 128 MiB, so that a desktop program showing the worst of them stays far below
    // what it may take. A screen of 4096 x 4096 with a few full frames still fits.
    static constexpr std::size_t maxPictureBytes = std::size_t{128} << 20;

    CPictureEx() = default;
    ~CPictureEx() override;

    // Loads the first `size` bytes of a global memory block; the caller keeps the block.
    BOOL Load(HGLOBAL global, DWORD size);
    // Loads a picture file; a relative name is taken from the current directory. The file the
    // shown picture was decoded from, unchanged since (same name, size, modification time and
    // identity), is not read again: its picture restarts from its first frame.
    BOOL Load(LPCTSTR fileName);
    // Loads a resource of the application's resource module.
    BOOL Load(LPCTSTR resourceName, LPCTSTR resourceType);

    // Shows the loaded picture: a still at once, an animation from its current frame on the
    // control's thread. Calling it while the animation runs changes nothing.
    BOOL Draw();
    // Stops the animation thread and waits for it; harmless when none runs. The frame index
    // stays, so a Draw resumes where the animation stopped.
    void StopAnimation();
    // Stops, frees the picture and its buffers, and resets the control.
    void ReleasePicture();

    SIZE GetPictureSize() const { return m_sizePicture; }
    COLORREF GetBackgroundColor() const { return m_crBackground.load(); }
    // Takes effect only once a picture is loaded: the whole buffer is filled with the colour.
    void SetBackgroundColor(COLORREF color);
    void GetViewRect(RECT* rect) const;
    // The part of the picture that painting shows from the next paint on; a width of 0 or less
    // shows the whole picture.
    void SetViewRect(const RECT* rect);
    BOOL IsGifPicture() const { return m_bGifPicture; }
    BOOL IsAnimation() const;
    BOOL IsAnimating() const { return m_bAnimating.load() ? TRUE : FALSE; }
    // The number of frames of an animation; 0 for a still picture.
    UINT GetAnimationFrameCount() const;

protected:
    // A copy of the composed picture as it is now, for subclasses that save or inspect it.
    void SnapshotOffscreen(Surface& copy);
    // The frame a stopped animation resumes at; 0 while the animation runs.
    UINT GetFrameIndex() const { return m_animThread.joinable() ? 0 : m_nFrameIndex; }

    void OnPaint() override;
    void OnDestroy() override;

private:
    // Decodes the stream into the still picture or the frame list.
    BOOL DecodeStream(HGLOBAL global, DWORD size);
    // Sizes the window and makes the offscreen buffer, filled with the background colour.
    BOOL PrepareOffscreen(int width, int height);
    // The loaded picture as just after its load: stopped at its first frame, the whole buffer
    // filled, no view rectangle.
    void Rewind();
    // Fills the whole buffer with the system's face colour, which becomes the background; the
    // caller holds the buffer's lock.
    void FillWithFaceColor();
    void RunAnimation();
    // Fills the whole buffer; the caller holds the buffer's lock.
    void FillBackground(COLORREF color);
    // Puts what changed on the window from the animation thread where a paint allowed it; what
    // is left for a repaint: nothing once put, everything after a failed put. The caller holds
    // the buffer's lock.
    RECT PutChanged(const RECT& changed);
    // Asks for a repaint of what changed; nothing for an empty rectangle.
    void InvalidateChanged(const RECT& changed);
    // A length of the picture on the window, scaled by the window's DPI.
    int OnWindow(int pictureLength) const;

    RECT m_rcView{};
    // No view rectangle is set: the window shows the buffer as it lies, so the animation
    // thread can ask for repaints of just what it changed.
    std::atomic<bool> m_bWholeViewShown{true};
    // The window's DPI as last read on the GUI thread: each pixel of the picture shows as a
    // square of DPI / 96 pixels, for the animation thread's repaint requests too.
    std::atomic<UINT> m_nDpi{USER_DEFAULT_SCREEN_DPI};
    SIZE m_sizePicture{};
    std::atomic<COLORREF> m_crBackground{RGB(255, 255, 255)};
    // The current frame; used by the animation thread while it runs, by the GUI thread only
    // when no thread runs.
    UINT m_nFrameIndex = 0;
    BOOL m_bGifPicture = FALSE;
    std::atomic<bool> m_bAnimating{false};
    std::atomic<bool> m_bStopRequested{false};
    std::atomic<bool> m_bReady{false};

    std::mutex m_offscreenMutex;
    Surface m_offscreen;
    // Used by the animation thread while it runs: the area saved under a frame.
    FrameComposer m_composer;
    // Where the animation thread puts its frames itself; under the buffer's lock.
    OffThreadPut m_offThreadPut;

    std::thread m_animThread;
    CManualResetEvent m_stopEvent;

    // The file the loaded picture was decoded from, as it was then.
    struct SourceFile {
        std::string name;
        platform::FileVersion version;
    };
    std::optional<SourceFile> m_sourceFile;

    PicturePtr m_pStillPicture;
    RECT m_rcStill{};
    std::vector<GifFrame> m_frames;
};
