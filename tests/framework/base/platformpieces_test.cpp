// The small platform pieces the picture control stands on: global memory blocks, the
// manual-reset event and MulDiv's rounding. (Its file reader, CFile, is tested with the files.)
#include "framework/base/event.h"
#include "framework/base/globalmemory.h"
#include "framework/base/muldiv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(GlobalMemory, LocksNestAndAnEmptyMovableBlockCannotBeLocked) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 16u);
    auto* first = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first[15], 0);
    // Locking again returns the same address. The block's lock count rises instead of the block
    // moving.
    EXPECT_EQ(GlobalLock(block), first);
    // GlobalUnlock returns nonzero while a lock remains and zero once the count reaches zero.
    EXPECT_TRUE(GlobalUnlock(block)) << "one lock remains";
    EXPECT_FALSE(GlobalUnlock(block)) << "the last lock is undone";
    EXPECT_FALSE(GlobalUnlock(block)) << "nothing left to undo";
    EXPECT_EQ(GlobalFree(block), nullptr);

    // As on the original platform: made, sized 0, but never lockable.
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    // A movable block of size 0 has no memory to point at. A fixed block of size 0 still yields a
    // pointer.
    EXPECT_EQ(GlobalLock(empty), nullptr);
    GlobalFree(empty);
    HGLOBAL fixedEmpty = GlobalAlloc(GMEM_FIXED, 0);
    EXPECT_NE(GlobalLock(fixedEmpty), nullptr);
    GlobalFree(fixedEmpty);

    // A size of 2^62 bytes cannot be allocated, and the failure is a null handle.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, std::size_t{1} << 62), nullptr);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_EQ(GlobalSize(nullptr), 0u);
}

TEST(ManualResetEvent, StaysSetUntilReset) {
    CManualResetEvent event;
    EXPECT_FALSE(event.Wait(std::chrono::milliseconds(1)));
    std::thread setter([&] { event.Set(); });
    // The hour-long wait returns as soon as the other thread sets the event.
    EXPECT_TRUE(event.Wait(std::chrono::hours(1)));
    setter.join();
    EXPECT_TRUE(event.Wait(std::chrono::milliseconds(0))) << "still set";
    event.Reset();
    EXPECT_FALSE(event.Wait(std::chrono::milliseconds(1)));
}

TEST(MulDiv, RoundsToNearestAndRefusesWhatDoesNotFit) {
    const struct {
        int number;
        int numerator;
        int denominator;
        int result;
    } cases[] = {
        {2540, 96, 2540, 96},
        {1270, 96, 2540, 48},
        {5, 2540, 96, 132},
        {4, 2540, 96, 106},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {3, -1, 2, -2},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {7, 0, 5, 0},
        {1, 1, 0, -1},
        {0x7FFFFFFF, 2, 1, -1},
        {0x7FFFFFFF, 2, 2, 0x7FFFFFFF},
    };
    // A zero denominator gives -1, as does 0x7FFFFFFF*2/1, which does not fit. 0x7FFFFFFF*2/2
    // still works, since only the final quotient must fit.
    for (const auto& test : cases) {
        EXPECT_EQ(MulDiv(test.number, test.numerator, test.denominator), test.result)
            << test.number << " * " << test.numerator << " / " << test.denominator;
    }
}

} // namespace
