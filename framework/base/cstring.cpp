#include "framework/base/cstring.h"

#include "framework/resources/resources.h"

#include <cstdio>

BOOL CString::LoadString(UINT id) {
    const char* text = AfxFindString(id);
    m_str = text != nullptr ? text : "";
    return text != nullptr ? TRUE : FALSE;
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
    va_list measure;
    // The length is measured on a copy, since vsnprintf consumes its va_list and args is needed
    // again below.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) {
        m_str.clear();
    } else {
        m_str.resize(static_cast<std::size_t>(length));
        // The size plus one lets vsnprintf write its terminator into the byte std::string keeps
        // after the text.
        std::vsnprintf(m_str.data(), m_str.size() + 1, format, args);
    }
}
