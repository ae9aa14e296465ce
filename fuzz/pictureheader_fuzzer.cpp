// libFuzzer target: the size the Windows layer reads from a picture's header before the system
// decodes it (portable code). Any bytes are read only within themselves (the sanitizers see
// to that), and a size it gives has pixels and fits the platform's signed sizes.
#include "framework/win32/declaredpictureshape.h"
#include "fuzz/fuzzcheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto shape = DeclaredPictureShape(data, size)) {
        Require(shape->width > 0 && shape->height > 0);
        Require(shape->form == platform::PixelForm::rgba || shape->colorCount <= 256);
    }
    return 0;
}
