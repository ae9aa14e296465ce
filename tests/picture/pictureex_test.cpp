// The control without a window: the three Load paths and their messages, the state after each
// operation, the memory budget, and the animation thread's stops and resumes, read from the
// offscreen buffer.
#include "picture/pictureex.h"

#include "framework/graphics/syscolors.h"
#include "framework/resources/resourcedata.h"
#include "tests/picture/picturetesting.h"
#include "tests/support/temporaryfolder.h"
#include "tests/support/tracelines.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>

namespace {

using std::chrono::steady_clock;
using testsupport::TraceLines;

// Every diagnostic of the control is written from this source file.
constexpr const char* controlSource = "pictureex.cpp";

const std::vector<Rgb> palette{{0, 0, 0}, {255, 0, 0}, {0, 200, 0}, {0, 0, 255}};
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 200, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF white = RGB(255, 255, 255);
const COLORREF buttonFace = GetSysColor(COLOR_BTNFACE);

class TestablePicture : public CPictureEx {
public:
    using CPictureEx::GetFrameIndex;

    COLORREF PixelAt(int x, int y) {
        Surface copy;
        SnapshotOffscreen(copy);
        return copy.GetPixel(x, y);
    }
    bool HasBuffer() {
        Surface copy;
        SnapshotOffscreen(copy);
        return !copy.IsEmpty();
    }
    // Waits, without a time limit of its own (the test's timeout is the limit), until the
    // buffer shows `color` at (x, y).
    void WaitForPixel(int x, int y, COLORREF color) {
        while (PixelAt(x, y) != color) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

// A global memory block holding `bytes`.
class Block {
public:
    explicit Block(const Bytes& bytes) : m_block(GlobalAlloc(GMEM_MOVEABLE, bytes.size())) {
        if (void* target = GlobalLock(m_block)) {
            std::memcpy(target, bytes.data(), bytes.size());
            GlobalUnlock(m_block);
        }
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() { GlobalFree(m_block); }
    HGLOBAL get() const { return m_block; }

private:
    HGLOBAL m_block;
};

BOOL LoadBytes(CPictureEx& picture, const Bytes& bytes) {
    const Block block(bytes);
    return picture.Load(block.get(), static_cast<DWORD>(bytes.size()));
}

// 8 x 6: red everywhere (kept), then a blue square at (2, 2) shown for `secondDelay`, then a
// green one at (4, 1).
Bytes ThreeFrames(UINT secondDelay = 1) {
    return GifBuilder()
        .Head(8, 6, palette)
        .Looping()
        .GraphicControl(1, 1)
        .SolidImage(0, 0, 8, 6, 1)
        .GraphicControl(1, secondDelay)
        .SolidImage(2, 2, 2, 2, 3)
        .GraphicControl(1, 1)
        .SolidImage(4, 1, 2, 2, 2)
        .Trailer()
        .bytes();
}

Bytes StillGif() {
    // A 3 x 2 image at (1, 1) of a 6 x 4 screen whose background index names blue.
    return GifBuilder().Head(6, 4, palette, 3).SolidImage(1, 1, 3, 2, 1).Trailer().bytes();
}

TEST(PictureEx, DrawBeforeAnyLoadOnlyWritesItsMessage) {
    TestablePicture picture;
    TraceLines trace;
    EXPECT_FALSE(picture.Draw());
    EXPECT_FALSE(picture.IsAnimating());
    EXPECT_EQ(trace.TextsFrom(controlSource),
              std::vector<std::string>{"Call one of the CPictureEx::Load() member "
                                       "functions before calling Draw()\n"});
}

TEST(PictureEx, StillGif) {
    TestablePicture picture;
    ASSERT_TRUE(LoadBytes(picture, StillGif()));
    EXPECT_TRUE(picture.IsGifPicture());
    EXPECT_FALSE(picture.IsAnimation());
    EXPECT_EQ(picture.GetAnimationFrameCount(), 0u);
    EXPECT_EQ(picture.GetPictureSize().cx, 6);
    EXPECT_EQ(picture.GetPictureSize().cy, 4);
    // The system's colour, whatever the GIF's background index says; the first fill uses it.
    EXPECT_EQ(picture.GetBackgroundColor(), buttonFace);
    EXPECT_EQ(picture.PixelAt(0, 0), buttonFace);
    EXPECT_EQ(picture.PixelAt(2, 2), buttonFace);
    ASSERT_TRUE(picture.Draw());
    // The image keeps its place in the logical screen.
    EXPECT_EQ(picture.PixelAt(0, 0), buttonFace);
    EXPECT_EQ(picture.PixelAt(1, 1), red);
    EXPECT_EQ(picture.PixelAt(3, 2), red);
    EXPECT_EQ(picture.PixelAt(4, 2), buttonFace);
    EXPECT_FALSE(picture.IsAnimating());
}

TEST(PictureEx, StillPictureOfAnotherFormat) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 96, 48);
    gdk_pixbuf_fill(pixbuf, 0x00C80000);
    gchar* buffer = nullptr;
    gsize size = 0;
    ASSERT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", nullptr, nullptr));
    const Bytes png(buffer, buffer + size);
    g_free(buffer);
    g_object_unref(pixbuf);

    TestablePicture picture;
    ASSERT_TRUE(LoadBytes(picture, png));
    EXPECT_FALSE(picture.IsGifPicture());
    EXPECT_FALSE(picture.IsAnimation());
    // No display here: 96 pixels per inch.
    EXPECT_EQ(picture.GetPictureSize().cx, 96);
    EXPECT_EQ(picture.GetPictureSize().cy, 48);
    ASSERT_TRUE(picture.Draw());
    EXPECT_EQ(picture.PixelAt(95, 47), green);
}

TEST(PictureEx, AnimationStatesAndRelease) {
    TestablePicture picture;
    RECT view{1, 1, 3, 3};
    picture.SetViewRect(&view);
    ASSERT_TRUE(LoadBytes(picture, ThreeFrames()));
    RECT after{9, 9, 9, 9};
    picture.GetViewRect(&after);
    EXPECT_EQ(after.right - after.left, 0) << "the view rectangle is reset by a load";
    EXPECT_TRUE(picture.IsGifPicture());
    EXPECT_TRUE(picture.IsAnimation());
    EXPECT_EQ(picture.GetAnimationFrameCount(), 3u);
    EXPECT_FALSE(picture.IsAnimating());
    ASSERT_TRUE(picture.Draw());
    EXPECT_TRUE(picture.IsAnimating());
    // A second Draw while it runs starts nothing more.
    EXPECT_TRUE(picture.Draw());
    picture.WaitForPixel(4, 1, green);
    picture.StopAnimation();
    EXPECT_FALSE(picture.IsAnimating());
    picture.StopAnimation();

    picture.ReleasePicture();
    EXPECT_EQ(picture.GetPictureSize().cx, 8) << "the size outlives the picture";
    EXPECT_EQ(picture.GetBackgroundColor(), white);
    EXPECT_FALSE(picture.IsGifPicture());
    EXPECT_EQ(picture.GetAnimationFrameCount(), 0u);
    EXPECT_FALSE(picture.HasBuffer());
    TraceLines trace;
    EXPECT_FALSE(picture.Draw());
    EXPECT_EQ(trace.TextsFrom(controlSource).size(), 1u);
}

TEST(PictureEx, BackgroundColourNeedsALoadedPicture) {
    TestablePicture picture;
    picture.SetBackgroundColor(blue);
    EXPECT_EQ(picture.GetBackgroundColor(), white);
    ASSERT_TRUE(LoadBytes(picture, StillGif()));
    ASSERT_TRUE(picture.Draw());
    picture.SetBackgroundColor(blue);
    EXPECT_EQ(picture.GetBackgroundColor(), blue);
    // The whole buffer, the drawn picture included, until the next Draw.
    EXPECT_EQ(picture.PixelAt(0, 0), blue);
    EXPECT_EQ(picture.PixelAt(1, 1), blue);
}

TEST(PictureEx, AStopDuringALongDelayEndsItAndDrawResumesThere) {
    TestablePicture picture;
    // The second frame shows for 60 seconds.
    ASSERT_TRUE(LoadBytes(picture, ThreeFrames(6000)));
    ASSERT_TRUE(picture.Draw());
    picture.WaitForPixel(2, 2, blue);
    // Ends the wait at once (the test's timeout would end it otherwise).
    picture.StopAnimation();
    EXPECT_EQ(picture.GetFrameIndex(), 1u);
    ASSERT_TRUE(picture.Draw());
    picture.StopAnimation();
    // Had Draw started over at frame 0, whose delay is 100 ms, a stop at once finds frame 0.
    EXPECT_EQ(picture.GetFrameIndex(), 1u);
    EXPECT_EQ(picture.PixelAt(2, 2), blue);

    // A new load starts over at the first frame.
    ASSERT_TRUE(LoadBytes(picture, ThreeFrames(6000)));
    EXPECT_EQ(picture.GetFrameIndex(), 0u);
    EXPECT_EQ(picture.PixelAt(2, 2), buttonFace);
}

// The threads of this process, by the kernel's ids.
std::set<std::string> Tasks() {
    std::set<std::string> tasks;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        tasks.insert(entry.path().filename().string());
    }
    return tasks;
}

// The system call a thread sleeps in, by number, from the kernel's account of it; waits while
// the thread runs.
long SleepingIn(const std::string& task) {
    for (;;) {
        std::ifstream file("/proc/self/task/" + task + "/syscall");
        std::string first;
        file >> first;
        if (!first.empty() && first != "running") {
            return std::stol(first);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool IsDescriptorWait(long call) {
#ifdef SYS_poll
    if (call == SYS_poll) {
        return true;
    }
#endif
    return call == SYS_ppoll;
}

// A frame's delay is one sleep of the animation thread, on its stop descriptor: no condition
// variable, whose wait and wake take futex calls of their own around the sleep. The kernel says
// where the thread sleeps.
TEST(PictureEx, TheThreadWaitsOutADelayOnItsStopDescriptor) {
    TestablePicture picture;
    ASSERT_TRUE(LoadBytes(picture, ThreeFrames(6000)));
    const std::set<std::string> before = Tasks();
    ASSERT_TRUE(picture.Draw());
    // The second frame shows for a minute.
    picture.WaitForPixel(2, 2, blue);
    std::vector<std::string> started;
    for (const std::string& task : Tasks()) {
        if (before.count(task) == 0) {
            started.push_back(task);
        }
    }
    // The animation's thread, and any the run-time started with it (a sanitizer's).
    ASSERT_FALSE(started.empty());
    std::string calls;
    bool waitsOnDescriptor = false;
    for (const std::string& task : started) {
        const long call = SleepingIn(task);
        calls += " " + std::to_string(call);
        waitsOnDescriptor = waitsOnDescriptor || IsDescriptorWait(call);
    }
    EXPECT_TRUE(waitsOnDescriptor) << "the threads started sleep in system calls" << calls;
    picture.StopAnimation();
    EXPECT_FALSE(picture.IsAnimating());
}

TEST(PictureEx, LoadsThatFailAfterTheBytesAreReadLeaveNothing) {
    Bytes secondUndecodable = GifBuilder()
                                  .Head(4, 4, palette)
                                  .GraphicControl(0, 1)
                                  .SolidImage(0, 0, 4, 4, 1)
                                  .GraphicControl(0, 1)
                                  .SolidImage(0, 0, 0, 4, 1)
                                  .Trailer()
                                  .bytes();
    const struct {
        const char* name;
        Bytes stream;
    } cases[] = {
        {"not a picture", Bytes{'n', 'o', 'p', 'e'}},
        {"GIF head only", GifBuilder().Head(4, 4, palette).Trailer().bytes()},
        {"shorter than the head", Bytes{'G', 'I', 'F', '8', '9', 'a', 4, 0, 4}},
        {"shorter than its global table",
         [] {
             Bytes b = GifBuilder().Head(4, 4, palette).bytes();
             b.resize(20);
             return b;
         }()},
        {"two frames, none decodable", GifBuilder()
                                           .Head(4, 4, palette)
                                           .SolidImage(0, 0, 0, 4, 1)
                                           .SolidImage(0, 0, 4, 0, 1)
                                           .bytes()},
        {"a 65535 x 65535 screen",
         GifBuilder().Head(65535, 65535, palette).SolidImage(0, 0, 2, 2, 1).Trailer().bytes()},
    };
    for (const auto& test : cases) {
        TestablePicture picture;
        ASSERT_TRUE(LoadBytes(picture, ThreeFrames()));
        ASSERT_TRUE(picture.Draw());
        TraceLines trace;
        EXPECT_FALSE(LoadBytes(picture, test.stream)) << test.name;
        EXPECT_FALSE(picture.IsAnimating()) << test.name;
        EXPECT_FALSE(picture.HasBuffer()) << test.name;
        EXPECT_TRUE(trace.TextsFrom(controlSource).empty()) << test.name;
        EXPECT_FALSE(picture.Draw()) << test.name;
    }
    // One of two frames decodes: no animation, and no still picture to draw.
    TestablePicture picture;
    ASSERT_TRUE(LoadBytes(picture, secondUndecodable));
    EXPECT_FALSE(picture.IsAnimation());
    EXPECT_EQ(picture.GetAnimationFrameCount(), 0u);
    EXPECT_FALSE(picture.Draw());
}

TEST(PictureEx, TenThousandFullScreenFramesFailInsteadOfExhaustingMemory) {
    // 1920 x 1080 frames whose data is only a clear and an end code: a few bytes each, 2 Mi
    // pixels each once decoded.
    GifBuilder builder;
    builder.Head(1920, 1080, palette);
    for (int i = 0; i < 10'000; ++i) {
        builder.GraphicControl(0, 1).Raw(
            {0x2C, 0, 0, 0, 0, 0x80, 0x07, 0x38, 0x04, 0, 8, 3, 0x00, 0x03, 0x02, 0});
    }
    builder.Trailer();
    TestablePicture picture;
    EXPECT_FALSE(LoadBytes(picture, builder.bytes()));
    EXPECT_FALSE(picture.HasBuffer());
}

TEST(PictureEx, ASizeBeyondTheBlockReadsOnlyTheBlock) {
    const Bytes stream = StillGif();
    const Block block(stream);
    TestablePicture picture;
    EXPECT_TRUE(picture.Load(block.get(), 1'000'000));
    EXPECT_FALSE(picture.Load(nullptr, 10));
}

class FileLoad : public ::testing::Test {
protected:
    std::string PathOf(const char* name, const Bytes& bytes) {
        const auto path = m_folder.Path() / name;
        testsupport::WriteBytes(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return path.string();
    }
    testsupport::TemporaryFolder m_folder;
};

TEST_F(FileLoad, MessagesAndWhatEachFailureLeaves) {
    const std::string good = PathOf("three.gif", ThreeFrames());
    const std::string empty = PathOf("empty.gif", {});
    const std::string missing = (m_folder.Path() / "missing.gif").string();
    const std::string folder = m_folder.Path().string();
    const std::string pipe = (m_folder.Path() / "pipe.gif").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string name;
        std::string message;
        bool animationGoesOn;
    } cases[] = {
        {missing, "Load (file): Error opening file " + missing + "\n", true},
        {empty, "Load (file): Error locking memory\n", true},
        {folder, "Load (file): An exception occured while reading the file " + folder + "\n", true},
        // A named pipe without a writer neither blocks nor reads: its length is 0.
        {pipe, "Load (file): Error locking memory\n", true},
    };
    for (const auto& test : cases) {
        TestablePicture picture;
        ASSERT_TRUE(picture.Load(good.c_str()));
        ASSERT_TRUE(picture.Draw());
        TraceLines trace;
        EXPECT_FALSE(picture.Load(test.name.c_str())) << test.name;
        EXPECT_EQ(trace.TextsFrom(controlSource), std::vector<std::string>{test.message});
        // A failure before the bytes are in memory leaves the animation as it was.
        EXPECT_EQ(picture.IsAnimating(), test.animationGoesOn) << test.name;
        EXPECT_EQ(picture.GetAnimationFrameCount(), 3u) << test.name;
    }
}

TEST_F(FileLoad, AnUndecodableFileStopsTheAnimation) {
    const std::string good = PathOf("three.gif", ThreeFrames());
    const std::string text = PathOf("text.gif", Bytes{'t', 'e', 'x', 't'});
    TestablePicture picture;
    ASSERT_TRUE(picture.Load(good.c_str()));
    ASSERT_TRUE(picture.Draw());
    EXPECT_FALSE(picture.Load(text.c_str()));
    EXPECT_FALSE(picture.IsAnimating());
    TraceLines trace;
    EXPECT_FALSE(picture.Draw());
    EXPECT_EQ(trace.TextsFrom(controlSource),
              std::vector<std::string>{"Call one of the CPictureEx::Load() "
                                       "member functions before calling Draw()\n"});
}

TEST_F(FileLoad, ARelativeNameIsTakenFromTheCurrentFolder) {
    PathOf("here.gif", StillGif());
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(m_folder.Path());
    TestablePicture picture;
    EXPECT_TRUE(picture.Load("here.gif"));
    std::filesystem::current_path(before);
}

TEST(ResourceLoad, ByNameAndType) {
    TestablePicture picture;
    ASSERT_TRUE(picture.Load("ANIMATION", "GIF"));
    EXPECT_EQ(picture.GetAnimationFrameCount(), 4u);
    ASSERT_TRUE(picture.Load(MAKEINTRESOURCE(7), "GIF"));
    EXPECT_TRUE(picture.IsGifPicture());
    EXPECT_FALSE(picture.IsAnimation());

    const struct {
        LPCTSTR name;
        LPCTSTR type;
        const char* message;
    } failures[] = {
        {"MISSING", "GIF", "Load (resource): Error loading resource MISSING\n"},
        {"ANIMATION", "PNG", "Load (resource): Error loading resource ANIMATION\n"},
        {MAKEINTRESOURCE(8), "GIF", "Load (resource): Error loading resource #8\n"},
        {"EMPTY", "GIF", "Load (resource): Error locking memory\n"},
    };
    for (const auto& test : failures) {
        TraceLines trace;
        EXPECT_FALSE(picture.Load(test.name, test.type));
        EXPECT_EQ(trace.TextsFrom(controlSource), std::vector<std::string>{test.message});
        // Found nothing to load: the picture stays.
        EXPECT_TRUE(picture.IsGifPicture());
    }
}

} // namespace
