// What a backend supplies to the network probe (probe.h): the system's resolver and its list of
// network connections. The core decides what the answers mean.
#pragma once

#include <cstddef>
#include <optional>

namespace platform {

// True when the system's resolver (its hosts file, DNS, whatever the system is set up for) gives
// a name for `ipv4Address`, dotted-decimal text as inet_pton reads it; false for an answer
// without a name, for no answer and for text that is no such address. Blocks until the resolver
// answers or gives up; safe on any thread.
bool ResolvesToName(const char* ipv4Address);

// How many point-to-point connections (dial-up links; on POSIX systems also ppp, tun, wg...
// interfaces) are up, counted up to 2 at least; nothing when the list cannot be read.
std::optional<std::size_t> CountPointToPointLinksUp();

} // namespace platform
