/*
 * Turns the Host option into the host to check: a value ParseHostToCheck accepts wins, and any
 * other falls back to the built-in host after one line on standard error.
 */
#include "app/hostoption.h"

#include "app/settings.h"

#include <cstdio>

HostToCheck ChooseReferenceHost(const std::optional<std::string>& value, const char* builtIn,
                                const char* program) {
    // An absent key falls back without a word.
    if (value) {
        if (std::optional<HostToCheck> chosen = ParseHostToCheck(*value)) {
            return *std::move(chosen);
        }
        std::fprintf(stderr,
                     "%s: %s=%s in section %s is neither an IP address nor a host name: "
                     "checking %s\n",
                     program, settings::hostKey, value->c_str(), settings::optionsSection, builtIn);
    }
    // The build checks that the built-in host is an IPv4 address.
    return ParseHostToCheck(builtIn).value_or(HostToCheck{HostToCheck::Kind::ipv4, builtIn, {}});
}
