/*
 * Gives each face its picture file and words, and keeps the indicator's face, latest probe result
 * and locked time. A result only sets m_bReachable and clears m_bPictureShown; the next Tick shows
 * the matching face once, and Show restarts m_faceSince only on a real change, so FaceShownFor
 * keeps counting across results that agree.
 */
#include "app/indicatorstate.h"

#include "framework/base/trace.h"

#include <string>

// The waiting face, and any value outside the three, fall through to the waiting picture, so a
// file name is always returned.
const char* PictureFileOf(IndicatorFace face) {
    switch (face) {
    case IndicatorFace::locked:
        return lockedPictureFile;
    case IndicatorFace::unlocked:
        return unlockedPictureFile;
    case IndicatorFace::waiting:
        break;
    }
    return waitingPictureFile;
}

CString WordsOf(IndicatorFace face, const char* host) {
    const std::string named = std::string("reference host ") + host;
    switch (face) {
    case IndicatorFace::locked:
        return CString("The " + named + " resolves");
    case IndicatorFace::unlocked:
        return CString("The " + named + " does not resolve");
    case IndicatorFace::waiting:
        break;
    }
    return CString("Checking whether the " + named + " resolves");
}

CString DescriptionOf(IndicatorFace face, const char* host, const CHighTimeSpan& shownFor) {
    // A span of 90065 seconds formats as "1 d 01:01:05"; under a whole day the days are left out.
    const CString duration =
        shownFor.Format(shownFor.GetTotalDays() != 0 ? "%D d %H:%M:%S" : "%H:%M:%S");
    return WordsOf(face, host) + ", for " + duration.str();
}

void IndicatorState::ShowWaitingPicture(IndicatorPicture& picture, const CHighTime& now) {
    m_face = IndicatorFace::waiting;
    m_faceSince = now;
    Load(picture, m_face);
}

void IndicatorState::StartTimers(const CHighTime& now) {
    m_timeLast = now;
    // Unreachable until a result comes, so no tick before the first locked result adds time.
    m_bReachable = false;
}

bool IndicatorState::Tick(IndicatorPicture& picture, const CHighTime& now) {
    const IndicatorFace before = m_face;
    if (!m_bPictureShown) {
        // Set first: a picture that fails to load is not tried again before the next probe.
        m_bPictureShown = true;
        Show(picture, m_bReachable ? IndicatorFace::locked : IndicatorFace::unlocked, now);
    }
    if (m_bReachable) {
        // The first locked tick after an unlocked period adds that whole period.
        m_spanTotal += now - m_timeLast;
        m_timeLast = now;
    }
    // True for waiting to locked; a second locked result loads the picture again but returns
    // false.
    return m_face != before;
}

void IndicatorState::ApplyProbeResult(bool reachable) {
    m_bReachable = reachable;
    m_bPictureShown = false;
}

void IndicatorState::Show(IndicatorPicture& picture, IndicatorFace face, const CHighTime& now) {
    // The same face shown anew after the next probe goes on counting.
    if (face != m_face) {
        m_face = face;
        m_faceSince = now;
    }
    Load(picture, face);
}

void IndicatorState::Load(IndicatorPicture& picture, IndicatorFace face) {
    const char* file = PictureFileOf(face);
    const BOOL loaded = picture.Load(file);
    TRACE("Picture: %s %s\n", file, loaded ? "loaded" : "not loaded");
    if (loaded) {
        picture.Draw();
    }
}
