#include "time/hightime.h"

#include <gtest/gtest.h>

TEST(Smoke, Default) {
    CHighTime t;
    EXPECT_EQ(t.GetYear(), 1601);
    EXPECT_EQ(t.GetDayOfWeek(), 2);
    CHighTime big(2003, 12, 8, 20, 28, 38, 123, 456, 789);
    EXPECT_EQ(big.GetNanosecond(), 800);
    EXPECT_EQ(big.GetDayOfYear(), 342);
    CHighTime e(1970,1,1,0,0,0);
    auto s = e - CHighTime();
    EXPECT_EQ(s.GetTotalMicroseconds()*10, 116444736000000000LL);
    CHighTime neg(1, 1, 1, 0, 0, 0);
    EXPECT_EQ(neg.GetYear(), 1);
    CHighTime neg2(-400, 2, 29, 13, 5, 7, 1,2,3);
    EXPECT_EQ(neg2.GetYear(), -400);
    EXPECT_EQ(neg2.GetMonth(), 2);
    EXPECT_EQ(neg2.GetDay(), 29);
    EXPECT_EQ(neg2.GetHour(), 13);
}
