/*
 * Keeps one process-wide list of failed saves behind a mutex, so any thread may note one or read
 * them; FailedSaves returns a copy.
 */
#include "framework/files/failedsaves.h"

#include <algorithm>
#include <mutex>

namespace {

std::mutex failedMutex;
std::vector<FailedSave> failed;

} // namespace

void NoteFailedSave(const std::string& path, SaveFailure reason) {
    const std::scoped_lock lock(failedMutex);
    // A repeat of the same path and reason is dropped, so each pair appears once, in first-seen
    // order.
    const bool noted = std::any_of(failed.begin(), failed.end(), [&](const FailedSave& save) {
        return save.path == path && save.reason == reason;
    });
    if (!noted) {
        failed.push_back({path, reason});
    }
}

std::vector<FailedSave> FailedSaves() {
    const std::scoped_lock lock(failedMutex);
    return failed;
}
