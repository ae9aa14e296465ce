// Running an independent program of the tests through the shell.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

// `text` as one shell word, whatever it holds.
std::string ShellQuoted(std::string_view text);

// What `command` printed on its standard output; throws std::runtime_error when it cannot be
// started or does not end with status 0.
std::string OutputOf(const std::string& command);

} // namespace testsupport
