// CString: the framework's narrow text type, a small value type over std::string that hands
// out its text as a terminated C string.
#pragma once

#include "framework/base/wintypes.h"

#include <cstdarg>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_str(text != nullptr ? text : "") {}
    CString(std::string_view text) : m_str(text) {}
    CString(std::string text) : m_str(std::move(text)) {}

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }

    const char* GetString() const { return m_str.c_str(); }
    operator const char*() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    CString& operator=(const char* text) {
        m_str = text != nullptr ? text : "";
        return *this;
    }
    CString& operator+=(std::string_view text) {
        m_str += text;
        return *this;
    }
    friend CString operator+(CString left, std::string_view right) { return left += right; }
    friend bool operator==(const CString& left, const CString& right) = default;
    friend bool operator==(const CString& left, const char* right) {
        return left.m_str == (right != nullptr ? right : "");
    }

    // Replaces the text by the string resource `id`; returns FALSE, leaving the text empty,
    // when the application's string table has no such entry.
    BOOL LoadString(UINT id);

    // printf-style formatting into this string.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

private:
    std::string m_str;
};
