// Loading a large animated GIF (hundreds of frames) through CPictureEx::Load from memory,
// beside giflib's DGifSlurp of the same bytes: the control cuts every frame out and decodes it
// on its own, and keeps the frames at one byte a pixel as the slurp does. The goal is a ratio
// of at most 1.10. The GIF is written here with giflib's encoder, so the run needs no files.
#include "bench/cputimereporter.h"
#include "picture/pictureex.h"
#include "tests/support/giflibmemory.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstring>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int frameCount = 300;
constexpr int width = 240;
constexpr int height = 180;

// 300 frames of 240 x 180 with a 256-colour global table: rings that move from frame to
// frame, each frame with its graphic control extension.
std::vector<GifByteType> MakeAnimation() {
    std::vector<GifByteType> bytes;
    int error = 0;
    GifFileType* gif = testsupport::OpenGifWriter(bytes, &error);
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        map->Colors[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                          static_cast<GifByteType>(i * 7)};
    }
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    std::vector<GifPixelType> row(width);
    for (int frame = 0; frame < frameCount; ++frame) {
        GraphicsControlBlock control{};
        control.DisposalMode = frame % 3;
        control.DelayTime = 4;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
        EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int dx = x - width / 2 - frame % 40;
                const int dy = y - height / 2;
                row[x] = static_cast<GifPixelType>(((dx * dx + dy * dy) / 64 + frame) & 0xFF);
            }
            EGifPutLine(gif, row.data(), width);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

const std::vector<GifByteType>& Animation() {
    static const std::vector<GifByteType> bytes = MakeAnimation();
    return bytes;
}

void LoadOurs(benchmark::State& state) {
    const std::vector<GifByteType>& bytes = Animation();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    CPictureEx picture;
    for (auto _ : state) {
        if (!picture.Load(block, static_cast<DWORD>(bytes.size())) ||
            picture.GetAnimationFrameCount() != frameCount) {
            state.SkipWithError("the animation did not load whole");
            break;
        }
    }
    GlobalFree(block);
}

void SlurpGiflib(benchmark::State& state) {
    const std::vector<GifByteType>& bytes = Animation();
    for (auto _ : state) {
        const testsupport::GifHandle gif = testsupport::SlurpGif(bytes);
        if (gif == nullptr || gif->ImageCount != frameCount) {
            state.SkipWithError("giflib did not read the animation");
            break;
        }
    }
}

void PrintRatio(const CpuTimeReporter& reporter, std::ostream& out) {
    out << "\nProcessor time per load of " << frameCount << " frames of " << width << " x "
        << height << ", CPictureEx::Load / DGifSlurp (goal: at most 1.10)\n  ";
    if (const auto ratio = reporter.Ratio("load/CPictureEx", "load/DGifSlurp")) {
        out << std::fixed << std::setprecision(2) << *ratio << '\n';
    } else {
        out << "not run\n";
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RegisterBenchmark("load/CPictureEx", LoadOurs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load/DGifSlurp", SlurpGiflib)->Unit(benchmark::kMillisecond);
    CpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, std::cout);
    benchmark::Shutdown();
    return 0;
}
