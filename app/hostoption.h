// The "Host" option: a reference host the user names in place of the one built in.
#pragma once

#include "framework/probe/probe.h"

#include <optional>
#include <string>

// The host to check: the option's `value` (nothing when the key is absent) where it names one
// (an address or a host name, as ParseHostToCheck reads them), else `builtIn`. A value that
// names none is told in one line on standard error, as `program`.
HostToCheck ChooseReferenceHost(const std::optional<std::string>& value, const char* builtIn,
                                const char* program);
