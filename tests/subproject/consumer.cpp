// Built with the consumer's own flags: a warning here must not fail the build, as Quorvel's
// own -Werror stays with Quorvel's targets.
#include "time/hightime.h"

#include <cstdio>

int main() {
    int unusedOnPurpose;
    const CHighTime moment(2003, 12, 8, 20, 28, 38, 123);
    std::printf("%s\n", moment.Format("%A %Y-%m-%d %H:%M:%S.%s").GetString());
    return 0;
}
