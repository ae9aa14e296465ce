// The reverse lookup through the system's own resolver. It runs only where the test run gave the
// program a resolver of its own (QUORVEL_PRIVATE_HOSTS names the hosts file standing in for the
// system's, and no DNS server is asked), so that no lookup leaves the machine.
#include "framework/probe/probe.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ReverseLookup, AnAddressThatHasANameSucceedsAndOneWithoutFails) {
    if (std::getenv("QUORVEL_PRIVATE_HOSTS") == nullptr) {
        GTEST_SKIP() << "runs only under a private resolver";
    }
    // The private hosts file names 192.0.2.1 and nothing else of TEST-NET-1.
    EXPECT_TRUE(ReverseLookupSucceeds("192.0.2.1"));
    EXPECT_FALSE(ReverseLookupSucceeds("192.0.2.2"));
}

} // namespace
