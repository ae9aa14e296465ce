// The saves of settings that did not happen, kept for the whole run so that the program can tell
// the user at its end: a setting lost in silence costs the user every change after it.
#pragma once

#include <string>
#include <vector>

// Why a save did not happen. Each is told apart because the user's remedy differs.
enum class SaveFailure {
    refused,      // the system refused a write for a reason of its own
    diskFull,     // no room left on the disk, or in the user's quota there
    fileTooLarge, // larger than the system lets this process write
    sizeLimit,    // larger than the settings file may be (iniFileSizeLimit)
    locked,       // another writer held the file for longer than a save waits
    changed,      // someone changed the file since it was read: their change is kept
};

struct FailedSave {
    std::string path;
    SaveFailure reason;
};

// Notes that the file at `path` could not be saved and why; its old content is kept. The same
// file failing again for the same reason is noted once.
void NoteFailedSave(const std::string& path, SaveFailure reason);

// Every failed save of this process, the first first.
std::vector<FailedSave> FailedSaves();
