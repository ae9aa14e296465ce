#include "app/indicatorstate.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Records what the indicator asks of its picture; files in `missing` fail to load.
class RecordingPicture final : public IndicatorPicture {
public:
    std::vector<std::string> m_calls;
    std::set<std::string> m_missing;

    BOOL Load(LPCTSTR fileName) override {
        m_calls.push_back(std::string("Load ") + fileName);
        return m_missing.contains(fileName) ? FALSE : TRUE;
    }
    BOOL Draw() override {
        m_calls.push_back("Draw");
        return TRUE;
    }
    std::vector<std::string> Take() { return std::exchange(m_calls, {}); }
};

CHighTimeSpan Span(int milliseconds) {
    CHighTimeSpan span;
    span.SetSpan(0, 0, 0, 0, milliseconds, 0, 0);
    return span;
}

// Moments in whole milliseconds after the start of the timers.
CHighTime At(int milliseconds) {
    return CHighTime(2026, 12, 12, 10, 0, 0) + Span(milliseconds);
}

// An indicator as the window opens it: the waiting picture requested, timers started at 0.
struct Started {
    RecordingPicture picture;
    IndicatorState state;
    Started() {
        state.ShowWaitingPicture(picture, At(0));
        state.StartTimers(At(0));
    }
};

TEST(IndicatorState, StartsWaitingWithNoResult) {
    Started s;
    EXPECT_EQ(s.picture.Take(), (std::vector<std::string>{"Load initial.gif", "Draw"}));
    EXPECT_EQ(s.state.Face(), IndicatorFace::waiting);
    EXPECT_EQ(s.state.TotalSpan().GetTotalMilliseconds(), 0);
    // Ticks before the first result change nothing, however many: no picture is due, and none
    // of them counts as locked.
    for (int tick = 1; tick <= 50; ++tick) {
        EXPECT_FALSE(s.state.Tick(s.picture, At(tick * 200)));
    }
    EXPECT_TRUE(s.picture.Take().empty());
    EXPECT_EQ(s.state.Face(), IndicatorFace::waiting);
    EXPECT_EQ(s.state.TotalSpan().GetTotalMilliseconds(), 0);
}

// The state table, step by step: each step is a probe result or a tick at a moment, with the
// calls the picture must see, the face after it and the running total. A result shows only
// through the tick after it, so every result is followed by a tick.
struct Step {
    enum Kind { result, tick } kind;
    bool reachable; // for a result
    int at;         // for a tick, in ms after the start of the timers
    std::vector<std::string> calls;
    IndicatorFace face;
    int totalMilliseconds;
};

void Play(const std::vector<Step>& steps, Started& s) {
    s.picture.Take();
    int number = 0;
    for (const Step& step : steps) {
        ++number;
        if (step.kind == Step::result) {
            s.state.ApplyProbeResult(step.reachable);
        } else {
            s.state.Tick(s.picture, At(step.at));
        }
        EXPECT_EQ(s.picture.Take(), step.calls) << "step " << number;
        EXPECT_EQ(s.state.Face(), step.face) << "step " << number;
        EXPECT_EQ(s.state.TotalSpan().GetTotalMilliseconds(), step.totalMilliseconds)
            << "step " << number;
    }
}

const std::vector<std::string> none;
const std::vector<std::string> loadsLocked{"Load lockanim.gif", "Draw"};
const std::vector<std::string> loadsUnlocked{"Load unlocked.gif", "Draw"};
constexpr auto waiting = IndicatorFace::waiting;
constexpr auto locked = IndicatorFace::locked;
constexpr auto unlocked = IndicatorFace::unlocked;

TEST(IndicatorState, FollowsTheProbeResults) {
    Started s;
    Play(
        {
            // The first result: the next tick shows the locked picture and counts from the
            // start of the timers.
            {Step::tick, false, 9'800, none, waiting, 0},
            {Step::result, true, 0, none, waiting, 0},
            {Step::tick, false, 10'000, loadsLocked, locked, 10'000},
            {Step::tick, false, 10'200, none, locked, 10'200},
            {Step::tick, false, 10'400, none, locked, 10'400},
            // The same result again: the picture starts anew, the total goes on.
            {Step::result, true, 0, none, locked, 10'400},
            {Step::tick, false, 20'000, loadsLocked, locked, 20'000},
            // The host stops resolving: unlocked ticks add nothing.
            {Step::result, false, 0, none, locked, 20'000},
            {Step::tick, false, 30'000, loadsUnlocked, unlocked, 20'000},
            {Step::tick, false, 30'200, none, unlocked, 20'000},
            {Step::result, false, 0, none, unlocked, 20'000},
            {Step::tick, false, 40'000, loadsUnlocked, unlocked, 20'000},
            // It resolves again: the first locked tick adds the whole unlocked period, so the
            // total is the time from the start of the timers to the latest locked tick.
            {Step::result, true, 0, none, unlocked, 20'000},
            {Step::tick, false, 50'000, loadsLocked, locked, 50'000},
            {Step::tick, false, 50'200, none, locked, 50'200},
        },
        s);
}

TEST(IndicatorState, AFirstResultOfNoShowsTheUnlockedPicture) {
    Started s;
    Play(
        {
            {Step::result, false, 0, none, waiting, 0},
            {Step::tick, false, 10'100, loadsUnlocked, unlocked, 0},
            {Step::tick, false, 10'300, none, unlocked, 0},
            {Step::result, true, 0, none, unlocked, 0},
            {Step::tick, false, 20'100, loadsLocked, locked, 20'100},
        },
        s);
}

TEST(IndicatorState, APictureThatFailsToLoadIsNotTriedBeforeTheNextResult) {
    Started s;
    s.picture.m_missing = {"lockanim.gif"};
    Play(
        {
            {Step::result, true, 0, none, waiting, 0},
            // Not drawn; the face and the total still follow the result.
            {Step::tick, false, 10'000, {"Load lockanim.gif"}, locked, 10'000},
            {Step::tick, false, 10'200, none, locked, 10'200},
            {Step::result, true, 0, none, locked, 10'200},
            {Step::tick, false, 20'000, {"Load lockanim.gif"}, locked, 20'000},
        },
        s);
}

TEST(IndicatorState, TheWaitingPictureIsDrawnOnlyWhenItLoads) {
    RecordingPicture picture;
    picture.m_missing = {"initial.gif"};
    IndicatorState state;
    state.ShowWaitingPicture(picture, At(0));
    EXPECT_EQ(picture.Take(), (std::vector<std::string>{"Load initial.gif"}));
    EXPECT_EQ(state.Face(), waiting);
}

TEST(IndicatorState, ATickReportsOnlyAChangeOfFace) {
    Started s;
    s.state.ApplyProbeResult(true);
    EXPECT_TRUE(s.state.Tick(s.picture, At(10'000)));
    EXPECT_FALSE(s.state.Tick(s.picture, At(10'200)));
    s.state.ApplyProbeResult(true);
    EXPECT_FALSE(s.state.Tick(s.picture, At(20'000))) << "the same face shown anew";
    s.state.ApplyProbeResult(false);
    EXPECT_TRUE(s.state.Tick(s.picture, At(30'000)));
}

TEST(IndicatorState, TheFaceCountsFromItsChangeNotFromItsReload) {
    Started s;
    EXPECT_EQ(s.state.FaceShownFor(At(9'000)).GetTotalMilliseconds(), 9'000);
    s.state.ApplyProbeResult(true);
    s.state.Tick(s.picture, At(10'000));
    s.state.ApplyProbeResult(true);
    s.state.Tick(s.picture, At(20'000));
    EXPECT_EQ(s.state.FaceShownFor(At(25'000)).GetTotalMilliseconds(), 15'000);
    s.state.ApplyProbeResult(false);
    s.state.Tick(s.picture, At(30'000));
    EXPECT_EQ(s.state.FaceShownFor(At(30'500)).GetTotalMilliseconds(), 500);
}

TEST(IndicatorWords, NameEachFaceAndItsPicture) {
    const struct {
        IndicatorFace face;
        const char* file;
        const char* words;
    } cases[] = {
        {waiting, "initial.gif", "Checking whether the reference host 2001:db8::1 resolves"},
        {locked, "lockanim.gif", "The reference host 2001:db8::1 resolves"},
        {unlocked, "unlocked.gif", "The reference host 2001:db8::1 does not resolve"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(PictureFileOf(c.face), c.file);
        EXPECT_EQ(WordsOf(c.face, "2001:db8::1"), c.words);
    }
}

TEST(IndicatorWords, TheDescriptionSaysHowLongTheFaceHasShown) {
    const auto span = [](int days, int hours, int minutes, int seconds, int milliseconds) {
        CHighTimeSpan value;
        value.SetSpan(days, hours, minutes, seconds, milliseconds, 0, 0);
        return value;
    };
    const struct {
        IndicatorFace face;
        CHighTimeSpan shownFor;
        const char* text;
    } cases[] = {
        {waiting, span(0, 0, 0, 0, 0),
         "Checking whether the reference host example.org resolves, for 00:00:00"},
        {locked, span(0, 0, 1, 5, 999), "The reference host example.org resolves, for 00:01:05"},
        {unlocked, span(0, 23, 59, 59, 0),
         "The reference host example.org does not resolve, for 23:59:59"},
        {locked, span(2, 3, 4, 5, 0), "The reference host example.org resolves, for 2 d 03:04:05"},
        {locked, span(400, 0, 0, 1, 0),
         "The reference host example.org resolves, for 400 d 00:00:01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DescriptionOf(c.face, "example.org", c.shownFor), c.text);
    }
}

} // namespace
