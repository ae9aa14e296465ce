// What a backend supplies to windows and dialogs (window.h, dialog.h, winapp.h, placement.h,
// windowattributes.h, tooltip.h, levelbarwindow.h, menu.h). The core checks its arguments first:
// every window handed here is a live window of the layer, every pointer is set. A backend reports
// what happens to its windows through windowevents.h.
#pragma once

#include "framework/base/platformtypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct HWND__;
struct HICON__;
struct DialogTemplate;

namespace platform {

using Window = HWND__*;
using Icon = HICON__*;

// ---- The application ---------------------------------------------------------------------------

// Opens the desktop for the program, before any window; false (having said why on standard
// error) when there is none to open. `argc` and `argv` may lose the arguments the toolkit takes.
bool StartDesktop(int& argc, char**& argv);
// Waits for the next event of the desktop and handles it.
void HandleNextEvent();
// The icon resource `id` of the program; shared, never destroyed; nullptr when there is none.
Icon LoadAppIcon(unsigned id);

// ---- Windows -----------------------------------------------------------------------------------

// Whether `window` names a live window of the layer. The only function here that takes any
// handle at all.
bool IsLiveWindow(Window window);
// The window's events reach windowevents.h from now on (its object was just attached).
void ReportEventsOf(Window window);
// Destroys the window and its children: each is reported destroying, the parent first, then
// gone.
bool Destroy(Window window);

void SetText(Window window, const std::string& text);
std::string GetText(Window window);
// Returns the icon set before.
Icon SetIcon(Window window, Icon icon, bool big);
// Moves, sizes and orders the window as SetWindowPos does, its flags and insert-after values
// included.
bool Reposition(Window window, Window insertAfter, int x, int y, int width, int height,
                unsigned flags);
// Applies a show command; whether the window was visible before.
bool Show(Window window, unsigned showCommand);
void Focus(Window window);
// The outer rectangle on the screen.
Rect WindowRect(Window window);
// (0, 0) to the client area's width and height.
Rect ClientRect(Window window);
// The outer rectangle in the parent's client area (on the screen for a top-level window), also
// before the window first shows.
Rect RectInParent(Window window);
bool IsMinimized(Window window);
bool IsVisible(Window window);
int ControlId(Window window);
// The child with the control id, or nullptr.
Window ChildWithId(Window window, int id);
// The parent of a child window; nullptr for a top-level window.
Window ParentOf(Window window);
std::uint32_t Style(Window window);
// Returns the style before.
std::uint32_t SetStyle(Window window, std::uint32_t style);
// The font the window draws its text in (nullptr: the default font of controls).
void SetFont(Window window, const LogFont* font, bool redraw);

// Timer `id` reported every `elapse` ms (at least 10) until stopped; a started timer restarts.
bool StartTimer(Window window, std::uintptr_t id, unsigned elapse);
bool StopTimer(Window window, std::uintptr_t id);

// From any thread, while the core keeps the window from going away: a repaint of `area` (client
// coordinates; nullptr: all of it), and a message reported on the GUI thread (if the window
// still lives then).
void Invalidate(Window window, const Rect* area, bool erase);
bool Post(Window window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

// What the window does when its object leaves an event to the default: paints itself (a static
// control its text or frame), carries out a system command (SC_CLOSE reports the close), answers
// a double click on its title bar.
void PaintDefault(Window window);
void SysCommandDefault(Window window, unsigned command, std::intptr_t lParam);
void TitleDoubleClickDefault(Window window, unsigned hitTest, Point point);

// ---- What assistive technology and tooltips tell -----------------------------------------------

// The name that screen readers say for the window.
void SetAccessibleName(Window window, const std::string& name);
// Over the window a tooltip whose text windowevents.h is asked for each time it opens.
void EnableToolTips(Window window, bool enable);
// Over `tool` a tooltip of a fixed text, replacing the one it had.
bool SetToolTipText(Window tool, const std::string& text);

// ---- Dialogs -----------------------------------------------------------------------------------

// Makes the dialog of `templateId` (the program's own resource where the platform has them,
// otherwise `dialog`, which may be null), reports it created and initialised, shows it and runs
// until EndModal; then destroys it. False when no window could be made.
bool RunModal(unsigned templateId, const DialogTemplate* dialog);
// Ends the modal run of `dialog` once the current event is handled.
void EndModal(Window dialog, std::intptr_t result);

// ---- Popup menus ------------------------------------------------------------------------------

// An item of a popup menu: a command (id not 0) whose text marks its key with "&" ("&&" for an
// "&"), with or without a check mark, or a separator.
struct MenuItem {
    std::uintptr_t id;
    std::string text;
    bool checked;
    bool separator;
};
// Shows `items` as a popup menu with its top left corner at `at` on the screen, over `owner`,
// and handles the desktop's events until the user chooses an item or dismisses the menu: the
// chosen id, or 0.
std::uintptr_t ShowPopupMenu(Window owner, const std::vector<MenuItem>& items, Point at);

// ---- Placement ---------------------------------------------------------------------------------

// The placement of a top-level window, in the coordinates of WorkAreas(window).
bool GetPlacement(Window window, WindowPlacement& placement);
// Applies a placement whose normal rectangle the core has kept within reach.
bool SetPlacement(Window window, const WindowPlacement& placement);
// The work area of each monitor (the screen without panels and task bars), in the coordinates
// of the window's placement record, which a platform may count from elsewhere than the screen's
// origin.
std::vector<Rect> WorkAreas(Window window);

// ---- The level bar -----------------------------------------------------------------------------

// A new child of the top-level `parent` at `rect` (in its client area) that shows a level;
// WS_VISIBLE in `style` shows it.
Window CreateLevelBar(Window parent, const Rect& rect, unsigned id, std::uint32_t style,
                      const std::string& name);
bool IsLevelBar(Window window);
// A level between 0 and 1.
void SetLevel(Window window, double level);
double Level(Window window);

} // namespace platform
