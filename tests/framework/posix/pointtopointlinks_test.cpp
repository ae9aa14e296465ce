#include "framework/posix/pointtopointlinks.h"

#include <gtest/gtest.h>

#include <net/if.h>

#include <vector>

namespace {

// An interface list as getifaddrs gives it: one entry per interface and address family.
using InterfaceList = std::vector<InterfaceEntry>;

constexpr unsigned up = IFF_UP | IFF_RUNNING;
constexpr unsigned pointToPoint = IFF_POINTOPOINT | IFF_UP | IFF_RUNNING | IFF_NOARP;

TEST(PointToPointLinks, CountsDistinctInterfacesThatAreUpAndRunning) {
    const struct {
        InterfaceList list;
        std::size_t links;
    } cases[] = {
        {{}, 0},
        {{{"lo", up | IFF_LOOPBACK}, {"eth0", up | IFF_BROADCAST}}, 0},
        // One tun link with its packet, IPv4 and IPv6 entries counts once.
        {{{"lo", up | IFF_LOOPBACK},
          {"tun0", pointToPoint},
          {"tun0", pointToPoint},
          {"tun0", pointToPoint}},
         1},
        {{{"ppp0", pointToPoint}, {"eth0", up}, {"wg0", pointToPoint}}, 2},
        // Configured but down, or up without carrier: not connected.
        {{{"ppp0", IFF_POINTOPOINT}}, 0},
        {{{"ppp0", IFF_POINTOPOINT | IFF_UP}}, 0},
        {{{"ppp0", IFF_POINTOPOINT | IFF_RUNNING}}, 0},
        {{{"ppp0", IFF_POINTOPOINT | IFF_UP}, {"ppp1", pointToPoint}}, 1},
        // An entry without a name is skipped.
        {{{nullptr, pointToPoint}, {"tun0", pointToPoint}}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountPointToPointLinksUp(c.list), c.links);
    }
}

} // namespace
