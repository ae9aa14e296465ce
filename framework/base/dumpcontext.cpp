/*
 * Writes text and decimal numbers to the dump's stream; a null text is written as "(null)" rather
 * than passed to the stream.
 */
#include "framework/base/dumpcontext.h"

#include <ostream>

CDumpContext& CDumpContext::operator<<(const char* text) {
    m_stream << (text != nullptr ? text : "(null)");
    return *this;
}

CDumpContext& CDumpContext::operator<<(LONG value) {
    m_stream << value;
    return *this;
}

CDumpContext& CDumpContext::operator<<(DWORD value) {
    m_stream << value;
    return *this;
}
