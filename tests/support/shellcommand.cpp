/*
 * Builds shell commands and runs them: ShellQuoted wraps any text in single quotes so that the
 * shell takes it as one word, and OutputOf runs a command through popen, gathers its standard
 * output and turns a failed start or a nonzero status into std::runtime_error.
 */
#include "tests/support/shellcommand.h"

#include <cstdio>
#include <stdexcept>

namespace testsupport {

std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char ch : text) {
        if (ch == '\'') {
            // Inside single quotes only the quote itself is special, so each one closes the quoted
            // run, adds an escaped quote and opens a new run: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += ch;
        }
    }
    quoted += '\'';
    return quoted;
}

std::string OutputOf(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run " + command);
    }
    std::string output;
    char chunk[4096];
    while (const std::size_t count = fread(chunk, 1, sizeof chunk, pipe)) {
        output.append(chunk, count);
    }
    // pclose returns the command's wait status, so any nonzero exit, or an end by a signal, counts
    // as a failure.
    if (pclose(pipe) != 0) {
        throw std::runtime_error("failed: " + command);
    }
    return output;
}

} // namespace testsupport
