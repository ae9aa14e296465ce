#include "framework/probe/probe.h"

#include "framework/probe/backend.h"

bool ReverseLookupSucceeds(const char* ipv4Address) {
    return ipv4Address != nullptr && platform::ResolvesToName(ipv4Address);
}

bool IsOnePointToPointLinkUp() {
    return platform::CountPointToPointLinksUp() == std::optional<std::size_t>(1);
}
