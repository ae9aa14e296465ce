// The two checks of reachability the indicator asks the platform for: a reverse name lookup of an
// IPv4 address, and whether exactly one point-to-point (dial-up, VPN) connection is up.
#pragma once

// True when the system's resolver (its hosts file, DNS, whatever the system is set up for) gives
// a name for `ipv4Address`, a dotted-decimal address. Blocks until the resolver answers or gives
// up; safe on any thread. False for text that is no IPv4 address.
bool ReverseLookupSucceeds(const char* ipv4Address);

// True when exactly one point-to-point connection (a dial-up link; on POSIX systems also ppp,
// tun, wg... interfaces) is up; none, several or a list that cannot be read give false.
bool IsOnePointToPointLinkUp();
