#include "app/referencehost.h"

#ifndef QUORVEL_REFERENCE_HOST
#error "QUORVEL_REFERENCE_HOST must name the reference host's IPv4 address"
#endif

const char* ReferenceHostAddress() {
    return QUORVEL_REFERENCE_HOST;
}
