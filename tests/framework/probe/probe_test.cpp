#include "framework/probe/probe.h"

#include <gtest/gtest.h>

namespace {

TEST(ReverseLookup, TextThatIsNoIpv4AddressFailsWithoutALookup) {
    for (const char* text : {"", "example.org", "1.2.3", "256.1.1.1", "1.2.3.4 ", "::1"}) {
        EXPECT_FALSE(ReverseLookupSucceeds(text)) << '"' << text << '"';
    }
    EXPECT_FALSE(ReverseLookupSucceeds(nullptr));
}

} // namespace
