// The two reachability checks of the indicator, without the window: a reverse name lookup of an
// IPv4 address, and whether exactly one point-to-point (dial-up, VPN) link is up.
#pragma once

#include <cstddef>

struct ifaddrs;

// True when the system's resolver (/etc/hosts, DNS, whatever the system is set up for) gives a
// name for `ipv4Address`, a dotted-decimal address. Blocks until the resolver answers or gives
// up; safe on any thread. False for text that is no IPv4 address.
bool ReverseLookupSucceeds(const char* ipv4Address);

// How many distinct interfaces in `interfaces` (a getifaddrs list, one entry per interface and
// address) are point-to-point links that are up and running.
std::size_t CountPointToPointLinksUp(const ifaddrs* interfaces);

// True when exactly one point-to-point link (ppp, tun, wg...) is up and running; none, several
// or an interface list that cannot be read give false.
bool IsOnePointToPointLinkUp();
