// How a fuzz target reports a broken property: it ends the run, and libFuzzer keeps the input
// as a crash report.
#pragma once

#include <cstdlib>

inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}
