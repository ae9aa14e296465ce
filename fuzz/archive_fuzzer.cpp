// libFuzzer target: the 12-byte archive record of both time types. A record reads into a value
// and writes back as the same 12 bytes; a short record fails with the archive's end-of-file
// error; and whatever status and count a record holds, every reading of the value (fields,
// conversions, arithmetic, formatting, dump) stays defined.
#include "framework/base/archive.h"
#include "framework/base/dumpcontext.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/hightimerecord.h"
#include "time/hightime.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

template <typename Value> void CheckRecord(const std::string& bytes) {
    std::stringstream input(bytes);
    CArchive loading(input, CArchive::load);
    Value value;
    try {
        loading >> value;
    } catch (const CArchiveException& error) {
        Require(bytes.size() < highTimeRecordSize && error.m_cause == CArchiveException::endOfFile);
        return;
    }
    Require(bytes.size() >= highTimeRecordSize);
    std::stringstream output;
    CArchive storing(output, CArchive::store);
    storing << value;
    Require(output.str() == bytes.substr(0, highTimeRecordSize));
}

// The readings are combined so that none is optimised away; XOR, as a sum could overflow.
void ReadEverything(const CHighTime& time) {
    volatile std::int32_t sink = time.GetYear() ^ time.GetMonth() ^ time.GetDay() ^ time.GetHour() ^
                                 time.GetMinute() ^ time.GetSecond() ^ time.GetMillisecond() ^
                                 time.GetMicrosecond() ^ time.GetNanosecond() ^
                                 time.GetDayOfWeek() ^ time.GetDayOfYear();
    (void)sink;
    SYSTEMTIME systemTime{};
    time.GetAsSystemTime(systemTime);
    std::chrono::system_clock::time_point point;
    time.GetAsTimePoint(point);
}

void ReadEverything(const CHighTimeSpan& span) {
    volatile std::int64_t sink =
        span.GetTotalDays() ^ span.GetTotalHours() ^ span.GetTotalMinutes() ^
        span.GetTotalSeconds() ^ span.GetTotalMilliseconds() ^ span.GetTotalMicroseconds() ^
        span.GetTotalNanoseconds() ^ span.GetDays() ^ span.GetHours() ^ span.GetMinutes() ^
        span.GetSeconds() ^ span.GetMilliseconds() ^ span.GetMicroseconds() ^ span.GetNanoseconds();
    (void)sink;
}

template <typename Value> void FormatAndDump(const Value& value) {
    std::array<char, 64> buffer{};
    value.Format(buffer.data(), static_cast<int>(buffer.size()), "%Y-%m-%d %H:%M:%S.%s%u%n %j");
    value.Format("%#c %D %#x");
    std::ostringstream text;
    CDumpContext dump(text);
    dump << value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckRecord<CHighTime>(bytes);
    CheckRecord<CHighTimeSpan>(bytes);
    if (size < 24) {
        return 0;
    }
    // Two records: a date-time and a span from the first, a span from the second.
    const CHighTime time = ValueFromRecord<CHighTime>(data, 12);
    const CHighTimeSpan span = ValueFromRecord<CHighTimeSpan>(data, 12);
    const CHighTimeSpan other = ValueFromRecord<CHighTimeSpan>(data + 12, 12);
    ReadEverything(time);
    ReadEverything(span);
    ReadEverything(time + other);
    ReadEverything(time - other);
    ReadEverything(time - ValueFromRecord<CHighTime>(data + 12, 12));
    ReadEverything(span + other);
    ReadEverything(span - other);
    CHighTimeSpan sum = span;
    sum += other;
    ReadEverything(sum);
    FormatAndDump(time);
    FormatAndDump(span);
    return 0;
}
