// libFuzzer target: the placement record in the settings file. Any record parses without
// undefined arithmetic into a placement that keeps the window's current size; a parsed placement
// written out and parsed again is the same; the window is then kept reachable on a work area
// without changing its size.
#include "app/placementrecord.h"
#include "framework/windowing/windowreach.h"
#include "fuzz/fuzzcheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool SameRect(const RECT& left, const RECT& right) {
    return left.left == right.left && left.top == right.top && left.right == right.right &&
           left.bottom == right.bottom;
}

bool SameSize(SIZE left, SIZE right) {
    return left.cx == right.cx && left.cy == right.cy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // A window and a screen of sizes a desktop can have; the record is what comes from outside.
    const SIZE currentSize{input.ConsumeIntegralInRange<LONG>(1, 1 << 15),
                           input.ConsumeIntegralInRange<LONG>(1, 1 << 15)};
    const POINT maxPosition{input.ConsumeIntegral<LONG>(), input.ConsumeIntegral<LONG>()};
    const LONG areaLeft = input.ConsumeIntegralInRange<LONG>(-(1 << 16), 1 << 16);
    const LONG areaTop = input.ConsumeIntegralInRange<LONG>(-(1 << 16), 1 << 16);
    const RECT workArea{areaLeft, areaTop,
                        areaLeft + input.ConsumeIntegralInRange<LONG>(1, 1 << 15),
                        areaTop + input.ConsumeIntegralInRange<LONG>(1, 1 << 15)};
    const std::string record = input.ConsumeRemainingBytesAsString();

    const WINDOWPLACEMENT placement = ParsePlacementRecord(record, currentSize, maxPosition);
    Require(SameSize(SizeOfRect(placement.rcNormalPosition), currentSize));
    Require(placement.ptMaxPosition.x == maxPosition.x &&
            placement.ptMaxPosition.y == maxPosition.y);

    const CString written =
        FormatPlacementRecord(placement.flags, placement.showCmd, placement.rcNormalPosition);
    const WINDOWPLACEMENT reread = ParsePlacementRecord(
        std::string_view(written.GetString(), static_cast<std::size_t>(written.GetLength())),
        currentSize, maxPosition);
    Require(reread.flags == placement.flags && reread.showCmd == placement.showCmd &&
            SameRect(reread.rcNormalPosition, placement.rcNormalPosition));

    const RECT reachable = KeepReachable(placement.rcNormalPosition, {&workArea, 1});
    Require(SameSize(SizeOfRect(reachable), currentSize));
    Require(CanBeReached(reachable, workArea));
    return 0;
}
