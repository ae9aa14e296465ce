// The 12-byte archive record of both time types and their diagnostic dump text.
#include "framework/base/archive.h"
#include "framework/base/dumpcontext.h"
#include "tests/time/hightimetesting.h"
#include "time/hightime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>

using namespace hightimetesting;

namespace {

// A large positive count, used as one of the round-trip values.
constexpr std::int64_t countOf1970 = 116'444'736'000'000'000;
// Not one of the named statuses. The tests expect it to be stored, read back and dumped as 7,
// unchanged.
constexpr auto unknownStatus = static_cast<HighTimeStatus>(7);

std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Returns the bytes that a storing archive wrote to a fresh stream for a single value.
template <typename Value> std::string Stored(const Value& value) {
    std::stringstream stream;
    CArchive archive(stream, CArchive::store);
    archive << value;
    return stream.str();
}

// Takes and returns the value by copy, so a test can build a variant with a given status inline.
template <typename Value> Value WithStatus(Value value, HighTimeStatus status) {
    value.SetStatus(status);
    return value;
}

CHighTimeSpan MinusThreeAndAHalfSeconds() {
    CHighTimeSpan span;
    // Both the seconds and the milliseconds are negative, so the span runs backwards by three and
    // a half seconds.
    span.SetSpan(0, 0, 0, -3, -500, 0, 0);
    return span;
}

TEST(ArchiveRecord, OfTheUnixEpoch) {
    EXPECT_EQ(Stored(CHighTime(1970, 1, 1, 0, 0, 0)),
              Bytes({0x00, 0x00, 0x00, 0x00, 0xDE, 0xB1, 0x9D, 0x01, 0x00, 0x80, 0x3E, 0xD5}));
}

TEST(ArchiveRecord, OfMinusThreeAndAHalfSeconds) {
    EXPECT_EQ(Stored(MinusThreeAndAHalfSeconds()),
              Bytes({0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x40, 0xF1, 0xE9, 0xFD}));
}

TEST(ArchiveRecord, OfDefaultValuesIsTwelveZeroBytes) {
    // A default value has status 0 and count 0, so both fields write as zeros.
    EXPECT_EQ(Stored(CHighTime()), std::string(12, '\0'));
    EXPECT_EQ(Stored(CHighTimeSpan()), std::string(12, '\0'));
}

TEST(ArchiveRecord, PutsTheStatusFirstAndTheHighHalfBeforeTheLowHalf) {
    // For the count 0x0102030405060708, the high half 0x01020304 comes out as 04 03 02 01 before
    // the low half. This shows that each 32-bit half is written least significant byte first.
    const std::string expected =
        Bytes({0x02, 0x00, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01, 0x08, 0x07, 0x06, 0x05});
    EXPECT_EQ(Stored(WithStatus(MomentAt(0x0102'0304'0506'0708), HighTimeStatus::null)), expected);
    EXPECT_EQ(Stored(WithStatus(SpanOfTicks(0x0102'0304'0506'0708), HighTimeStatus::null)),
              expected);
}

// Every status, known or not, and counts that test the split into halves; written one after
// another and read back in order.
template <typename Value, typename MakeValue> void ExpectRoundTrips(MakeValue make) {
    const HighTimeStatus statuses[] = {HighTimeStatus::valid, HighTimeStatus::invalid,
                                       HighTimeStatus::null, unknownStatus};
    // These counts probe the split into halves. 0xFFFFFFFF fills the low half alone, and
    // 0x100000000 is the smallest count with a nonzero high half. -0x100000000 has a zero low half
    // and an all-ones high half. The int64 limits are the extremes.
    const std::int64_t counts[] = {0,
                                   countOf1970,
                                   -35'000'000,
                                   0xFFFF'FFFF,
                                   0x1'0000'0000,
                                   -0x1'0000'0000,
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
    std::stringstream stream;
    {
        // The storing archive lives in its own block, so it is gone before the stream is measured
        // and reopened for loading.
        CArchive archive(stream, CArchive::store);
        for (const HighTimeStatus status : statuses) {
            for (const std::int64_t count : counts) {
                archive << WithStatus(make(count), status);
            }
        }
    }
    // 4 statuses times 8 counts times 12 bytes gives 384 bytes, with nothing between the records.
    EXPECT_EQ(stream.str().size(), 12 * std::size(statuses) * std::size(counts));

    CArchive archive(stream, CArchive::load);
    for (const HighTimeStatus status : statuses) {
        for (const std::int64_t count : counts) {
            // Each value starts at 12,345, so any field the load failed to overwrite shows up as a
            // mismatch.
            Value read = make(12'345);
            archive >> read;
            EXPECT_EQ(read.GetStatus(), status) << count;
            EXPECT_EQ(TicksOf(read), count);
        }
    }
}

TEST(ArchiveRecord, DateTimesOfEveryStatusRoundTrip) {
    ExpectRoundTrips<CHighTime>(MomentAt);
}

TEST(ArchiveRecord, SpansOfEveryStatusRoundTrip) {
    ExpectRoundTrips<CHighTimeSpan>(SpanOfTicks);
}

// A record cut short fails with the archive's own error, and the value keeps what it had.
TEST(ArchiveRecord, ReadingPastTheEndThrowsAndLeavesTheValueAlone) {
    const std::string record = Stored(CHighTime(1970, 1, 1, 0, 0, 0));
    // The cuts fall before the status, after the status, after the high half, and one byte short
    // of a full record.
    for (const std::size_t length : {0, 4, 8, 11}) {
        SCOPED_TRACE(length);
        std::stringstream timeStream(record.substr(0, length));
        CArchive timeArchive(timeStream, CArchive::load);
        CHighTime time = WithStatus(MomentAt(42), HighTimeStatus::null);
        try {
            timeArchive >> time;
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& error) {
            EXPECT_EQ(error.m_cause, CArchiveException::endOfFile);
        }
        // The value keeps its old status and count, so a short record never assigns part of its
        // fields.
        EXPECT_EQ(time.GetStatus(), HighTimeStatus::null);
        EXPECT_EQ(TicksOf(time), 42);

        std::stringstream spanStream(record.substr(0, length));
        CArchive spanArchive(spanStream, CArchive::load);
        CHighTimeSpan span = SpanOfTicks(-42);
        EXPECT_THROW(spanArchive >> span, CArchiveException);
        EXPECT_EQ(span.GetStatus(), HighTimeStatus::valid);
        EXPECT_EQ(TicksOf(span), -42);
    }
}

TEST(ArchiveRecord, WritingIntoALoadingArchiveThrowsAndWritesNothing) {
    std::stringstream stream;
    CArchive archive(stream, CArchive::load);
    try {
        archive << CHighTime(1970, 1, 1, 0, 0, 0);
        ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.m_cause, CArchiveException::readOnly);
    }
    EXPECT_THROW(archive << CHighTimeSpan(), CArchiveException);
    // An empty stream shows that the failed store left no partial record behind.
    EXPECT_TRUE(stream.str().empty());
}

TEST(ArchiveRecord, ReadingFromAStoringArchiveThrowsAndLeavesTheValueAlone) {
    // The stream holds a full record, so the failure can come only from the archive's store mode,
    // not from missing data.
    std::stringstream stream(std::string(12, '\0'));
    CArchive archive(stream, CArchive::store);
    CHighTime time = MomentAt(42);
    try {
        archive >> time;
        ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.m_cause, CArchiveException::writeOnly);
    }
    EXPECT_EQ(TicksOf(time), 42);
}

// Returns the text that a dump context writes for one value.
template <typename Value> std::string Dumped(const Value& value) {
    std::ostringstream stream;
    CDumpContext dump(stream);
    dump << value;
    return stream.str();
}

TEST(Dump, OfTheDefaultDateTime) {
    EXPECT_EQ(Dumped(CHighTime()), "\nCHighTime Object:\n\tm_status = 0\n\tdate = 0.0");
}

TEST(Dump, OfTheUnixEpochShowsTheHalvesOfTheCount) {
    // The date field prints the count's two halves joined by a dot, not a fractional day.
    EXPECT_EQ(Dumped(CHighTime(1970, 1, 1, 0, 0, 0)),
              "\nCHighTime Object:\n\tm_status = 0\n\tdate = 27111902.3577643008");
}

TEST(Dump, OfANegativeSpanShowsASignedHighAndAnUnsignedLowHalf) {
    // For a negative span, the high half prints with its sign and the low half prints as unsigned.
    EXPECT_EQ(Dumped(MinusThreeAndAHalfSeconds()),
              "\nCHighTimeSpan Object:\n\tm_status = 0\n\tdateSpan = -1.4259967296");
}

TEST(Dump, ShowsTheStatusAndTheCountWhateverTheStatus) {
    // Month 13 gives an invalid value, which dumps as status 1 with a zero count.
    EXPECT_EQ(Dumped(CHighTime(2003, 13, 1, 0, 0, 0)),
              "\nCHighTime Object:\n\tm_status = 1\n\tdate = 0.0");
    // A changed status alters only the m_status line; the count prints the same.
    EXPECT_EQ(Dumped(WithStatus(CHighTime(1970, 1, 1, 0, 0, 0), HighTimeStatus::null)),
              "\nCHighTime Object:\n\tm_status = 2\n\tdate = 27111902.3577643008");
    EXPECT_EQ(Dumped(WithStatus(MinusThreeAndAHalfSeconds(), unknownStatus)),
              "\nCHighTimeSpan Object:\n\tm_status = 7\n\tdateSpan = -1.4259967296");
}

} // namespace
