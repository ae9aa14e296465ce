// What a backend supplies to the network probe (probe.h): the system's resolver and its list of
// network connections. The core decides what the answers mean.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace platform {

// True when the system's resolver (its hosts file, DNS, whatever the system is set up for) gives
// a name for `address`, 4 bytes of an IPv4 or 16 of an IPv6 address in network order; false for
// an answer without a name, for no answer and for any other length. Blocks until the resolver
// answers or gives up; safe on any thread.
bool ResolvesToName(std::span<const unsigned char> address);

// True when the system's resolver gives at least one address, of any family, for the host name
// `name`; false for no answer. Blocks until the resolver answers or gives up; safe on any thread.
bool ResolvesToAddress(const std::string& name);

// How many point-to-point connections (dial-up links; on POSIX systems also ppp, tun, wg...
// interfaces) are up, counted up to 2 at least; nothing when the list cannot be read.
std::optional<std::size_t> CountPointToPointLinksUp();

} // namespace platform
