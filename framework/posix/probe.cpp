/*
 * Answers network probes: whether an IPv4 or IPv6 address has a name, whether a name resolves to
 * any address, and how many point-to-point links are up. The interface list from getifaddrs is
 * copied into plain entries, so the counting runs apart from the system call and can be given any
 * list.
 */
#include "framework/probe/backend.h"

#include "framework/posix/pointtopointlinks.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <set>
#include <string_view>
#include <vector>

std::size_t CountPointToPointLinksUp(std::span<const InterfaceEntry> interfaces) {
    constexpr unsigned wanted = IFF_POINTOPOINT | IFF_UP | IFF_RUNNING;
    // Keyed by name, so an interface listed once per address family counts once.
    std::set<std::string_view> links;
    for (const InterfaceEntry& entry : interfaces) {
        // All three flags are needed: a link that is up but not running is left out.
        if (entry.name != nullptr && (entry.flags & wanted) == wanted) {
            links.insert(entry.name);
        }
    }
    return links.size();
}

namespace platform {

bool ResolvesToName(std::span<const unsigned char> address) {
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (address.size() == 4) {
        auto& ipv4 = reinterpret_cast<sockaddr_in&>(storage);
        ipv4.sin_family = AF_INET;
        std::memcpy(&ipv4.sin_addr, address.data(), 4);
        length = sizeof ipv4;
    } else if (address.size() == 16) {
        auto& ipv6 = reinterpret_cast<sockaddr_in6&>(storage);
        ipv6.sin6_family = AF_INET6;
        std::memcpy(&ipv6.sin6_addr, address.data(), 16);
        length = sizeof ipv6;
    } else {
        // Any other length is false without a lookup.
        return false;
    }
    char name[NI_MAXHOST];
    // NI_NAMEREQD: an address without a name is a failure, not its own text.
    return getnameinfo(reinterpret_cast<const sockaddr*>(&storage), length, name, sizeof name,
                       nullptr, 0, NI_NAMEREQD) == 0;
}

bool ResolvesToAddress(const std::string& name) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // One entry an address, not one a socket type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // Any lookup error, a name that does not exist among them, is false.
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) {
        return false;
    }
    const bool any = found != nullptr;
    freeaddrinfo(found);
    return any;
}

std::optional<std::size_t> CountPointToPointLinksUp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        // Not zero: a list that cannot be read is told apart from one without links.
        return std::nullopt;
    }
    std::vector<InterfaceEntry> entries;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        entries.push_back({entry->ifa_name, entry->ifa_flags});
    }
    const std::size_t count = ::CountPointToPointLinksUp(entries);
    // Freed only after counting, as the entries' names point into this list.
    freeifaddrs(interfaces);
    return count;
}

} // namespace platform
