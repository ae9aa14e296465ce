// Whether the running program is an installed copy, whose settings belong in each user's own
// folder, or a portable one (a build tree, an unpacked archive) that keeps them beside itself.
// Judged from where the executable lies, never from who may write there: root may write under
// /usr and an administrator under Program Files, and neither folder is a place for settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The executable at `modulePath` is an installed copy when
// - it lies in a folder "bin" whose parent holds "share/quorvel" with the three pictures: the
//   layout that `cmake --install` and the package make, under any prefix;
// - an uninstaller "Uninstall.exe" lies beside it: the Windows installer's copy, wherever the
//   user chose to put it;
// - or it lies inside one of `programFolders`, where the system installs programs (see
//   SystemProgramFolders), however it came there.
bool IsInstalledCopy(std::string_view modulePath, const std::vector<std::string>& programFolders);
