// The template language of CHighTime::Format and CHighTimeSpan::Format.
//
// A template is first searched for the time types' own codes, which are replaced by numbers:
//   %D %#D  whole days of a span's magnitude, unpadded (spans only)
//   %s %#s  millisecond, three digits / unpadded
//   %u %#u  microsecond within the millisecond, three digits / unpadded
//   %n %#n  nanosecond within the microsecond (0, 100, ... 900), three digits / unpadded
// Each code is replaced everywhere it occurs, in the order of that list, by plain substring
// search: "%%s" is not protected and becomes "%" followed by the milliseconds. What remains goes
// to FormatCalendar (strftime.h) with the calendar fields of the value. A span shows its
// magnitude as the moment that far after 1601-01-01 00:00:00, its year counted from 1601: "%H"
// is the hour within the last day, and whole days appear only through "%D".
//
// The buffer form cuts the template to the buffer before anything else, and replaces a code
// only when the whole text still fits the buffer afterwards; a code left in place writes
// nothing. The CString forms give at most 127 bytes. No cut ever falls inside a character.
#include "framework/cstring.h"
#include "framework/mbcs.h"
#include "time/calendar.h"
#include "time/hightime.h"
#include "time/strftime.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

using namespace hightime;

namespace {

// The buffer form's text for an invalid value, date-time and span alike.
constexpr std::string_view invalidText = "Invalid datetime";
// String resources holding the CString forms' text for an invalid value.
constexpr UINT invalidMomentResource = 61593;
constexpr UINT invalidSpanResource = 61594;
// The CString forms' capacity, terminator included.
constexpr std::size_t stringCapacity = 128;

// One of the template's own codes and the number it stands for.
struct OwnCode {
    std::string_view code;
    bool threeDigits; // zero-padded to three digits, or no padding at all
    std::int32_t value;
};

// What a value contributes to a template: its own codes, in the order they are replaced, and the
// calendar fields for the remaining conversions.
class TemplateFields {
public:
    explicit TemplateFields(const std::tm& calendar) : m_calendar(calendar) {}

    void AddCode(std::string_view code, bool threeDigits, std::int32_t value) {
        m_codes[m_codeCount++] = {code, threeDigits, value};
    }
    void AddSubSecondCodes(const HighTimeParts& parts) {
        AddCode("%s", true, parts.millisecond);
        AddCode("%#s", false, parts.millisecond);
        AddCode("%u", true, parts.microsecond);
        AddCode("%#u", false, parts.microsecond);
        AddCode("%n", true, parts.nanosecond);
        AddCode("%#n", false, parts.nanosecond);
    }

    std::span<const OwnCode> Codes() const { return {m_codes.data(), m_codeCount}; }
    const std::tm& Calendar() const { return m_calendar; }

private:
    std::tm m_calendar;
    std::array<OwnCode, 8> m_codes{};
    std::size_t m_codeCount = 0;
};

std::tm CalendarOf(const HighTimeParts& parts, std::int32_t firstYear) {
    std::tm calendar{};
    calendar.tm_year = parts.year - firstYear;
    calendar.tm_mon = parts.month - 1;
    calendar.tm_mday = parts.day;
    calendar.tm_hour = parts.hour;
    calendar.tm_min = parts.minute;
    calendar.tm_sec = parts.second;
    calendar.tm_wday = parts.dayOfWeek - 1;
    calendar.tm_yday = parts.dayOfYear - 1;
    calendar.tm_isdst = 0;
    return calendar;
}

TemplateFields MomentFields(std::int64_t ticks) {
    const HighTimeParts parts = BreakDownMoment(ticks);
    TemplateFields fields(CalendarOf(parts, 1900));
    fields.AddSubSecondCodes(parts);
    return fields;
}

// `wholeDays` is the whole days of the span's magnitude.
TemplateFields SpanFields(std::int64_t ticks, std::int32_t wholeDays) {
    const HighTimeParts parts = BreakDownMagnitude(ticks);
    TemplateFields fields(CalendarOf(parts, 1601));
    fields.AddCode("%D", false, wholeDays);
    fields.AddCode("%#D", false, wholeDays);
    fields.AddSubSecondCodes(parts);
    return fields;
}

std::size_t CountOccurrences(std::string_view text, std::string_view code) {
    std::size_t count = 0;
    for (std::size_t at = text.find(code); at != std::string_view::npos;
         at = text.find(code, at + code.size())) {
        ++count;
    }
    return count;
}

// Replaces every occurrence of each own code by its number, code by code in order. A code whose
// replacement would make the text longer than `maxLength` is left in place everywhere.
void ReplaceOwnCodes(std::string& text, std::span<const OwnCode> codes, std::size_t maxLength) {
    for (const OwnCode& code : codes) {
        const std::size_t occurrences = CountOccurrences(text, code.code);
        if (occurrences == 0) {
            continue;
        }
        // Printed into a fixed array: no value of 32 bits needs more than 11 characters.
        std::array<char, 16> number{};
        const int length = std::snprintf(number.data(), number.size(),
                                         code.threeDigits ? "%03d" : "%d", code.value);
        const std::string_view digits(number.data(), static_cast<std::size_t>(length));
        // The occurrences lie within the text, so the subtraction cannot wrap.
        const std::size_t finalLength =
            text.size() + occurrences * digits.size() - occurrences * code.code.size();
        if (finalLength > maxLength) {
            continue;
        }
        // The digits hold no percent sign, so the search may resume right after them.
        for (std::size_t at = text.find(code.code); at != std::string::npos;
             at = text.find(code.code, at + digits.size())) {
            text.replace(at, code.code.size(), digits);
        }
    }
}

// The buffer form for a value whose calendar fields `fieldsOf` computes.
template <typename FieldsOf>
LPTSTR FormatIntoBuffer(LPTSTR buffer, int bufferLength, LPCTSTR format, HighTimeStatus status,
                        FieldsOf fieldsOf) {
    if (buffer == nullptr || format == nullptr || bufferLength <= 0 ||
        status == HighTimeStatus::null) {
        return nullptr;
    }
    const auto capacity = static_cast<std::size_t>(bufferLength);
    // An unknown status, as an archive may hold, is no more usable than an invalid one.
    if (status != HighTimeStatus::valid) {
        const std::size_t length = std::min(invalidText.size(), capacity - 1);
        std::copy_n(invalidText.data(), length, buffer);
        buffer[length] = '\0';
        return buffer;
    }
    const TemplateFields fields = fieldsOf();
    std::string text(CutWithoutSplitting(format, capacity - 1));
    ReplaceOwnCodes(text, fields.Codes(), capacity - 1);
    FormatCalendar(buffer, capacity, text.c_str(), fields.Calendar());
    return buffer;
}

// The CString form for a value whose calendar fields `fieldsOf` computes; `format` is not null.
template <typename FieldsOf>
CString FormatIntoString(LPCTSTR format, HighTimeStatus status, UINT invalidResource,
                         FieldsOf fieldsOf) {
    CString result;
    if (status == HighTimeStatus::null) {
        return result;
    }
    // An unknown status, as an archive may hold, is no more usable than an invalid one.
    if (status != HighTimeStatus::valid) {
        result.LoadString(invalidResource);
        return result;
    }
    const TemplateFields fields = fieldsOf();
    std::string text(format);
    ReplaceOwnCodes(text, fields.Codes(), std::string::npos);
    std::array<char, stringCapacity> expanded{};
    FormatCalendar(expanded.data(), expanded.size(), text.c_str(), fields.Calendar());
    result = expanded.data();
    return result;
}

// The template of string resource `formatId`; empty when there is no such resource.
CString TemplateResource(UINT formatId) {
    CString format;
    format.LoadString(formatId);
    return format;
}

} // namespace

LPTSTR CHighTime::Format(LPTSTR buffer, int bufferLength, LPCTSTR format) const {
    return FormatIntoBuffer(buffer, bufferLength, format, m_status,
                            [this] { return MomentFields(m_time); });
}

CString CHighTime::Format(LPCTSTR format) const {
    // A missing template is an empty one: an invalid value still gives its resource text.
    return FormatIntoString(format != nullptr ? format : "", m_status, invalidMomentResource,
                            [this] { return MomentFields(m_time); });
}

CString CHighTime::Format(UINT formatId) const {
    return Format(TemplateResource(formatId));
}

LPTSTR CHighTimeSpan::Format(LPTSTR buffer, int bufferLength, LPCTSTR format) const {
    return FormatIntoBuffer(buffer, bufferLength, format, m_status,
                            [this] { return SpanFields(m_span, std::abs(GetDays())); });
}

CString CHighTimeSpan::Format(LPCTSTR format) const {
    // Unlike a date-time, a span without a template gives nothing, even when invalid.
    if (format == nullptr) {
        return CString();
    }
    return FormatIntoString(format, m_status, invalidSpanResource,
                            [this] { return SpanFields(m_span, std::abs(GetDays())); });
}

CString CHighTimeSpan::Format(UINT formatId) const {
    return Format(TemplateResource(formatId));
}
