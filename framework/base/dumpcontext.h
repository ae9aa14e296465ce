// CDumpContext: the framework's diagnostic dump, writing text to a stream.
#pragma once

#include "framework/base/wintypes.h"

#include <iosfwd>

class CDumpContext {
public:
    // The context writes to `stream`; it does not own it.
    explicit CDumpContext(std::ostream& stream) : m_stream(stream) {}
    CDumpContext(const CDumpContext&) = delete;
    CDumpContext& operator=(const CDumpContext&) = delete;

    CDumpContext& operator<<(const char* text);
    CDumpContext& operator<<(LONG value);  // signed decimal
    CDumpContext& operator<<(DWORD value); // unsigned decimal

private:
    std::ostream& m_stream;
};
