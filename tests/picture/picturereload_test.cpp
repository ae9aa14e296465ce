// Loading the same picture file again: a file unchanged since the control decoded it is not
// decoded again but restarts from its first frame; any change the system can see (contents with
// a new modification time, another file under the name) is decoded anew. What was decoded is
// read from the picture's size: the two versions of the file differ in their screen's width,
// not in their length.
#include "picture/pictureex.h"

#include "framework/graphics/syscolors.h"
#include "tests/picture/gifbuilder.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>

namespace {

namespace fs = std::filesystem;

const std::vector<Rgb> palette{{0, 0, 0}, {255, 0, 0}, {0, 0, 255}};
constexpr COLORREF blue = RGB(0, 0, 255);

// A red frame for 10 ms, then a blue one for a minute, on a screen `width` pixels wide: the
// length of the stream does not depend on the width.
Bytes RedThenBlue(int width) {
    return GifBuilder()
        .Head(width, 6, palette)
        .Looping()
        .GraphicControl(1, 1)
        .SolidImage(0, 0, 4, 4, 1)
        .GraphicControl(1, 6000)
        .SolidImage(0, 0, 4, 4, 2)
        .Trailer()
        .bytes();
}

class TestablePicture : public CPictureEx {
public:
    using CPictureEx::GetFrameIndex;

    COLORREF PixelAt(int x, int y) {
        Surface copy;
        SnapshotOffscreen(copy);
        return copy.GetPixel(x, y);
    }
    // Waits, without a time limit of its own (the test's is the limit), until the buffer shows
    // `color` at (x, y).
    void WaitForPixel(int x, int y, COLORREF color) {
        while (PixelAt(x, y) != color) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

void Write(const fs::path& path, const Bytes& bytes) {
    testsupport::WriteBytes(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// What happens to the file between two loads.
enum class Change {
    none,
    // Other contents of the same length, its modification time put back as it was.
    contentsBehindTheSameTime,
    // Other contents of the same length with a modification time of their own.
    contentsWithANewTime,
    // Another file renamed over it, with the same length and modification time.
    anotherFileOfTheSameTime,
};

struct Case {
    Change change;
    // The width of the picture shown after the second load: 8 for the first file's, 9 for
    // the second's.
    LONG widthAfter;
};

class Reload : public ::testing::TestWithParam<Case> {
protected:
    testsupport::TemporaryFolder m_folder;
};

TEST_P(Reload, AnUnchangedFileRestartsWithoutADecodeAndAChangedOneIsDecoded) {
    const fs::path path = m_folder.Path() / "face.gif";
    Write(path, RedThenBlue(8));
    // Set once to what it reads back: the time is then on the grid of the times set below.
    fs::last_write_time(path, fs::last_write_time(path));
    const fs::file_time_type written = fs::last_write_time(path);
    TestablePicture picture;
    ASSERT_TRUE(picture.Load(path.string().c_str()));
    ASSERT_EQ(picture.GetPictureSize().cx, 8);
    ASSERT_TRUE(picture.Draw());
    picture.WaitForPixel(0, 0, blue);
    picture.StopAnimation();
    ASSERT_EQ(picture.GetFrameIndex(), 1u);

    switch (GetParam().change) {
    case Change::none:
        break;
    case Change::contentsBehindTheSameTime:
        Write(path, RedThenBlue(9));
        fs::last_write_time(path, written);
        break;
    case Change::contentsWithANewTime:
        Write(path, RedThenBlue(9));
        fs::last_write_time(path, written + std::chrono::seconds(5));
        break;
    case Change::anotherFileOfTheSameTime: {
        const fs::path other = m_folder.Path() / "other.gif";
        Write(other, RedThenBlue(9));
        fs::last_write_time(other, written);
        fs::rename(other, path);
        break;
    }
    }
    ASSERT_TRUE(picture.Load(path.string().c_str()));
    EXPECT_EQ(picture.GetPictureSize().cx, GetParam().widthAfter);
    // Either way the picture starts over: the first frame is next, the buffer is blank.
    EXPECT_EQ(picture.GetFrameIndex(), 0u);
    EXPECT_EQ(picture.PixelAt(0, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(picture.GetAnimationFrameCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Reload,
    ::testing::Values(
        // Unchanged as far as the system tells: the picture decoded before is shown again.
        Case{Change::none, 8}, Case{Change::contentsBehindTheSameTime, 8},
        Case{Change::contentsWithANewTime, 9}, Case{Change::anotherFileOfTheSameTime, 9}));

} // namespace
