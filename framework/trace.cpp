/*
 * Formats trace and assertion messages, each prefixed with "file(line): ". Each line goes to
 * standard error in debug builds and to the installed sink.
 */
#include "framework/trace.h"

#include "framework/cstring.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace {
std::mutex sinkMutex;
TraceSink traceSink;

void Emit(const std::string& line) {
#ifndef NDEBUG
    std::fputs(line.c_str(), stderr);
#endif
    // The lock keeps AfxSetTraceSink from replacing the sink while it runs. The sink runs under
    // this lock, so it must not call AfxSetTraceSink or trace.
    const std::scoped_lock lock(sinkMutex);
    if (traceSink) {
        traceSink(line);
    }
}

std::string Location(const char* file, int line) {
    return std::string(file) + "(" + std::to_string(line) + "): ";
}
} // namespace

void AfxTrace(const char* file, int line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    Emit(Location(file, line) + text.str());
}

bool AfxAssertionHolds(bool condition, const char* expression, const char* file, int line) {
    if (!condition) {
        Emit(Location(file, line) + "assertion failed: " + expression + "\n");
    }
    return condition;
}

void AfxSetTraceSink(TraceSink sink) {
    const std::scoped_lock lock(sinkMutex);
    traceSink = std::move(sink);
}
