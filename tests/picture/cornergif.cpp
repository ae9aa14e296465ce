/*
 * Builds a looping 40 by 30 animation of two frames with a delay of 5 each: all red, then red with
 * a blue bottom-right corner.
 */
#include "tests/picture/cornergif.h"

Bytes CornerAnimation() {
    const std::vector<Rgb> palette{{0, 0, 0}, {255, 0, 0}, {0, 200, 0}, {0, 0, 255}};
    std::vector<BYTE> withCorner(40 * 30, 1);
    // Rows 27 to 29 and columns 36 to 39 take palette index 3, blue.
    for (int y = 27; y < 30; ++y) {
        for (int x = 36; x < 40; ++x) {
            withCorner[static_cast<std::size_t>(y) * 40 + x] = 3;
        }
    }
    return GifBuilder()
        .Head(40, 30, palette)
        .Looping()
        .GraphicControl(1, 5)
        .SolidImage(0, 0, 40, 30, 1)
        .GraphicControl(2, 5)
        .Image(0, 0, 40, 30, withCorner)
        .Trailer()
        .bytes();
}
