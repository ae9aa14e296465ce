// The lookups through the system's own resolver. They run only where the test run gave the
// program a resolver of its own (QUORVEL_PRIVATE_HOSTS names the hosts file standing in for the
// system's, and no DNS server is asked), so that no lookup leaves the machine.
#include "framework/probe/probe.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(HostResolves, AnAddressInReverseAndANameForwards) {
    if (std::getenv("QUORVEL_PRIVATE_HOSTS") == nullptr) {
        GTEST_SKIP() << "runs only under a private resolver";
    }
    // The private hosts file gives reference.quorvel.test the addresses 192.0.2.1 and
    // 2001:db8::1, and nothing else of those ranges or of quorvel.test.
    const struct {
        const char* host;
        bool resolves;
    } cases[] = {
        {"192.0.2.1", true},
        {"192.0.2.2", false},
        {"2001:db8::1", true},
        {"2001:db8::2", false},
        {"reference.quorvel.test", true},
        {"missing.quorvel.test", false},
    };
    for (const auto& c : cases) {
        const std::optional<HostToCheck> host = ParseHostToCheck(c.host);
        ASSERT_TRUE(host) << c.host;
        EXPECT_EQ(HostResolves(*host), c.resolves) << c.host;
    }
}

} // namespace
