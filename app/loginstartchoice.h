// The user's choice to start the indicator at login, kept where the desktop keeps such choices
// (framework/shell/loginstart.h) and read from there each time, so that what the desktop's
// session settings changed is what the indicator shows.
#pragma once

// Whether the desktop starts the indicator at login now.
bool StartsAtLogin();
// Has the desktop start this program at login, in the current folder where it finds its
// pictures (see loginstart.h), or no longer: true when that is how it is kept afterwards.
bool SetStartsAtLogin(bool start);
