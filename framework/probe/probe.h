// The checks of reachability the indicator asks the platform for: whether a host resolves (a
// reverse name lookup of an address, a forward lookup of a name), and whether exactly one
// point-to-point (dial-up, VPN) connection is up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A host to check, as a user may name it.
struct HostToCheck {
    enum class Kind {
        ipv4,    // an IPv4 address in dotted-decimal text: a name must come back for it
        ipv6,    // an IPv6 address in its text form: the same
        hostName // a name: any address must come back for it
    };
    Kind kind;
    // As given, to look up and to show.
    std::string text;
    // The address in network order: 4 bytes of an IPv4, 16 of an IPv6 address; none for a name.
    unsigned char address[16];
};

// What `text` names: an IPv4 address (four decimal numbers up to 255, without leading zeros), an
// IPv6 address (RFC 4291's text forms, "::" and a final dotted IPv4 part included, no zone), or
// a host name (at most 253 characters, a final "." aside; labels of 1 to 63 ASCII letters,
// digits, "-" and "_", none starting or ending with "-"; the last label starting with a letter,
// so that no number is taken for a name). Nothing for anything else.
std::optional<HostToCheck> ParseHostToCheck(std::string_view text);

// True when the system's resolver (its hosts file, DNS, whatever the system is set up for) gives
// a name for the address, or an address of any family for the name. Blocks until the resolver
// answers or gives up; safe on any thread.
bool HostResolves(const HostToCheck& host);

// True when exactly one point-to-point connection (a dial-up link; on POSIX systems also ppp,
// tun, wg... interfaces) is up; none, several or a list that cannot be read give false.
bool IsOnePointToPointLinkUp();
