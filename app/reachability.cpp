/*
 * Answers two reachability questions with the system's own services: whether the resolver gives a
 * name for an IPv4 address, and how many point-to-point links are up and running.
 */
#include "app/reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <set>
#include <string_view>

bool ReverseLookupSucceeds(const char* ipv4Address) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Null or unparsable text fails before any lookup is made.
    if (ipv4Address == nullptr || inet_pton(AF_INET, ipv4Address, &address.sin_addr) != 1) {
        return false;
    }
    char name[NI_MAXHOST];
    // NI_NAMEREQD: an address without a name is a failure, not its own text.
    return getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof address, name,
                       sizeof name, nullptr, 0, NI_NAMEREQD) == 0;
}

std::size_t CountPointToPointLinksUp(const ifaddrs* interfaces) {
    constexpr unsigned wanted = IFF_POINTOPOINT | IFF_UP | IFF_RUNNING;
    // A set of names, because getifaddrs gives one entry per interface and address: a tun link
    // with two addresses counts once.
    std::set<std::string_view> links;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_name != nullptr && (entry->ifa_flags & wanted) == wanted) {
            links.insert(entry->ifa_name);
        }
    }
    return links.size();
}

bool IsOnePointToPointLinkUp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    // The count is taken before freeifaddrs, since the set's views point into the list's names.
    const bool one = CountPointToPointLinksUp(interfaces) == 1;
    freeifaddrs(interfaces);
    return one;
}
