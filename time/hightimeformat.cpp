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
#include "framework/base/cstring.h"
#include "framework/base/mbcs.h"
#include "time/calendar.h"
#include "time/decimal.h"
#include "time/hightime.h"
#include "time/strftime.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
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

// One of the template's own codes: the letter after the percent sign and the '#' flag, and how
// its number is printed.
struct OwnCode {
    char letter;
    bool alternate;   // with the '#' flag
    bool threeDigits; // zero-padded to three digits, or no padding at all

    std::size_t Length() const { return alternate ? 3 : 2; }
};

// The own codes in the order they are replaced, each followed by its form with the flag.
constexpr std::array<OwnCode, 8> ownCodes{{
    {'D', false, false}, // whole days, of a span only
    {'D', true, false},
    {'s', false, true}, // millisecond
    {'s', true, false},
    {'u', false, true}, // microsecond within the millisecond
    {'u', true, false},
    {'n', false, true}, // nanosecond within the microsecond
    {'n', true, false},
}};
constexpr std::size_t noCode = ownCodes.size();

// The index in ownCodes of the code with `letter` and the flag, or noCode.
constexpr std::size_t CodeIndex(char letter, bool alternate) {
    for (std::size_t code = alternate ? 1 : 0; code < ownCodes.size(); code += 2) {
        if (ownCodes[code].letter == letter) {
            return code;
        }
    }
    return noCode;
}

// What a value contributes to a template: the numbers of its own codes, and the calendar fields
// for the remaining conversions.
class TemplateFields {
public:
    explicit TemplateFields(const std::tm& calendar) : m_calendar(calendar) {}

    // Both forms of the code with `letter` stand for `value`.
    void SetNumber(char letter, std::int32_t value) {
        m_numbers[CodeIndex(letter, false)] = value;
        m_numbers[CodeIndex(letter, true)] = value;
    }
    void SetSubSecondNumbers(const HighTimeParts& parts) {
        SetNumber('s', parts.millisecond);
        SetNumber('u', parts.microsecond);
        SetNumber('n', parts.nanosecond);
    }

    // The number of code `code`, or nothing where the value has no such code.
    const std::optional<std::int32_t>& Number(std::size_t code) const { return m_numbers[code]; }
    const std::tm& Calendar() const { return m_calendar; }

private:
    std::tm m_calendar;
    std::array<std::optional<std::int32_t>, ownCodes.size()> m_numbers{};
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
    fields.SetSubSecondNumbers(parts);
    return fields;
}

// `wholeDays` is the whole days of the span's magnitude.
TemplateFields SpanFields(std::int64_t ticks, std::int32_t wholeDays) {
    const HighTimeParts parts = BreakDownMagnitude(ticks);
    TemplateFields fields(CalendarOf(parts, 1601));
    fields.SetNumber('D', wholeDays);
    fields.SetSubSecondNumbers(parts);
    return fields;
}

// The index in ownCodes of the code that begins at `at`, a percent sign, or noCode.
std::size_t CodeAt(std::string_view text, std::size_t at) {
    const bool alternate = at + 1 < text.size() && text[at + 1] == '#';
    const std::size_t letterAt = at + 1 + (alternate ? 1 : 0);
    return letterAt < text.size() ? CodeIndex(text[letterAt], alternate) : noCode;
}

// A template with its own codes replaced by their numbers, each code everywhere it occurs or
// nowhere: deciding code by code in order, a code whose replacement would make the text longer
// than `maxLength` is left in place. Every code begins with a percent sign and holds none after
// it, and the numbers are digits alone, so occurrences never overlap and no replacement makes or
// breaks another: one scan finds them all, as replacing code by code would, and the order
// decides only what fits.
class ReplacedTemplate {
public:
    ReplacedTemplate(std::string_view text, const TemplateFields& fields, std::size_t maxLength)
        : m_text(text), m_fields(fields), m_length(text.size()) {
        std::array<std::size_t, ownCodes.size()> occurrences{};
        ForEachCode([&](std::size_t, std::size_t code) { ++occurrences[code]; });
        for (std::size_t code = 0; code < ownCodes.size(); ++code) {
            if (occurrences[code] == 0) {
                continue;
            }
            const DecimalText number(*fields.Number(code), ownCodes[code].threeDigits ? 3 : 1);
            // The occurrences lie within the text, so the subtraction cannot wrap.
            const std::size_t length = m_length + occurrences[code] * number.View().size() -
                                       occurrences[code] * ownCodes[code].Length();
            if (length <= maxLength) {
                m_numbers[code] = number;
                m_length = length;
            }
        }
    }

    std::size_t Length() const { return m_length; }

    // Writes the Length() characters of the text, without a terminator.
    void WriteTo(char* out) const {
        std::size_t copied = 0;
        ForEachCode([&](std::size_t at, std::size_t code) {
            if (!m_numbers[code]) {
                return;
            }
            out = std::copy(m_text.data() + copied, m_text.data() + at, out);
            const std::string_view digits = m_numbers[code]->View();
            out = std::copy(digits.begin(), digits.end(), out);
            copied = at + ownCodes[code].Length();
        });
        std::copy(m_text.data() + copied, m_text.data() + m_text.size(), out);
    }

private:
    // Calls `visit(at, code)` for every occurrence of one of the value's own codes, left to
    // right.
    template <typename Visit> void ForEachCode(Visit visit) const {
        for (std::size_t at = m_text.find('%'); at != std::string_view::npos;
             at = m_text.find('%', at + 1)) {
            const std::size_t code = CodeAt(m_text, at);
            if (code != noCode && m_fields.Number(code)) {
                visit(at, code);
            }
        }
    }

    std::string_view m_text;
    const TemplateFields& m_fields;
    std::size_t m_length;
    // The number of each code that is replaced.
    std::array<std::optional<DecimalText>, ownCodes.size()> m_numbers{};
};

// Scratch text of a length known beforehand: on the stack when short, as nearly every template
// is, so that formatting allocates nothing.
class ScratchText {
public:
    explicit ScratchText(std::size_t length) {
        if (length > m_short.size()) {
            m_long.resize(length);
        }
    }
    ScratchText(const ScratchText&) = delete;
    ScratchText& operator=(const ScratchText&) = delete;

    char* data() { return m_long.empty() ? m_short.data() : m_long.data(); }

private:
    std::array<char, 256> m_short;
    std::string m_long;
};

// Expands `format` for `fields` into `buffer` of `capacity` bytes: the own codes first, then the
// remaining conversions. `maxLength` bounds the text once the own codes are replaced.
void ExpandTemplate(char* buffer, std::size_t capacity, std::string_view format,
                    const TemplateFields& fields, std::size_t maxLength) {
    const ReplacedTemplate replaced(format, fields, maxLength);
    ScratchText text(replaced.Length());
    replaced.WriteTo(text.data());
    FormatCalendar(buffer, capacity, {text.data(), replaced.Length()}, fields.Calendar());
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
    ExpandTemplate(buffer, capacity, CutWithoutSplitting(format, capacity - 1), fieldsOf(),
                   capacity - 1);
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
    std::array<char, stringCapacity> expanded{};
    ExpandTemplate(expanded.data(), expanded.size(), format, fieldsOf(), std::string::npos);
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
