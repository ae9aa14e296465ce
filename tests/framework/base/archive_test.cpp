// The serialisation archive's byte layout and errors, and the file-time breakdown, checked
// against std::chrono's calendar.
#include "framework/base/archive.h"
#include "framework/clock/systemtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace {

// Builds the string from iterators, so zero bytes are kept as data instead of ending the string.
std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Each call stores into a fresh empty stream, so the result is exactly the bytes of that one
// value.
template <typename Number> std::string Stored(Number value) {
    std::stringstream stream;
    CArchive archive(stream, CArchive::store);
    archive << value;
    return stream.str();
}

template <typename Number> Number Loaded(const std::string& bytes) {
    std::stringstream stream(bytes);
    CArchive archive(stream, CArchive::load);
    // Starts at zero so a failed read shows up as 0 and not as garbage.
    Number value{};
    archive >> value;
    return value;
}

struct LayoutCase {
    // A 64-bit field holds the whole range of both a LONG and a DWORD, e.g. INT_MIN and
    // 0xFFFF'FFFF.
    std::int64_t value; // stored as a LONG when isSigned, else as a DWORD
    bool isSigned;
    std::string bytes;
};

// Lowest byte first. For example, 0x1234'5678 is stored as 78 56 34 12, and INT_MIN as 00 00 00
// 80.
TEST(Archive, StoresLittleEndianWhateverTheMachine) {
    const LayoutCase cases[] = {
        {0, true, Bytes({0x00, 0x00, 0x00, 0x00})},
        {1, true, Bytes({0x01, 0x00, 0x00, 0x00})},
        {-1, true, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {0x1234'5678, true, Bytes({0x78, 0x56, 0x34, 0x12})},
        {INT_MIN, true, Bytes({0x00, 0x00, 0x00, 0x80})},
        {INT_MAX, true, Bytes({0xFF, 0xFF, 0xFF, 0x7F})},
        {0xDEAD'BEEF, false, Bytes({0xEF, 0xBE, 0xAD, 0xDE})},
        {0x8000'0000, false, Bytes({0x00, 0x00, 0x00, 0x80})},
        {0xFFFF'FFFF, false, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
    };
    // Each case is checked both ways: storing gives the bytes, and loading them gives the value
    // back.
    for (const LayoutCase& c : cases) {
        if (c.isSigned) {
            EXPECT_EQ(Stored(static_cast<LONG>(c.value)), c.bytes) << c.value;
            EXPECT_EQ(Loaded<LONG>(c.bytes), c.value) << c.value;
        } else {
            EXPECT_EQ(Stored(static_cast<DWORD>(c.value)), c.bytes) << c.value;
            EXPECT_EQ(Loaded<DWORD>(c.bytes), c.value) << c.value;
        }
    }
}

// The bytes carry no sign. The type read into decides: FF FF FF FF is -1 as LONG and 0xFFFF'FFFF
// as DWORD.
TEST(Archive, ReadsTheSameBytesAsSignedOrUnsigned) {
    EXPECT_EQ(Loaded<LONG>(Bytes({0xFF, 0xFF, 0xFF, 0xFF})), -1);
    EXPECT_EQ(Loaded<DWORD>(Bytes({0xFF, 0xFF, 0xFF, 0xFF})), 0xFFFF'FFFFu);
    EXPECT_EQ(Loaded<LONG>(Bytes({0x00, 0x00, 0x00, 0x80})), INT_MIN);
    EXPECT_EQ(Loaded<DWORD>(Bytes({0x00, 0x00, 0x00, 0x80})), 0x8000'0000u);
}

TEST(Archive, WritesAndReadsFromTheStreamsCurrentPosition) {
    std::stringstream stream;
    stream << "head";
    {
        // The storing archive goes out of scope before the same stream is read back.
        CArchive archive(stream, CArchive::store);
        archive << LONG{-2} << DWORD{3} << LONG{4};
    }
    EXPECT_EQ(stream.str().substr(0, 4), "head");
    // 4 bytes of "head" plus three 4-byte values make 16.
    ASSERT_EQ(stream.str().size(), 16u);

    // Reading starts after "head", which shows loading also begins at the stream's position and
    // not at its start.
    stream.seekg(4);
    CArchive archive(stream, CArchive::load);
    LONG first = 0;
    DWORD second = 0;
    LONG third = 0;
    archive >> first >> second >> third;
    EXPECT_EQ(first, -2);
    EXPECT_EQ(second, 3u);
    EXPECT_EQ(third, 4);
}

// Runs `operation` and returns the cause of the archive exception it throws.
template <typename Operation> std::optional<CArchiveException::Cause> CauseOf(Operation operation) {
    try {
        operation();
    } catch (const CArchiveException& error) {
        return error.m_cause;
    }
    return std::nullopt;
}

TEST(Archive, StoringIntoALoadingArchiveFailsAndWritesNothing) {
    std::stringstream stream;
    CArchive archive(stream, CArchive::load);
    EXPECT_EQ(CauseOf([&] { archive << LONG{1}; }), CArchiveException::readOnly);
    EXPECT_EQ(CauseOf([&] { archive << DWORD{1}; }), CArchiveException::readOnly);
    // Neither the LONG nor the DWORD attempt may leave bytes behind before throwing.
    EXPECT_TRUE(stream.str().empty());
}

TEST(Archive, LoadingFromAStoringArchiveFailsAndLeavesTheTarget) {
    // Four valid bytes are present, so only the archive's mode can make the load fail.
    std::stringstream stream(Bytes({0x01, 0x00, 0x00, 0x00}));
    CArchive archive(stream, CArchive::store);
    LONG value = 42;
    EXPECT_EQ(CauseOf([&] { archive >> value; }), CArchiveException::writeOnly);
    EXPECT_EQ(value, 42);
}

TEST(Archive, LoadingPastTheEndFailsAndLeavesTheTarget) {
    // Both an empty stream and three bytes fall short of the four a DWORD needs, and the target
    // must keep 42.
    for (const std::string& bytes : {std::string(), Bytes({0x01, 0x02, 0x03})}) {
        std::stringstream stream(bytes);
        CArchive archive(stream, CArchive::load);
        DWORD value = 42;
        EXPECT_EQ(CauseOf([&] { archive >> value; }), CArchiveException::endOfFile);
        EXPECT_EQ(value, 42u);
    }
}

TEST(Archive, AStreamWithoutABufferFailsAsGeneric) {
    // A stream built on a null buffer starts with badbit set, which must map to the generic cause
    // in both directions.
    std::iostream broken(nullptr);
    CArchive storing(broken, CArchive::store);
    EXPECT_EQ(CauseOf([&] { storing << LONG{1}; }), CArchiveException::generic);
    CArchive loading(broken, CArchive::load);
    LONG value = 42;
    EXPECT_EQ(CauseOf([&] { loading >> value; }), CArchiveException::generic);
    EXPECT_EQ(value, 42);
}

// What std::chrono says the file time's fields are.
SYSTEMTIME ChronoSystemTime(std::uint64_t fileTime) {
    using namespace std::chrono;
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // FILETIME counts 100 ns ticks, the Ticks ratio above, from the start of 1601.
    constexpr sys_days origin{year{1601} / January / 1};
    const Ticks sinceOrigin{static_cast<std::int64_t>(fileTime)};
    // Whole days go to the date, the rest to the time of day. For example, tick 0 gives day 0,
    // which is 1601-1-1 at 0:0:0.
    const auto day = floor<days>(sinceOrigin);
    const year_month_day date{origin + day};
    const hh_mm_ss time{sinceOrigin - day};
    // c_encoding numbers Sunday 0. Tick 0 falls on a Monday, the "wday 1" of the first known case.
    return SYSTEMTIME{static_cast<WORD>(static_cast<int>(date.year())),
                      static_cast<WORD>(static_cast<unsigned>(date.month())),
                      static_cast<WORD>(weekday{origin + day}.c_encoding()),
                      static_cast<WORD>(static_cast<unsigned>(date.day())),
                      static_cast<WORD>(time.hours().count()),
                      static_cast<WORD>(time.minutes().count()),
                      static_cast<WORD>(time.seconds().count()),
                      static_cast<WORD>(duration_cast<milliseconds>(time.subseconds()).count())};
}

std::string Text(const SYSTEMTIME& t) {
    std::ostringstream out;
    out << t.wYear << '-' << t.wMonth << '-' << t.wDay << " wday " << t.wDayOfWeek << ' ' << t.wHour
        << ':' << t.wMinute << ':' << t.wSecond << '.' << t.wMilliseconds;
    return out.str();
}

std::optional<SYSTEMTIME> Converted(std::uint64_t fileTime) {
    // The low 32 bits go to the first DWORD of FILETIME, the high 32 bits to the second.
    const FILETIME source{static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)};
    SYSTEMTIME result{};
    if (!FileTimeToSystemTime(&source, &result)) {
        return std::nullopt;
    }
    return result;
}

TEST(FileTimeToSystemTime, KnownFileTimes) {
    struct Case {
        std::uint64_t fileTime;
        const char* text;
    };
    const Case cases[] = {
        {0, "1601-1-1 wday 1 0:0:0.0"},
        {116'444'736'000'000'000, "1970-1-1 wday 4 0:0:0.0"},
        {127'153'889'181'234'568, "2003-12-8 wday 1 20:28:38.123"},
        {0x7FFF'FFFF'FFFF'FFFF, "30828-9-14 wday 4 2:48:5.477"},
    };
    for (const Case& c : cases) {
        const auto converted = Converted(c.fileTime);
        ASSERT_TRUE(converted) << c.fileTime;
        EXPECT_EQ(Text(*converted), c.text);
    }
}

TEST(FileTimeToSystemTime, AgreesWithChronoOnRandomFileTimes) {
    // A fixed seed makes any failing file time repeat on every run. The failing value is printed.
    std::mt19937_64 random{1601};
    std::uniform_int_distribution<std::uint64_t> fileTimes{0, 0x7FFF'FFFF'FFFF'FFFF};
    for (int i = 0; i < 100'000; ++i) {
        const std::uint64_t fileTime = fileTimes(random);
        const auto converted = Converted(fileTime);
        ASSERT_TRUE(converted) << fileTime;
        ASSERT_EQ(Text(*converted), Text(ChronoSystemTime(fileTime))) << fileTime;
    }
}

TEST(FileTimeToSystemTime, RefusesACountWithItsTopBitSetAndLeavesTheRecord) {
    // Both the smallest and the largest value with the top bit set are refused.
    for (const std::uint64_t fileTime : {0x8000'0000'0000'0000, 0xFFFF'FFFF'FFFF'FFFF}) {
        const FILETIME source{static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)};
        // The initialiser follows SYSTEMTIME's field order: year, month, day of week, day and so
        // on. Text prints 1-2-4 with wday 3.
        SYSTEMTIME untouched{1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_EQ(FileTimeToSystemTime(&source, &untouched), FALSE);
        EXPECT_EQ(Text(untouched), "1-2-4 wday 3 5:6:7.8");
    }
}

TEST(FileTimeToSystemTime, RefusesMissingArguments) {
    const FILETIME source{0, 0};
    SYSTEMTIME result{};
    // Each missing pointer alone must be refused.
    EXPECT_EQ(FileTimeToSystemTime(nullptr, &result), FALSE);
    EXPECT_EQ(FileTimeToSystemTime(&source, nullptr), FALSE);
}

} // namespace
