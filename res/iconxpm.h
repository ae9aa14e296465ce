// The application icon, made by makepictures as an XPM file (which is C text) and read in place.
#pragma once

// clang-format off
#include "res/quorvel.xpm"
// clang-format on

inline const char* const* const quorvelIconXpm = quorvel_xpm;
