#include "time/strftime.h"

#include "framework/base/mbcs.h"
#include "framework/clock/localtime.h"
#include "time/decimal.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace hightime {
namespace {

constexpr std::array<std::string_view, 7> weekdayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> monthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// Every English abbreviation is the first three letters of the full name.
constexpr std::size_t abbreviationLength = 3;

// The caller's buffer, filled up to one byte short of its capacity so that the terminator always
// fits; whatever goes beyond is dropped, which leaves the longest prefix that fits and does not
// end inside a character.
class BoundedWriter {
public:
    BoundedWriter(char* buffer, std::size_t capacity) : m_buffer(buffer), m_limit(capacity - 1) {}

    void Append(std::string_view text) {
        if (m_full) {
            return;
        }
        const std::size_t room = m_limit - m_length;
        if (text.size() <= room) {
            std::copy_n(text.data(), text.size(), m_buffer + m_length);
            m_length += text.size();
            return;
        }
        // The first byte that does not fit goes where the terminator will: it tells whether the
        // cut falls inside a character, whose first bytes may come from an earlier piece.
        std::copy_n(text.data(), room + 1, m_buffer + m_length);
        m_length = CutWithoutSplitting({m_buffer, m_limit + 1}, m_limit).size();
        // Nothing after the cut may follow, or the text would no longer be a prefix.
        m_full = true;
    }

    // The value in decimal, zero-padded to `width` characters including a minus sign, as
    // printf's "%0*lld" does.
    void AppendNumber(long long value, int width) { Append(DecimalText(value, width).View()); }

    std::size_t Finish() {
        m_buffer[m_length] = '\0';
        return m_length;
    }

private:
    char* m_buffer;
    std::size_t m_limit;
    std::size_t m_length = 0;
    bool m_full = false;
};

// The name at `index`, or "?" for an index that has none: fields out of range must not read
// outside the table.
template <std::size_t count>
std::string_view NameAt(const std::array<std::string_view, count>& names, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < count
               ? names[static_cast<std::size_t>(index)]
               : "?";
}

std::string_view Abbreviation(std::string_view name) {
    return name.substr(0, abbreviationLength);
}

// The year is summed in 64 bits: tm_year may be anywhere in the int range.
long long YearOf(const std::tm& calendar) {
    return calendar.tm_year + 1900LL;
}

// The week number of %U and %W, given how many days the weekday lies after the week's first.
long long WeekOfYear(const std::tm& calendar, long long daysIntoWeek) {
    return (calendar.tm_yday + 7LL - daysIntoWeek) / 7;
}

void Expand(BoundedWriter& out, std::string_view format, const std::tm& calendar);

// "dddd, MMMM dd, yyyy".
void AppendLongDate(BoundedWriter& out, const std::tm& calendar) {
    out.Append(NameAt(weekdayNames, calendar.tm_wday));
    out.Append(", ");
    out.Append(NameAt(monthNames, calendar.tm_mon));
    out.Append(" ");
    out.AppendNumber(calendar.tm_mday, 2);
    out.Append(", ");
    out.AppendNumber(YearOf(calendar), 4);
}

// Writes one conversion; `alternate` is the `#` flag.
void Convert(BoundedWriter& out, char conversion, bool alternate, const std::tm& calendar) {
    // Numbers keep their usual width unless the flag drops the leading zeros.
    const auto number = [&](long long value, int width) {
        out.AppendNumber(value, alternate ? 1 : width);
    };
    switch (conversion) {
    case 'a':
        out.Append(Abbreviation(NameAt(weekdayNames, calendar.tm_wday)));
        break;
    case 'A':
        out.Append(NameAt(weekdayNames, calendar.tm_wday));
        break;
    case 'b':
        out.Append(Abbreviation(NameAt(monthNames, calendar.tm_mon)));
        break;
    case 'B':
        out.Append(NameAt(monthNames, calendar.tm_mon));
        break;
    case 'c':
        if (alternate) {
            AppendLongDate(out, calendar);
            Expand(out, " %H:%M:%S", calendar);
        } else {
            Expand(out, "%m/%d/%y %H:%M:%S", calendar);
        }
        break;
    case 'd':
        number(calendar.tm_mday, 2);
        break;
    case 'H':
        number(calendar.tm_hour, 2);
        break;
    case 'I': {
        const long long hour = (calendar.tm_hour % 12 + 12) % 12;
        number(hour == 0 ? 12 : hour, 2);
        break;
    }
    case 'j':
        number(calendar.tm_yday + 1LL, 3);
        break;
    case 'm':
        number(calendar.tm_mon + 1LL, 2);
        break;
    case 'M':
        number(calendar.tm_min, 2);
        break;
    case 'p':
        out.Append(calendar.tm_hour >= 12 ? "PM" : "AM");
        break;
    case 'S':
        number(calendar.tm_sec, 2);
        break;
    case 'U':
        number(WeekOfYear(calendar, calendar.tm_wday), 2);
        break;
    case 'w':
        number(calendar.tm_wday, 1);
        break;
    case 'W':
        number(WeekOfYear(calendar, (calendar.tm_wday + 6LL) % 7), 2);
        break;
    case 'x':
        if (alternate) {
            AppendLongDate(out, calendar);
        } else {
            Expand(out, "%m/%d/%y", calendar);
        }
        break;
    case 'X':
        Expand(out, "%H:%M:%S", calendar);
        break;
    case 'y':
        number((YearOf(calendar) % 100 + 100) % 100, 2);
        break;
    case 'Y':
        number(YearOf(calendar), 1);
        break;
    case 'z':
    case 'Z':
        out.Append(StandardTimeZoneName());
        break;
    case '%':
        out.Append("%");
        break;
    default: // an unknown conversion writes nothing
        break;
    }
}

void Expand(BoundedWriter& out, std::string_view format, const std::tm& calendar) {
    std::size_t position = 0;
    while (position < format.size()) {
        const std::size_t percent = std::min(format.find('%', position), format.size());
        out.Append(format.substr(position, percent - position));
        position = percent + 1;
        const bool alternate = position < format.size() && format[position] == '#';
        if (alternate) {
            ++position;
        }
        if (position < format.size()) {
            Convert(out, format[position], alternate, calendar);
            // A letter of several bytes is no conversion either: none of its bytes is text.
            ++position;
            while (position < format.size() && IsContinuationByte(format[position])) {
                ++position;
            }
        }
    }
}

} // namespace

std::size_t FormatCalendar(char* buffer, std::size_t capacity, std::string_view format,
                           const std::tm& calendar) {
    if (capacity == 0) {
        return 0;
    }
    BoundedWriter out(buffer, capacity);
    Expand(out, format, calendar);
    return out.Finish();
}

} // namespace hightime
