// Draws the indicator's pictures and writes them: "initial.gif" (a ring of dots that turns while
// the first probe runs), "lockanim.gif" (a closed padlock that glints), "unlocked.gif" (an open
// padlock whose shackle bounces) and the application icon as XPM text; or the icon as PNG files
// at the sizes of the desktop's icon theme.
//
// The faces differ in shape and in lightness, not only in hue, so that people who do not tell
// red from green tell them apart: the closed padlock is dark with a light keyhole, the open one
// light with a dark keyhole and its shackle lifted clear of the body; the waiting ring is grey.
// Every edge is a whole pixel, so the pictures stay crisp at their size.
//
// Between them the pictures use what a GIF reader must handle: transparency, disposal methods
// 1, 2 and 3, a global and a local colour table, sub-images at offsets, a comment and the
// looping application block.
//
// Usage: makepictures FOLDER           (writes the four files into FOLDER)
//        makepictures --icons FOLDER   (writes quorvel-SIZE.png into FOLDER for each size)
#include <gif_lib.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int pictureSide = 96;
constexpr int iconSide = 32;

struct Rgb {
    GifByteType red;
    GifByteType green;
    GifByteType blue;
};

// One picture as colour indices.
class Canvas {
public:
    Canvas(int width, int height, GifByteType fill)
        : m_width(width), m_height(height),
          m_pixels(static_cast<std::size_t>(width) * height, fill) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    GifByteType At(int x, int y) const { return m_pixels[Index(x, y)]; }
    void Set(int x, int y, GifByteType color) {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height) {
            m_pixels[Index(x, y)] = color;
        }
    }
    // Right and bottom exclusive.
    void FillRect(int left, int top, int right, int bottom, GifByteType color) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                Set(x, y, color);
            }
        }
    }
    // The pixels whose centres lie between the two radii around (cx, cy), above `belowY` only
    // when it is given.
    void FillRing(double cx, double cy, double inner, double outer, GifByteType color,
                  double belowY = 1e9) {
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (distance >= inner && distance < outer && y + 0.5 < belowY) {
                    Set(x, y, color);
                }
            }
        }
    }
    // The w x h block at (left, top), for a sub-image.
    Canvas Crop(int left, int top, int width, int height) const {
        Canvas block(width, height, 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                block.Set(x, y, At(left + x, top + y));
            }
        }
        return block;
    }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * m_width + x; }

    int m_width;
    int m_height;
    std::vector<GifByteType> m_pixels;
};

// ---- The padlock ------------------------------------------------------------------------------

// Colour indices of the padlocks' table; 0 is transparent.
enum PadlockColor : GifByteType {
    clear = 0,
    outline = 1,
    darkBody = 2,
    darkShade = 3,
    metal = 4,
    lightBody = 5,
    lightShade = 6,
    white = 7,
};
const std::vector<Rgb> padlockColors{
    {255, 255, 255}, {0, 0, 0},       {32, 48, 112},  {16, 24, 64},
    {150, 150, 150}, {255, 232, 112}, {232, 192, 64}, {255, 255, 255},
};

// A padlock drawn on a 96-unit grid at `scale` pixels a unit (1 for the pictures, 1/3 for the
// icon; the grid's steps are multiples of 3, so both are whole pixels). `lift` raises the
// shackle; an open padlock's right leg stops short of the body.
void DrawPadlock(Canvas& canvas, double scale, bool open, int lift) {
    const auto at = [scale](double units) { return static_cast<int>(std::lround(units * scale)); };
    const double centreX = 48 * scale;
    const double centreY = (36 - lift) * scale;
    // The shackle: a black half ring with a metal core, and its two legs.
    canvas.FillRing(centreX, centreY, 15 * scale, 24 * scale, outline, centreY);
    canvas.FillRing(centreX, centreY, 18 * scale, 21 * scale, metal, centreY);
    const int legTop = at(36 - lift) - 1;
    const int rightLegBottom = open ? at(36 - lift + 6) : at(48);
    canvas.FillRect(at(24), legTop, at(33), at(48), outline);
    canvas.FillRect(at(27), legTop, at(30), at(48), metal);
    canvas.FillRect(at(63), legTop, at(72), rightLegBottom, outline);
    canvas.FillRect(at(66), legTop, at(69), rightLegBottom - at(3), metal);
    // The body, outlined, with a shade along its bottom and a keyhole.
    const GifByteType body = open ? lightBody : darkBody;
    const GifByteType shade = open ? lightShade : darkShade;
    const GifByteType keyhole = open ? outline : white;
    canvas.FillRect(at(18), at(45), at(78), at(87), outline);
    canvas.FillRect(at(21), at(48), at(75), at(84), body);
    canvas.FillRect(at(21), at(75), at(75), at(84), shade);
    canvas.FillRing(48 * scale, 60 * scale, 0, 6 * scale, keyhole);
    canvas.FillRect(at(45), at(60), at(51), at(75), keyhole);
}

// ---- Writing GIFs -----------------------------------------------------------------------------

ColorMapObject* ColorMap(const std::vector<Rgb>& colors) {
    int size = 2;
    while (size < static_cast<int>(colors.size())) {
        size *= 2;
    }
    std::vector<GifColorType> entries(size, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < colors.size(); ++i) {
        entries[i] = {colors[i].red, colors[i].green, colors[i].blue};
    }
    return GifMakeMapObject(size, entries.data());
}

struct Frame {
    Canvas image;
    int left;
    int top;
    int delayCentiseconds;
    int disposal;
    // Colours of a local table, or none for the global one.
    std::vector<Rgb> localColors;
};

struct Animation {
    const char* fileName;
    const char* comment;
    std::vector<Rgb> colors;
    std::vector<Frame> frames;
};

bool Write(const std::string& path, const Animation& animation) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), GifErrorString(error));
        return false;
    }
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = ColorMap(animation.colors);
    bool written = EGifPutScreenDesc(gif, pictureSide, pictureSide, 8, 0, global) == GIF_OK &&
                   EGifPutComment(gif, animation.comment) == GIF_OK;
    GifFreeMapObject(global);

    // Loop for ever.
    const GifByteType netscape[] = "NETSCAPE2.0";
    const GifByteType loop[] = {1, 0, 0};
    written = written && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
              EGifPutExtensionBlock(gif, 11, netscape) == GIF_OK &&
              EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK &&
              EGifPutExtensionTrailer(gif) == GIF_OK;

    for (const Frame& frame : animation.frames) {
        GraphicsControlBlock control{};
        control.DisposalMode = frame.disposal;
        control.UserInputFlag = false;
        control.DelayTime = frame.delayCentiseconds;
        control.TransparentColor = 0;
        GifByteType extension[4];
        const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
        ColorMapObject* local = frame.localColors.empty() ? nullptr : ColorMap(frame.localColors);
        written = written &&
                  EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, length, extension) == GIF_OK &&
                  EGifPutImageDesc(gif, frame.left, frame.top, frame.image.Width(),
                                   frame.image.Height(), false, local) == GIF_OK;
        GifFreeMapObject(local);
        std::vector<GifPixelType> row(frame.image.Width());
        for (int y = 0; written && y < frame.image.Height(); ++y) {
            for (int x = 0; x < frame.image.Width(); ++x) {
                row[x] = frame.image.At(x, y);
            }
            written = EGifPutLine(gif, row.data(), frame.image.Width()) == GIF_OK;
        }
    }
    if (EGifCloseFile(gif, &error) != GIF_OK || !written) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), GifErrorString(error));
        return false;
    }
    return true;
}

// ---- The pictures -----------------------------------------------------------------------------

// Eight dots on a ring; the lit one goes round, two fading ones behind it. Each frame covers
// the ring's square only and is cleared to the background after it shows (disposal 2).
Animation Waiting() {
    enum : GifByteType { pale = 1, middle = 2, dark = 3 };
    constexpr int dots = 8;
    constexpr int margin = 9;
    Animation animation{"initial.gif",
                        "Quorvel: checking whether the reference host resolves",
                        {{255, 255, 255}, {208, 208, 208}, {128, 128, 128}, {24, 24, 24}},
                        {}};
    for (int step = 0; step < dots; ++step) {
        Canvas canvas(pictureSide, pictureSide, 0);
        for (int dot = 0; dot < dots; ++dot) {
            const double angle = (dot * 2 * M_PI) / dots - M_PI / 2;
            const int behind = (step - dot + dots) % dots;
            const GifByteType color = behind == 0 ? dark : behind <= 2 ? middle : pale;
            canvas.FillRing(48 + 30 * std::cos(angle), 48 + 30 * std::sin(angle), 0, 8, color);
        }
        const int side = pictureSide - 2 * margin;
        animation.frames.push_back(
            {canvas.Crop(margin, margin, side, side), margin, margin, 12, DISPOSE_BACKGROUND, {}});
    }
    return animation;
}

// The closed padlock, then a glint that crosses its body: small sub-images with a colour table
// of their own, each taken away again (disposal 3) so the padlock under it shows.
Animation Locked() {
    Canvas padlock(pictureSide, pictureSide, clear);
    DrawPadlock(padlock, 1, false, 0);
    Animation animation{"lockanim.gif",
                        "Quorvel: the reference host resolves",
                        padlockColors,
                        {{padlock, 0, 0, 150, DISPOSE_DO_NOT, {}}}};
    const std::vector<Rgb> glintColors{{0, 0, 0}, {255, 255, 255}, {160, 190, 255}, {0, 0, 0}};
    constexpr int glintSide = 9;
    for (int step = 0; step < 4; ++step) {
        Canvas glint(glintSide, glintSide, 0);
        glint.FillRect(4, 0, 5, glintSide, 2);
        glint.FillRect(0, 4, glintSide, 5, 2);
        glint.FillRect(3, 3, 6, 6, 1);
        animation.frames.push_back(
            {glint, 24 + step * 12, 50 + step * 6, 8, DISPOSE_PREVIOUS, glintColors});
    }
    return animation;
}

// The open padlock, its shackle bouncing up and down.
Animation Unlocked() {
    Animation animation{
        "unlocked.gif", "Quorvel: the reference host does not resolve", padlockColors, {}};
    for (const int lift : {6, 9, 12, 9}) {
        Canvas padlock(pictureSide, pictureSide, clear);
        DrawPadlock(padlock, 1, true, lift);
        animation.frames.push_back({padlock, 0, 0, lift == 6 ? 80 : 10, DISPOSE_BACKGROUND, {}});
    }
    return animation;
}

bool WriteIcon(const std::string& path) {
    Canvas icon(iconSide, iconSide, clear);
    DrawPadlock(icon, iconSide / 96.0, false, 0);
    const char symbols[] = ".kbsmlhw";
    std::ofstream out(path, std::ios::binary);
    out << "/* XPM */\n"
        << "/* The application icon, icon 106: the closed padlock, 32 x 32. Made by makepictures. "
           "*/\n"
        << "static const char* const quorvel_xpm[] = {\n"
        << "\"" << iconSide << ' ' << iconSide << ' ' << padlockColors.size() << " 1\",\n";
    for (std::size_t i = 0; i < padlockColors.size(); ++i) {
        char color[16];
        std::snprintf(color, sizeof color, "#%02X%02X%02X", padlockColors[i].red,
                      padlockColors[i].green, padlockColors[i].blue);
        out << "\"" << symbols[i] << " c " << (i == clear ? "None" : color) << "\",\n";
    }
    for (int y = 0; y < iconSide; ++y) {
        out << '"';
        for (int x = 0; x < iconSide; ++x) {
            out << symbols[icon.At(x, y)];
        }
        out << (y + 1 < iconSide ? "\",\n" : "\"};\n");
    }
    return static_cast<bool>(out);
}

// The icon at `side` pixels a side (a multiple of 4) as PNG: the padlock drawn 8 times as large,
// where every step of its grid is a whole number of pixels, then each 8 x 8 block averaged into
// one pixel, so that the small sizes keep its shape with soft edges rather than lose lines.
bool WritePngIcon(const std::string& path, int side) {
    constexpr int oversampling = 8;
    const int large = side * oversampling;
    Canvas canvas(large, large, clear);
    DrawPadlock(canvas, static_cast<double>(large) / pictureSide, false, 0);
    std::vector<png_byte> pixels(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int covered = 0;
            int red = 0;
            int green = 0;
            int blue = 0;
            for (int dy = 0; dy < oversampling; ++dy) {
                for (int dx = 0; dx < oversampling; ++dx) {
                    const GifByteType index =
                        canvas.At(x * oversampling + dx, y * oversampling + dy);
                    if (index != clear) {
                        ++covered;
                        red += padlockColors[index].red;
                        green += padlockColors[index].green;
                        blue += padlockColors[index].blue;
                    }
                }
            }
            png_byte* pixel = &pixels[(static_cast<std::size_t>(y) * side + x) * 4];
            if (covered > 0) {
                pixel[0] = static_cast<png_byte>((red + covered / 2) / covered);
                pixel[1] = static_cast<png_byte>((green + covered / 2) / covered);
                pixel[2] = static_cast<png_byte>((blue + covered / 2) / covered);
                constexpr int samples = oversampling * oversampling;
                pixel[3] = static_cast<png_byte>((covered * 255 + samples / 2) / samples);
            }
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = side;
    image.height = side;
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), image.message);
        return false;
    }
    return true;
}

// The sizes of the icon theme's folders (hicolor/SIZExSIZE/apps).
constexpr int pngIconSides[] = {16, 32, 48, 64, 128, 256};

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--icons") {
        const std::string folder = argv[2];
        bool written = true;
        for (const int side : pngIconSides) {
            written =
                WritePngIcon(folder + "/quorvel-" + std::to_string(side) + ".png", side) && written;
        }
        return written ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n       %s --icons FOLDER\n", argv[0], argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool written = true;
    for (const Animation& animation : {Waiting(), Locked(), Unlocked()}) {
        written = Write(folder + "/" + animation.fileName, animation) && written;
    }
    written = WriteIcon(folder + "/quorvel.xpm") && written;
    return written ? 0 : 1;
}
