/*
 * Returns build-time values; compiling without a reference address stops the build with an error.
 */
#include "app/referencehost.h"

#ifndef QUORVEL_REFERENCE_HOST
#error "QUORVEL_REFERENCE_HOST must name the reference host's IPv4 address"
#endif

const char* ReferenceHostAddress() {
    return QUORVEL_REFERENCE_HOST;
}

unsigned ProbeIntervalMilliseconds() {
#ifdef QUORVEL_PROBE_INTERVAL_MS
    return QUORVEL_PROBE_INTERVAL_MS;
#else
    return 10'000;
#endif
}
