// The settings file: its name, sections, keys and defaults.
#pragma once

namespace settings {

// Always this name, beside the executable or in the user's settings folder (see settingspath.h).
inline constexpr const char* fileName = "Quorvel.ini";

inline constexpr const char* optionsSection = "Options";
inline constexpr const char* secondsKey = "Seconds";
inline constexpr int defaultSeconds = 600;
// The reference host in place of the one built in; read and written back only when present.
inline constexpr const char* hostKey = "Host";

inline constexpr const char* windowSection = "Window";
inline constexpr const char* positionKey = "position";
// Normal state, top-left corner at (400, 400).
inline constexpr const char* defaultPlacementRecord = "0,1,400,400,400,400";

} // namespace settings
