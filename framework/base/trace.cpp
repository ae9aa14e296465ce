#include "framework/base/trace.h"

#include "framework/base/cstring.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

namespace {
std::mutex sinkMutex;
TraceSink traceSink;
// Set while this thread runs the sink. A line the sink traces itself does not go back to the
// sink, which would wait on sinkMutex for itself (or call itself without end).
thread_local bool insideSink = false;

// A user asks with QUORVEL_TRACE=1 to see why the program shows what it shows, in any build.
// Read at every line, so that a test can turn it on and off.
bool TracesToStandardError() {
#ifndef NDEBUG
    return true;
#else
    const char* setting = std::getenv("QUORVEL_TRACE");
    return setting != nullptr && *setting != '\0' && std::string_view(setting) != "0";
#endif
}

class InsideSink {
public:
    InsideSink() { insideSink = true; }
    InsideSink(const InsideSink&) = delete;
    InsideSink& operator=(const InsideSink&) = delete;
    ~InsideSink() { insideSink = false; }
};

void Emit(const std::string& line) {
    if (TracesToStandardError()) {
        // A line at a time, whatever buffering the C run-time gave standard error: a trace is
        // read while the program runs, and a process that is killed flushes nothing.
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
    }
    if (insideSink) {
        return;
    }
    const std::scoped_lock lock(sinkMutex);
    if (traceSink) {
        const InsideSink inside;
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
