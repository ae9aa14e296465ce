/*
 * Checks ParseHostToCheck against one table of texts, each expected to give an IPv4 address, an
 * IPv6 address, a host name or no host at all. The first test checks only the kind and that the
 * parsed host keeps its text exactly as given. The second, built only off Windows, runs the same
 * table through inet_pton. The parser's IPv4 and IPv6 verdicts must match inet_pton's on every
 * entry, and the address bytes must match too. So every address form in the table, accepted or
 * refused, is held to both standards at once.
 */
#include "framework/probe/probe.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#ifndef _WIN32
#include <arpa/inet.h>
#endif

namespace {

using Kind = HostToCheck::Kind;

// Sixty-three letters, the longest label a host name may have; one letter more ("a" appended
// before ".org") turns the case into no host.
const std::string longestLabel(63, 'a');

struct ParseCase {
    std::string text;
    std::optional<Kind> kind; // nothing: no host at all
};

// Rejected forms include leading zeros, hexadecimal parts, a bare number, a zone suffix, brackets,
// a port and a trailing space. inet_pton must refuse them too, since the second test holds the
// parser to it on every entry.
const ParseCase parseCases[] = {
    {"8.8.8.8", Kind::ipv4},
    {"0.0.0.0", Kind::ipv4},
    {"255.255.255.255", Kind::ipv4},
    {"192.0.2.1", Kind::ipv4},
    {"2001:db8::1", Kind::ipv6},
    {"::", Kind::ipv6},
    {"::1", Kind::ipv6},
    {"1::", Kind::ipv6},
    {"2001:DB8:0:0:8:800:200C:417A", Kind::ipv6},
    {"1:2:3:4:5:6:7::", Kind::ipv6},
    {"::ffff:192.0.2.1", Kind::ipv6},
    {"1:2:3:4:5:6:192.0.2.1", Kind::ipv6},
    {"example.org", Kind::hostName},
    {"example.org.", Kind::hostName},
    {"localhost", Kind::hostName},
    {"reference.quorvel.test", Kind::hostName},
    {"a-b_c.Example.ORG", Kind::hostName},
    {"123.example.org", Kind::hostName},
    {"xn--bcher-kva.example", Kind::hostName},
    {longestLabel + ".org", Kind::hostName},
    // At most 253 characters: three labels of 63, one of 59, one of 1 and four dots.
    {longestLabel + "." + longestLabel + "." + longestLabel + "." + std::string(59, 'a') + ".b",
     Kind::hostName},
    {longestLabel + "." + longestLabel + "." + longestLabel + "." + std::string(60, 'a') + ".b",
     std::nullopt},
    {"", std::nullopt},
    {".", std::nullopt},
    {"256.1.1.1", std::nullopt},
    {"1.2.3", std::nullopt},
    {"1.2.3.4.5", std::nullopt},
    {"01.2.3.4", std::nullopt},
    {"0x7f.0.0.1", std::nullopt},
    {"2130706433", std::nullopt},
    {"1.2.3.4 ", std::nullopt},
    {"::1%lo", std::nullopt},
    {"1:2:3:4:5:6:7:8:9", std::nullopt},
    {"::1:2:3:4:5:6:7:8", std::nullopt},
    {"1::2::3", std::nullopt},
    {"12345::", std::nullopt},
    {":1", std::nullopt},
    {"1:", std::nullopt},
    {"::ffff:1.2.3", std::nullopt},
    {"[::1]", std::nullopt},
    {"not a host", std::nullopt},
    {"tab\there.org", std::nullopt},
    {"line\nbreak.org", std::nullopt},
    {"-leading.org", std::nullopt},
    {"trailing-.org", std::nullopt},
    {"double..dot.org", std::nullopt},
    {longestLabel + "a.org", std::nullopt},
    {"größe.example", std::nullopt},
    {"http://example.org", std::nullopt},
    {"example.org:80", std::nullopt},
};

TEST(HostToCheck, IsAnAddressOrAHostNameOrNothing) {
    for (const ParseCase& c : parseCases) {
        const std::optional<HostToCheck> host = ParseHostToCheck(c.text);
        // ASSERT ends the loop at the first mismatch. The text is quoted so an empty text, or one
        // with a trailing space, is visible in the message.
        ASSERT_EQ(host.has_value(), c.kind.has_value()) << '"' << c.text << '"';
        if (host) {
            EXPECT_EQ(host->kind, *c.kind) << c.text;
            // The text is kept verbatim: "example.org." keeps its dot and
            // "2001:DB8:0:0:8:800:200C:417A" its capitals.
            EXPECT_EQ(host->text, c.text);
        }
    }
}

#ifndef _WIN32
// Where the C library is at hand, the addresses read as its own inet_pton reads them.
TEST(HostToCheck, ReadsAddressesAsTheCLibraryDoes) {
    for (const ParseCase& c : parseCases) {
        const std::optional<HostToCheck> host = ParseHostToCheck(c.text);
        std::array<unsigned char, 16> bytes{};
        // One 16-byte buffer serves both calls; an IPv4 result fills only its first four bytes.
        const bool ipv4 = inet_pton(AF_INET, c.text.c_str(), bytes.data()) == 1;
        // IPv6 is tried only when IPv4 failed, so at most one of the two flags is set.
        const bool ipv6 = !ipv4 && inet_pton(AF_INET6, c.text.c_str(), bytes.data()) == 1;
        // A host name must be refused by both inet_pton calls, since it is neither ipv4 nor ipv6.
        EXPECT_EQ(host && host->kind == Kind::ipv4, ipv4) << c.text;
        EXPECT_EQ(host && host->kind == Kind::ipv6, ipv6) << c.text;
        if (ipv4 || ipv6) {
            ASSERT_TRUE(host) << c.text;
            // Only the first 4 or 16 bytes of host->address are compared, as the kind says.
            EXPECT_EQ(std::string(host->address, host->address + (ipv4 ? 4 : 16)),
                      std::string(bytes.begin(), bytes.begin() + (ipv4 ? 4 : 16)))
                << c.text;
        }
    }
}
#endif

} // namespace
