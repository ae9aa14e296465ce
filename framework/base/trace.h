// Diagnostics: TRACE writes "file(line): text" lines; ASSERT checks a precondition, reports a
// failed one with its file and line, and yields false so the caller can return without effect:
//     if (!ASSERT(window != nullptr)) return;
// Lines go to standard error in debug builds, and in any build when the environment variable
// QUORVEL_TRACE is set (to anything but "0"); and always to the sink, if one is installed.
#pragma once

#include <functional>
#include <string_view>

// The text is formatted by the C library's vsnprintf; mingw-w64 gives C++ programs its own,
// standard one, which knows %zu and %lld where Windows' older run-time does not.
#ifdef __MINGW32__
#define QUORVEL_PRINTF_STYLE gnu_printf
#else
#define QUORVEL_PRINTF_STYLE printf
#endif
void AfxTrace(const char* file, int line, const char* format, ...)
    __attribute__((format(QUORVEL_PRINTF_STYLE, 3, 4)));
bool AfxAssertionHolds(bool condition, const char* expression, const char* file, int line);

// Receives every complete diagnostic line, from whichever thread wrote it, except the lines the
// sink traces itself while it runs. Pass an empty function to remove the sink.
using TraceSink = std::function<void(std::string_view line)>;
void AfxSetTraceSink(TraceSink sink);

#define TRACE(...) AfxTrace(__FILE__, __LINE__, __VA_ARGS__)
#define ASSERT(expression)                                                                         \
    AfxAssertionHolds(static_cast<bool>(expression), #expression, __FILE__, __LINE__)
