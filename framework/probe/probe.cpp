/*
 * Turns the text a user gives for a host into a HostToCheck, then asks the backend's resolver or
 * its link count. Parsing tries an IPv4 address, then an IPv6 address, then a host name. Each
 * parser is a hand-written scanner over a string_view that it shortens as it consumes characters.
 * A parsed address gets a reverse lookup, and a parsed name gets a forward lookup.
 */
#include "framework/probe/probe.h"

#include "framework/probe/backend.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::optional<unsigned> HexDigit(char c) {
    if (IsDigit(c)) {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

// Four decimal numbers up to 255 between three dots, none with a leading zero.
bool ParseIpv4(std::string_view text, std::span<unsigned char, 4> bytes) {
    for (std::size_t part = 0; part < 4; ++part) {
        if (part > 0) {
            if (text.empty() || text.front() != '.') {
                return false;
            }
            text.remove_prefix(1);
        }
        std::size_t digits = 0;
        unsigned value = 0;
        // At most three digits are taken, so "1234" leaves "4" where a dot must follow, and the
        // parse fails.
        while (digits < text.size() && IsDigit(text[digits]) && digits < 3) {
            value = value * 10 + static_cast<unsigned>(text[digits] - '0');
            ++digits;
        }
        // The leading-zero test rejects "01" and "00" but keeps a lone "0".
        if (digits == 0 || value > 255 || (digits > 1 && text.front() == '0')) {
            return false;
        }
        bytes[part] = static_cast<unsigned char>(value);
        text.remove_prefix(digits);
    }
    // Anything after the fourth number fails the parse, such as a fifth part or a port.
    return text.empty();
}

// Eight groups of one to four hexadecimal digits between colons; one "::" stands for one or
// more groups of zeros; the last two groups may be written as an IPv4 address.
bool ParseIpv6(std::string_view text, std::span<unsigned char, 16> bytes) {
    // Groups are gathered in order into head, and gap is the byte offset where "::" stood; the
    // groups after the gap are moved to the end once all are read.
    unsigned char head[16] = {};
    std::size_t filled = 0;
    std::optional<std::size_t> gap;
    if (text.starts_with("::")) {
        gap = 0;
        text.remove_prefix(2);
    } else if (text.starts_with(':')) {
        return false;
    }
    while (!text.empty()) {
        // The rest is read as dotted IPv4 only when it has a dot, no colon is left and there is
        // room for four bytes; otherwise the hex scan below stops at the dot and fails.
        if (filled + 4 <= 16 && text.find('.') != std::string_view::npos &&
            text.find(':') == std::string_view::npos) {
            if (!ParseIpv4(text, std::span<unsigned char, 4>(head + filled, 4))) {
                return false;
            }
            filled += 4;
            text = {};
            break;
        }
        std::size_t digits = 0;
        unsigned value = 0;
        // Up to five digits are read, so that a fifth one is seen and rejected by the check below.
        while (digits < text.size() && digits < 5 && HexDigit(text[digits])) {
            value = value * 16 + *HexDigit(text[digits]);
            ++digits;
        }
        if (digits == 0 || digits > 4 || filled + 2 > 16) {
            return false;
        }
        head[filled++] = static_cast<unsigned char>(value >> 8);
        head[filled++] = static_cast<unsigned char>(value & 0xff);
        text.remove_prefix(digits);
        if (text.starts_with("::")) {
            if (gap) {
                return false;
            }
            gap = filled;
            text.remove_prefix(2);
        } else if (text.starts_with(':')) {
            text.remove_prefix(1);
            // A single colon at the end, as in "1:2:", is rejected.
            if (text.empty()) {
                return false;
            }
        } else if (!text.empty()) {
            return false;
        }
    }
    // A "::" must stand for at least one zero group, so with a gap at most seven groups (14 bytes)
    // may be written.
    if (gap ? filled > 14 : filled != 16) {
        return false;
    }
    std::fill(bytes.begin(), bytes.end(), static_cast<unsigned char>(0));
    const std::size_t before = gap.value_or(filled);
    // For "fe80::1", head holds fe 80 00 01 with the gap at 2: fe 80 go to bytes 0 and 1, 00 01 go
    // to bytes 14 and 15, and the rest stays zero.
    std::copy(head, head + before, bytes.begin());
    std::copy(head + before, head + filled,
              bytes.end() - static_cast<std::ptrdiff_t>(filled - before));
    return true;
}

bool IsHostName(std::string_view text) {
    // Only one trailing dot is dropped, so "a.." leaves an empty label and fails.
    if (text.ends_with('.')) {
        text.remove_suffix(1);
    }
    if (text.empty() || text.size() > 253) {
        return false;
    }
    std::string_view last;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view label = text.substr(0, dot);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
            !std::all_of(label.begin(), label.end(), [](char c) {
                return IsLetter(c) || IsDigit(c) || c == '-' || c == '_';
            })) {
            return false;
        }
        last = label;
        if (dot == std::string_view::npos) {
            break;
        }
        text.remove_prefix(dot + 1);
    }
    return IsLetter(last.front());
}

} // namespace

std::optional<HostToCheck> ParseHostToCheck(std::string_view text) {
    // The address starts zeroed. Text with a colon can never pass as a name, since labels take no
    // colon.
    HostToCheck host{HostToCheck::Kind::ipv4, std::string(text), {}};
    if (ParseIpv4(text, std::span<unsigned char, 4>(host.address, 4))) {
        return host;
    }
    if (ParseIpv6(text, std::span<unsigned char, 16>(host.address))) {
        host.kind = HostToCheck::Kind::ipv6;
        return host;
    }
    if (IsHostName(text)) {
        host.kind = HostToCheck::Kind::hostName;
        // A failed ParseIpv4 may have written some bytes before it rejected the text, so they are
        // cleared here.
        std::fill(std::begin(host.address), std::end(host.address), static_cast<unsigned char>(0));
        return host;
    }
    return std::nullopt;
}

bool HostResolves(const HostToCheck& host) {
    switch (host.kind) {
    case HostToCheck::Kind::ipv4:
        return platform::ResolvesToName(std::span<const unsigned char>(host.address, 4));
    case HostToCheck::Kind::ipv6:
        return platform::ResolvesToName(std::span<const unsigned char>(host.address, 16));
    case HostToCheck::Kind::hostName:
        break;
    }
    return platform::ResolvesToAddress(host.text);
}

bool IsOnePointToPointLinkUp() {
    // An unreadable list (nothing) and a count of two or more both differ from an optional holding
    // 1, so both give false.
    return platform::CountPointToPointLinksUp() == std::optional<std::size_t>(1);
}
