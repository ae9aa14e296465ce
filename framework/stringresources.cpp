#include "framework/stringresources.h"

#include <algorithm>

namespace {
// Installed at start-up, before any other thread runs; only read afterwards.
std::span<const StringResource> stringTable;
} // namespace

void AfxSetStringTable(std::span<const StringResource> table) {
    stringTable = table;
}

const char* AfxFindString(UINT id) {
    const auto entry = std::ranges::find(stringTable, id, &StringResource::id);
    return entry != stringTable.end() ? entry->text : nullptr;
}
