// Our own strftime: expands a template with the fields of a struct tm, using the English names
// and layouts of the C locale. The time types use it instead of the C library's strftime, whose
// `#` flag, extra conversions and unknown letters mean other things on Linux than the layout
// the time types were designed for.
//
// Conversions (a `#` flag may follow the percent sign):
//   %a %A  weekday, abbreviated / full         %b %B  month, abbreviated / full
//   %d     day of the month, 01-31             %H     hour, 00-23
//   %I     hour, 01-12                         %j     day of the year, 001-366
//   %m     month, 01-12                        %M     minute, 00-59
//   %p     "AM" before noon, "PM" from noon    %S     second, 00-60
//   %U     week of the year, Sunday first      %W     week of the year, Monday first
//          (both (tm_yday + 7 - days since the week's first day) / 7, two digits)
//   %w     weekday, 0 = Sunday                 %y     year within the century, 00-99
//   %Y     year (tm_year + 1900), no padding, with a minus sign when negative
//   %c     "12/08/03 20:28:38" (%m/%d/%y %H:%M:%S)
//   %x     "12/08/03" (%m/%d/%y)               %X     "20:28:38" (%H:%M:%S)
//   %z %Z  the local standard time-zone name, as the C library names it after reading TZ afresh
//          (the time types never carry daylight saving time), nothing when it is unknown
//   %%     a percent sign
//
// The `#` flag:
// - on the numeric conversions %d %H %I %j %m %M %S %U %w %W %y %Y it drops leading zeros (a
//   value of 0 still prints "0");
// - %#x is the long date "Monday, December 08, 2003" (layout "dddd, MMMM dd, yyyy": the day in
//   two digits, the year in at least four), %#c the long date and the time,
//   "Monday, December 08, 2003 20:28:38";
// - on every other conversion it is ignored.
//
// Any other letter after % or %# (a character of however many bytes), and a % or %# that ends
// the template, write nothing.
//
// Fields outside their usual range are printed as the numbers they are (a negative day as "-3",
// %y of a negative year as its last two digits, 00-99); a weekday or month without a name
// writes "?".
#pragma once

#include <cstddef>
#include <ctime>
#include <string_view>

namespace hightime {

// Writes the expansion of `format` for `calendar` into `buffer`, which holds `capacity` bytes
// including the terminator. Text that does not fit is cut: the buffer receives the longest
// prefix of the full expansion that fits and does not end inside a character, always terminated
// (nothing is written when `capacity` is 0). Returns the number of characters written, without the
// terminator. Never allocates.
std::size_t FormatCalendar(char* buffer, std::size_t capacity, std::string_view format,
                           const std::tm& calendar);

} // namespace hightime
