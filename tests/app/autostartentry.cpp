// Prints the autostart entry that starts PROGRAM in FOLDER, for the tests that hand it to the
// desktop's own tools.
#include "app/loginstart.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: quorvel_autostart_entry PROGRAM FOLDER\n", stderr);
        return 2;
    }
    std::fputs(AutostartDesktopEntry({argv[1], argv[2]}).c_str(), stdout);
    return 0;
}
