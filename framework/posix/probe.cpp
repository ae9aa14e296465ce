#include "framework/probe/backend.h"

#include "framework/posix/pointtopointlinks.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <set>
#include <string_view>
#include <vector>

std::size_t CountPointToPointLinksUp(std::span<const InterfaceEntry> interfaces) {
    constexpr unsigned wanted = IFF_POINTOPOINT | IFF_UP | IFF_RUNNING;
    std::set<std::string_view> links;
    for (const InterfaceEntry& entry : interfaces) {
        if (entry.name != nullptr && (entry.flags & wanted) == wanted) {
            links.insert(entry.name);
        }
    }
    return links.size();
}

namespace platform {

bool ResolvesToName(const char* ipv4Address) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (inet_pton(AF_INET, ipv4Address, &address.sin_addr) != 1) {
        return false;
    }
    char name[NI_MAXHOST];
    // NI_NAMEREQD: an address without a name is a failure, not its own text.
    return getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof address, name,
                       sizeof name, nullptr, 0, NI_NAMEREQD) == 0;
}

std::optional<std::size_t> CountPointToPointLinksUp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return std::nullopt;
    }
    std::vector<InterfaceEntry> entries;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        entries.push_back({entry->ifa_name, entry->ifa_flags});
    }
    const std::size_t count = ::CountPointToPointLinksUp(entries);
    freeifaddrs(interfaces);
    return count;
}

} // namespace platform
