// The 12-byte archive record of both time types (status, then the high and the low half of the
// count, each 32-bit little-endian) and their diagnostic dump text.
#include "framework/base/archive.h"
#include "framework/base/dumpcontext.h"
#include "time/hightime.h"

namespace {

LONG HighHalf(std::int64_t count) {
    return static_cast<LONG>(count >> 32);
}
DWORD LowHalf(std::int64_t count) {
    return static_cast<DWORD>(count & 0xFFFFFFFF);
}

void Store(CArchive& archive, HighTimeStatus status, std::int64_t count) {
    archive << static_cast<LONG>(status) << HighHalf(count) << LowHalf(count);
}

// The value changes only once the whole record has been read.
void Load(CArchive& archive, HighTimeStatus& status, std::int64_t& count) {
    LONG statusField = 0;
    LONG high = 0;
    DWORD low = 0;
    archive >> statusField >> high >> low;
    status = static_cast<HighTimeStatus>(statusField);
    count =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<DWORD>(high)) << 32 | low);
}

void Dump(CDumpContext& dump, const char* heading, const char* countLabel, HighTimeStatus status,
          std::int64_t count) {
    dump << heading;
    dump << "\n\tm_status = " << static_cast<LONG>(status);
    dump << countLabel << HighHalf(count);
    dump << "." << LowHalf(count);
}

} // namespace

CArchive& operator<<(CArchive& archive, CHighTime time) {
    Store(archive, time.m_status, time.m_time);
    return archive;
}

CArchive& operator>>(CArchive& archive, CHighTime& time) {
    Load(archive, time.m_status, time.m_time);
    return archive;
}

CDumpContext& operator<<(CDumpContext& dump, CHighTime time) {
    Dump(dump, "\nCHighTime Object:", "\n\tdate = ", time.m_status, time.m_time);
    return dump;
}

CArchive& operator<<(CArchive& archive, CHighTimeSpan span) {
    Store(archive, span.m_status, span.m_span);
    return archive;
}

CArchive& operator>>(CArchive& archive, CHighTimeSpan& span) {
    Load(archive, span.m_status, span.m_span);
    return archive;
}

CDumpContext& operator<<(CDumpContext& dump, CHighTimeSpan span) {
    Dump(dump, "\nCHighTimeSpan Object:", "\n\tdateSpan = ", span.m_status, span.m_span);
    return dump;
}
