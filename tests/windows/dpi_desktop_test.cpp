// The indicator's window at the DPI the Wine prefix gives its screen (the launcher sets it):
// the program declares itself aware of each monitor's DPI, the client area is the 96-dpi layout
// scaled by the DPI, and the face shows each pixel of its picture as a crisp square of DPI / 96
// pixels that fills the picture's place. Read back from the platform: sizes and screen pixels.
#include "framework/base/globalmemory.h"
#include "framework/graphics/font.h"
#include "framework/resources/resources.h"
#include "framework/windowing/backend.h"
#include "framework/windowing/dialog.h"
#include "framework/windowing/windowattributes.h"
#include "picture/pictureex.h"
#include "res/resource.h"
#include "tests/picture/gifbuilder.h"
#include "tests/windows/screenoracle.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <span>
#include <vector>

namespace {

// The indicator's template: its client area in dialog units.
constexpr platform::Rect clientInDialogUnits{0, 0, 66, 62};
// A 96 x 96 face, as the indicator's pictures are, in four colours that change every pixel.
constexpr int faceSize = 96;
const std::vector<Rgb> faceColours{{200, 30, 30}, {30, 160, 30}, {30, 30, 220}, {240, 220, 40}};

BYTE FaceIndex(int x, int y) {
    return static_cast<BYTE>((x + 2 * y + (x / 7)) % 4);
}

std::uint32_t FaceColour(int x, int y) {
    const Rgb& colour = faceColours[FaceIndex(x, y)];
    return (static_cast<std::uint32_t>(colour.r) << 16) |
           (static_cast<std::uint32_t>(colour.g) << 8) | colour.b;
}

Bytes FaceGif() {
    std::vector<BYTE> indices;
    for (int y = 0; y < faceSize; ++y) {
        for (int x = 0; x < faceSize; ++x) {
            indices.push_back(FaceIndex(x, y));
        }
    }
    return GifBuilder()
        .Head(faceSize, faceSize, faceColours)
        .Image(0, 0, faceSize, faceSize, indices)
        .Trailer()
        .bytes();
}

struct Measured {
    int dpi = 0;
    platform::Rect client{};
    // The client area as the platform's dialog manager lays the template out in its font.
    platform::Rect systemLayout{};
    platform::Rect face{};
    std::vector<std::uint32_t> facePixels;
};

// The indicator's own dialog with its face, measured once shown and painted.
class FaceDialog : public CDialog {
public:
    FaceDialog() : CDialog(IDD_QUORVEL_DIALOG) {}
    Measured m_measured;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, IDC_PICTURE, m_picture);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        const Bytes gif = FaceGif();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, gif.size());
        std::memcpy(GlobalLock(block), gif.data(), gif.size());
        GlobalUnlock(block);
        EXPECT_TRUE(m_picture.Load(block, static_cast<DWORD>(gif.size())));
        GlobalFree(block);
        EXPECT_TRUE(m_picture.Draw());
        // Measured once the window has shown and painted.
        SetTimer(1, 500);
        return TRUE;
    }
    void OnTimer(UINT_PTR) override {
        KillTimer(1);
        m_measured.dpi = screenoracle::SystemDpi();
        m_measured.client = screenoracle::ClientOnScreen(m_hWnd);
        m_measured.systemLayout = screenoracle::DialogUnitsInPixels(m_hWnd, clientInDialogUnits);
        m_measured.face = screenoracle::ClientOnScreen(m_picture.m_hWnd);
        m_measured.facePixels = screenoracle::ScreenPixels(m_measured.face);
        EndDialog(IDOK);
    }

private:
    CPictureEx m_picture;
};

int Width(const platform::Rect& rect) {
    return rect.right - rect.left;
}
int Height(const platform::Rect& rect) {
    return rect.bottom - rect.top;
}

// Wine 8 makes every program aware of each monitor's DPI (version 1) from its start and knows no
// version 2, which Windows 10 has since 1703: what the desktop's start leaves is checked.
TEST(DpiOnWindows, TheProgramIsAwareOfEachMonitorsDpi) {
    int argc = 0;
    char** argv = nullptr;
    ASSERT_TRUE(platform::StartDesktop(argc, argv));
    EXPECT_TRUE(screenoracle::IsPerMonitorAware());
}

TEST(DpiOnWindows, TheIndicatorsWindowAndFaceAreScaledByTheDpi) {
    int argc = 0;
    char** argv = nullptr;
    ASSERT_TRUE(platform::StartDesktop(argc, argv));
    InstallQuorvelResources();
    FaceDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const Measured& seen = dialog.m_measured;
    const char* wanted = std::getenv("QUORVEL_EXPECTED_DPI");
    ASSERT_NE(wanted, nullptr) << "the launcher names the DPI it set";
    ASSERT_EQ(seen.dpi, std::atoi(wanted)) << "the prefix's screen has the DPI the launcher set";

    // At 96 dpi the layout is the platform's own, as it always was; the run at 96 leaves its
    // size for the runs at other DPIs, whose client area is within a pixel of it times DPI / 96
    // (each length rounded once).
    const char* record = std::getenv("QUORVEL_DPI_96_RECORD");
    ASSERT_NE(record, nullptr) << "the test names the file of the size at 96 dpi";
    if (seen.dpi == 96) {
        EXPECT_EQ(Width(seen.client), Width(seen.systemLayout));
        EXPECT_EQ(Height(seen.client), Height(seen.systemLayout));
        std::ofstream(record) << Width(seen.client) << ' ' << Height(seen.client) << '\n';
    } else {
        int widthAt96 = 0;
        int heightAt96 = 0;
        ASSERT_TRUE(std::ifstream(record) >> widthAt96 >> heightAt96)
            << "the run at 96 dpi came first";
        EXPECT_NEAR(Width(seen.client), widthAt96 * seen.dpi / 96.0, 1.0);
        EXPECT_NEAR(Height(seen.client), heightAt96 * seen.dpi / 96.0, 1.0);
    }
    const int faceOnScreen = faceSize * seen.dpi / 96;
    ASSERT_EQ(Width(seen.face), faceOnScreen);
    ASSERT_EQ(Height(seen.face), faceOnScreen);

    // Each screen pixel shows the picture pixel its top-left corner falls on.
    int wrong = 0;
    for (int y = 0; y < faceOnScreen; ++y) {
        for (int x = 0; x < faceOnScreen; ++x) {
            const std::uint32_t expected = FaceColour(x * 96 / seen.dpi, y * 96 / seen.dpi);
            if (seen.facePixels[static_cast<std::size_t>(y) * faceOnScreen + x] != expected) {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << faceOnScreen * faceOnScreen << " pixels";
}

// A dialog of the layer's own with a control in a font of the layer: the font's height is meant
// at 96 dpi.
constexpr UINT fontDialogId = 4444;
constexpr int labelId = 1001;
constexpr int fontHeightAt96 = -11;
constexpr std::array fontItems{
    DialogItemTemplate{labelId, "Static", "Quorvel", WS_CHILD | WS_VISIBLE, 8, 8, 80, 10},
};
constexpr DialogTemplate fontDialog{fontDialogId,
                                    "Fonts",
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                    0,
                                    0,
                                    0,
                                    120,
                                    40,
                                    "MS Sans Serif",
                                    8,
                                    fontItems};

struct FontsSeen {
    int heightAtStart = 0;
    platform::Rect suggested{};
    platform::Rect afterChange{};
    int heightAfterChange = 0;
};

class FontDialog : public CDialog {
public:
    FontDialog() : CDialog(fontDialogId) {}
    FontsSeen m_seen;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        LOGFONT description{};
        description.lfHeight = fontHeightAt96;
        description.lfWeight = FW_NORMAL;
        std::strcpy(description.lfFaceName, "Sans");
        m_font.CreateFontIndirect(&description);
        HWND label = GetDlgItem(labelId);
        SetWindowFont(label, m_font, FALSE);
        m_seen.heightAtStart = screenoracle::FontHeight(label);
        // As when the window is dragged onto a monitor of twice the usual DPI.
        const platform::Rect before = screenoracle::WindowOnScreen(m_hWnd);
        m_seen.suggested = {before.left + 20, before.top + 10,
                            before.left + 20 + 2 * (before.right - before.left),
                            before.top + 10 + 2 * (before.bottom - before.top)};
        screenoracle::SendDpiChanged(m_hWnd, 192, m_seen.suggested);
        m_seen.afterChange = screenoracle::WindowOnScreen(m_hWnd);
        m_seen.heightAfterChange = screenoracle::FontHeight(label);
        EndDialog(IDOK);
        return TRUE;
    }

private:
    CFont m_font;
};

// Wine moves no window between monitors of different DPI: the change is sent as the system
// would send it.
TEST(DpiOnWindows, FontsAreScaledByTheDpiAndFollowItsChangeWithTheSuggestedRectangle) {
    int argc = 0;
    char** argv = nullptr;
    ASSERT_TRUE(platform::StartDesktop(argc, argv));
    AfxSetDialogTemplates(std::span(&fontDialog, 1));
    FontDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    AfxSetDialogTemplates({});
    const FontsSeen& seen = dialog.m_seen;
    const int dpi = screenoracle::SystemDpi();
    EXPECT_EQ(seen.heightAtStart, std::lround(fontHeightAt96 * dpi / 96.0));
    EXPECT_EQ(seen.heightAfterChange, fontHeightAt96 * 2);
    EXPECT_EQ(seen.afterChange.left, seen.suggested.left);
    EXPECT_EQ(seen.afterChange.top, seen.suggested.top);
    EXPECT_EQ(seen.afterChange.right, seen.suggested.right);
    EXPECT_EQ(seen.afterChange.bottom, seen.suggested.bottom);
}

} // namespace
