// Sizes of the desktop's standard elements.
#pragma once

inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

// The size asked for, or 0 for an unknown index.
int GetSystemMetrics(int index);
