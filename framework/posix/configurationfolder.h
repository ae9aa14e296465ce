// The XDG base directory rule for the configuration folder, apart from the environment it reads.
#pragma once

#include <string>

// `xdgConfigHome` where it is an absolute path, else `home` + "/.config" where that is one;
// empty otherwise. Either may be null (the variable is unset).
std::string ConfigurationFolder(const char* xdgConfigHome, const char* home);
