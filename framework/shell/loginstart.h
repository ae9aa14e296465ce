// The programs the desktop starts when its user logs in, each kept under a name of its own:
// on Linux an XDG autostart entry, the desktop entry file NAME.desktop in the "autostart" folder
// of the user's configuration folder ($XDG_CONFIG_HOME); on Windows the value NAME of
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run, a command line. What is
// kept is read again at every call: the desktop's own session settings change it too.
#pragma once

#include <optional>
#include <string>

// What an entry is on this desktop.
enum class LoginStartForm { desktopEntry, commandLine };
LoginStartForm DesktopLoginStartForm();

// The entry kept under `name` (a file name without a folder), or nothing.
std::optional<std::string> ReadLoginStart(const char* name);
// Keeps `entry`, of the desktop's form, under `name` in place of what was there.
bool WriteLoginStart(const char* name, const std::string& entry);
// Removes the entry under `name`: true when none is left.
bool RemoveLoginStart(const char* name);
