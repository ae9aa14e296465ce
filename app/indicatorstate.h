// The indicator's state machine, apart from the window that runs it: which picture shows, the
// latest probe result, and the running total of the time the reference host resolved.
//
// The window's two timers drive it: timer 2 (every 10 s) starts a probe, whose result the GUI
// thread hands to ApplyProbeResult when it is in; each result arms timer 1, whose one tick 200 ms
// later calls Tick, which brings the picture in line with that result.
#pragma once

#include "framework/base/cstring.h"
#include "time/hightime.h"

// What the indicator needs of its picture control (CPictureEx): load a picture file by name,
// then show it and start its animation.
class IndicatorPicture {
public:
    virtual BOOL Load(LPCTSTR fileName) = 0;
    // Called only after a successful Load; its result is not looked at.
    virtual BOOL Draw() = 0;

protected:
    ~IndicatorPicture() = default;
};

// A picture control with Load and Draw of its own, seen as an IndicatorPicture.
template <class Control> class IndicatorPictureOf final : public IndicatorPicture {
public:
    explicit IndicatorPictureOf(Control& control) : m_control(control) {}
    BOOL Load(LPCTSTR fileName) override { return m_control.Load(fileName); }
    BOOL Draw() override { return m_control.Draw(); }

private:
    Control& m_control;
};

// The indicator's three states, each with a face of its own: a picture, and words for it.
enum class IndicatorFace {
    waiting,  // "initial.gif": no probe result yet
    locked,   // "lockanim.gif": the reference host resolves
    unlocked, // "unlocked.gif": it does not
};

inline constexpr const char* waitingPictureFile = "initial.gif";
inline constexpr const char* lockedPictureFile = "lockanim.gif";
inline constexpr const char* unlockedPictureFile = "unlocked.gif";

// The picture file of a face, looked up in the current folder.
const char* PictureFileOf(IndicatorFace face);
// The face in words, naming the host checked, for people who cannot see the picture:
// "The reference host 8.8.8.8 resolves".
CString WordsOf(IndicatorFace face, const char* host);
// The words and how long the face has shown, as the window's tooltip gives them:
// "The reference host 8.8.8.8 resolves, for 00:01:05" (days, when there are any, as
// "2 d 03:04:05").
CString DescriptionOf(IndicatorFace face, const char* host, const CHighTimeSpan& shownFor);

class IndicatorState {
public:
    // The window opens: the waiting picture, drawn when it loads.
    void ShowWaitingPicture(IndicatorPicture& picture, const CHighTime& now);
    // The timers start: the latest locked tick is `now`, and no probe result is in.
    void StartTimers(const CHighTime& now);
    // Timer 1: loads the picture of the latest result once per result; in the locked state
    // adds the time since the previous locked tick to the running total. Returns whether the
    // face changed.
    bool Tick(IndicatorPicture& picture, const CHighTime& now);
    // Timer 2's result: the next tick shows the matching picture anew.
    void ApplyProbeResult(bool reachable);

    // The running total of locked time: from the start of the timers to the latest locked tick.
    // It is part of the window's state though nothing shows it; this is how tests see it.
    const CHighTimeSpan& TotalSpan() const { return m_spanTotal; }
    IndicatorFace Face() const { return m_face; }
    // Since the face last changed.
    CHighTimeSpan FaceShownFor(const CHighTime& now) const { return now - m_faceSince; }

private:
    void Show(IndicatorPicture& picture, IndicatorFace face, const CHighTime& now);
    static void Load(IndicatorPicture& picture, IndicatorFace face);

    CHighTime m_timeLast;
    bool m_bReachable = false;
    // True when the picture of m_bReachable was requested since the latest probe.
    bool m_bPictureShown = true;
    CHighTimeSpan m_spanTotal;
    IndicatorFace m_face = IndicatorFace::waiting;
    CHighTime m_faceSince;
};
