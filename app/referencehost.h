// The reference host whose reverse lookup tells the indicator's state, fixed when the program is
// built (the CMake cache option QUORVEL_REFERENCE_HOST), and how often it is asked. Each
// executable that runs the status window compiles referencehost.cpp with its own address (and,
// for a test build, its own period), so a test build can point the indicator at a test address
// and probe quickly without changing the shipped one.
#pragma once

// The reference host's IPv4 address in dotted-decimal text.
const char* ReferenceHostAddress();

// Milliseconds between two probes: 10,000, unless a test build sets QUORVEL_PROBE_INTERVAL_MS.
unsigned ProbeIntervalMilliseconds();
