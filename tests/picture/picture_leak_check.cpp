// Loads each picture named on the command line a thousand times through CPictureEx, by turns
// from memory and from its file, and draws every one that loads (an animated GIF starts its
// thread, which the next load stops). Meant to run under valgrind's memcheck: whatever a load
// takes must come back by the next load or the control's end. Exits non-zero when any load
// fails, so that the run cannot pass by doing nothing.
// Usage: quorvel_picture_leak_check LOADS FILE...
#include "framework/base/globalmemory.h"
#include "picture/pictureex.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

BOOL LoadFromMemory(CPictureEx& picture, const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (block == nullptr) {
        return FALSE;
    }
    if (void* target = GlobalLock(block)) {
        std::memcpy(target, bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    const BOOL loaded = picture.Load(block, static_cast<DWORD>(bytes.size()));
    GlobalFree(block);
    return loaded;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: quorvel_picture_leak_check LOADS FILE...\n", stderr);
        return 2;
    }
    const int loads = std::atoi(argv[1]);
    int failures = 0;
    for (int file = 2; file < argc; ++file) {
        const std::string bytes = ReadFile(argv[file]);
        CPictureEx picture;
        int loaded = 0;
        for (int i = 0; i < loads; ++i) {
            const BOOL ok = i % 2 == 0 ? LoadFromMemory(picture, bytes) : picture.Load(argv[file]);
            if (ok) {
                ++loaded;
                picture.Draw();
            }
        }
        std::printf("%s: %d of %d loads\n", argv[file], loaded, loads);
        failures += loaded != loads ? 1 : 0;
    }
    return failures == 0 ? 0 : 1;
}
