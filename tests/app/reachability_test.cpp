#include "app/reachability.h"

#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <net/if.h>

#include <vector>

namespace {

// An interface list as getifaddrs gives it: one entry per interface and address family.
class InterfaceList {
public:
    InterfaceList(std::initializer_list<std::pair<const char*, unsigned>> entries)
        : m_entries(entries.size()) {
        std::size_t index = 0;
        for (const auto& [name, flags] : entries) {
            ifaddrs& entry = m_entries[index];
            entry.ifa_name = const_cast<char*>(name);
            entry.ifa_flags = flags;
            entry.ifa_next = ++index < m_entries.size() ? &m_entries[index] : nullptr;
        }
    }
    const ifaddrs* First() const { return m_entries.empty() ? nullptr : m_entries.data(); }

private:
    std::vector<ifaddrs> m_entries;
};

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
        EXPECT_EQ(CountPointToPointLinksUp(c.list.First()), c.links);
    }
}

TEST(ReverseLookup, TextThatIsNoIpv4AddressFailsWithoutALookup) {
    for (const char* text : {"", "example.org", "1.2.3", "256.1.1.1", "1.2.3.4 ", "::1"}) {
        EXPECT_FALSE(ReverseLookupSucceeds(text)) << '"' << text << '"';
    }
    EXPECT_FALSE(ReverseLookupSucceeds(nullptr));
}

} // namespace
