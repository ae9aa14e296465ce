// A Windows program that reads an initialization file with the platform's own profile functions,
// so that our reader can be compared with them (under Wine).
//
//     profile_oracle.exe FILE SECTION KEY [SECTION KEY ...]
//
// prints one line for each SECTION KEY pair:
//
//     INT600 INT-5 FOUND HEX
//
// GetPrivateProfileIntA with the defaults 600 and -5, whether GetPrivateProfileStringA found the
// key (1) or handed back its default (0), and the text it read as hexadecimal bytes ("-" when
// empty), so that blanks and control characters come through as they are.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD textCapacity = 8192;

// Two different defaults: only a key that is absent gives back both.
bool ReadText(const char* file, const char* section, const char* key, char* text) {
    char other[textCapacity];
    GetPrivateProfileStringA(section, key, "a", text, textCapacity, file);
    GetPrivateProfileStringA(section, key, "b", other, textCapacity, file);
    return std::strcmp(text, "a") != 0 || std::strcmp(other, "b") != 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s FILE SECTION KEY [SECTION KEY ...]\n", argv[0]);
        return 2;
    }
    const char* file = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const char* section = argv[i];
        const char* key = argv[i + 1];
        static char text[textCapacity];
        const bool found = ReadText(file, section, key, text);
        std::printf("%d %d %d ", static_cast<int>(GetPrivateProfileIntA(section, key, 600, file)),
                    static_cast<int>(GetPrivateProfileIntA(section, key, -5, file)), found ? 1 : 0);
        if (text[0] == '\0') {
            std::printf("-");
        }
        for (const char* at = text; *at != '\0'; ++at) {
            std::printf("%02X", static_cast<unsigned char>(*at));
        }
        std::printf("\n");
    }
    return 0;
}
