// What starts the indicator when the user logs in, as the user chooses from its menu: this
// program, started in the folder of its pictures, the folder it found them in (its current one,
// since it looks them up there), written as the desktop takes it.
#pragma once

#include <string>

// What the entry starts: the program, and the folder to make current first.
struct LoginStartTarget {
    std::string program;
    std::string folder;
};

// One argument of a desktop entry's Exec key, quoted as the desktop entry format asks:
// in double quotes, with '"', '`', '$' and '\' escaped by a backslash and '%' doubled; then
// escaped as every string value is ('\' doubled again, a line break as "\n").
std::string DesktopEntryExecArgument(const std::string& argument);
// A string value of a desktop entry (Path): '\' doubled, tab, line break and carriage return
// as "\t", "\n" and "\r", and a leading space as "\s".
std::string DesktopEntryString(const std::string& value);

// The XDG autostart entry: the installed desktop entry (res/quorvel.desktop.in), naming this
// program and its pictures' folder.
std::string AutostartDesktopEntry(const LoginStartTarget& target);
// Whether a desktop entry, as kept, starts the program: not when the desktop's session settings
// turned it off (Hidden=true, or GNOME's X-GNOME-Autostart-enabled=false).
bool DesktopEntryStartsAtLogin(const std::string& entry);

// The Windows Run command: the command processor's "start" with the pictures' folder made
// current (/d), which returns at once, leaving the program running.
std::string RunCommandLine(const LoginStartTarget& target);
