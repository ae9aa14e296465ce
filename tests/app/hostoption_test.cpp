/*
 * Tests how ChooseReferenceHost picks the host to check. With no value it quietly takes the
 * built-in 192.0.2.1. A valid IPv4 or IPv6 address or host name is kept with its kind. Anything
 * else, the empty string included, falls back to the built-in IPv4 address and writes one stderr
 * line naming the program and the value.
 */
#include "app/hostoption.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Kind = HostToCheck::Kind;

TEST(HostOption, NamesTheHostCheckedOrFallsBackToTheBuiltInOneWithALine) {
    struct Case {
        std::optional<std::string> value;
        std::string checked;
        Kind kind;
        bool said;
    };
    const Case cases[] = {
        {std::nullopt, "192.0.2.1", Kind::ipv4, false},
        {"198.51.100.7", "198.51.100.7", Kind::ipv4, false},
        {"2001:db8::1", "2001:db8::1", Kind::ipv6, false},
        {"example.org", "example.org", Kind::hostName, false},
        {"", "192.0.2.1", Kind::ipv4, true},
        {"not a host", "192.0.2.1", Kind::ipv4, true},
        {"256.0.0.1", "192.0.2.1", Kind::ipv4, true},
        {"2001:db8::1::2", "192.0.2.1", Kind::ipv4, true},
    };
    for (const Case& c : cases) {
        // Capturing around every call lets the silent cases require empty output too.
        testing::internal::CaptureStderr();
        const HostToCheck host = ChooseReferenceHost(c.value, "192.0.2.1", "quorvel");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(host.text, c.checked);
        EXPECT_EQ(host.kind, c.kind) << c.checked;
        if (c.said) {
            EXPECT_EQ(said, "quorvel: Host=" + *c.value +
                                " in section Options is neither an IP address nor a host name: "
                                "checking 192.0.2.1\n");
        } else {
            EXPECT_EQ(said, "");
        }
    }
}

} // namespace
