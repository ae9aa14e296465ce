// Cursors, the same on every desktop: only a cursor made here is ever destroyed here, and
// SetCursor answers the cursor its last call set, whichever thread asks.
#include "framework/graphics/cursor.h"

#include "framework/graphics/backend.h"

#include <mutex>
#include <set>

namespace {

std::mutex cursorsMutex;
// The cursors AfxLoadThemeCursor made and DestroyCursor has not destroyed yet.
std::set<HCURSOR> madeCursors;
HCURSOR currentCursor = nullptr;

} // namespace

HCURSOR AfxLoadThemeCursor(LPCTSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    HCURSOR cursor = platform::LoadThemeCursor(name);
    if (cursor != nullptr) {
        const std::scoped_lock lock(cursorsMutex);
        madeCursors.insert(cursor);
    }
    return cursor;
}

BOOL DestroyCursor(HCURSOR cursor) {
    const std::scoped_lock lock(cursorsMutex);
    if (madeCursors.erase(cursor) == 0) {
        return FALSE;
    }
    if (currentCursor == cursor) {
        currentCursor = nullptr;
    }
    platform::DestroyCursor(cursor);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const std::scoped_lock lock(cursorsMutex);
    const HCURSOR previous = currentCursor;
    currentCursor = cursor;
    platform::ShowCursor(cursor);
    return previous;
}

BOOL GetCursorPos(POINT* point) {
    return point != nullptr && platform::CursorPosition(*point) ? TRUE : FALSE;
}
