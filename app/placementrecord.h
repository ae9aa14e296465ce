// The text form of a window placement in the settings file: six unsigned decimal numbers,
// "flags,showCmd,left,top,right,bottom", of which reading takes the first four.
#pragma once

#include "framework/base/cstring.h"
#include "framework/windowing/placement.h"

#include <string_view>
#include <vector>

// How much of a stored record is read.
inline constexpr std::size_t placementRecordReadLimit = 199;

// The flags and show command stored for the state the platform reported: a normal window
// stores `defaultShowCommand`, a maximised one restores maximised, a minimised one starts
// minimised without activation and keeps whether it restores to maximised.
struct StoredShowState {
    UINT flags;
    UINT showCmd;
};
StoredShowState StoredShowStateOf(UINT reportedFlags, UINT reportedShowCmd,
                                  UINT defaultShowCommand);

// "%u,%u,%u,%u,%u,%u" of the flags, show command and normal rectangle; negative coordinates
// appear as their 32-bit two's complement.
CString FormatPlacementRecord(UINT flags, UINT showCmd, const RECT& normal);

// The tokens of `text` between commas, carriage returns and line feeds; empty fields give no
// token. At most `maxTokens`.
std::vector<std::string_view> SplitPlacementRecord(std::string_view text, std::size_t maxTokens);

// A token as a number: leading white space, an optional sign, then decimal digits up to the
// first other character, accumulated modulo 2^32 and read as signed; 0 without digits.
LONG ParsePlacementNumber(std::string_view token);

// The placement a stored record asks for: flags, show command and top-left corner from the
// first four tokens of its first 199 bytes (missing ones 0), the size from `currentSize`, and
// the maximised position `maxPosition`.
WINDOWPLACEMENT ParsePlacementRecord(std::string_view record, SIZE currentSize, POINT maxPosition);
