// The application's string table: the texts that resource identifiers stand for. The
// application registers its table once at start-up; an identifier without an entry is absent.
#pragma once

#include "framework/wintypes.h"

#include <span>

struct StringResource {
    UINT id;
    const char* text;
};

// Installs `table` as the string table, before other threads start; it must outlive every
// lookup. An empty span removes it.
void AfxSetStringTable(std::span<const StringResource> table);

// The text of string resource `id`, or nullptr when the table has no such entry.
const char* AfxFindString(UINT id);
