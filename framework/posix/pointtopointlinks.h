// Counting point-to-point links in an interface list, apart from the system call that reads it.
#pragma once

#include <cstddef>
#include <span>

// One entry of the system's interface list: one per interface and address family.
struct InterfaceEntry {
    const char* name; // may be null
    unsigned flags;   // IFF_* flags of <net/if.h>
};

// How many distinct interfaces in `interfaces` are point-to-point links that are up and running.
std::size_t CountPointToPointLinksUp(std::span<const InterfaceEntry> interfaces);
