// The reference host whose reverse lookup tells the indicator's state, fixed when the program is
// built (the CMake cache option QUORVEL_REFERENCE_HOST). Each executable that runs the status
// window compiles referencehost.cpp with its own address, so a test build can point the
// indicator at a test address without changing the shipped one.
#pragma once

// The reference host's IPv4 address in dotted-decimal text.
const char* ReferenceHostAddress();
