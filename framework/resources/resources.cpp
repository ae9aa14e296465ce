/*
 * Keeps the string, icon and dialog tables that the application installs, and looks up entries in
 * them by id. Each setter only replaces a span, so the tables' storage must stay alive for as long
 * as lookups run. Lookups scan linearly and give nullptr when no id matches.
 */
#include "framework/resources/resources.h"

#include <algorithm>

namespace {
// Installed at start-up, before any other thread runs; only read afterwards.
std::span<const StringResource> stringTable;
std::span<const IconResource> iconResources;
std::span<const DialogTemplate> dialogTemplates;

// With duplicate ids the earliest entry wins; an empty table gives nullptr.
template <typename Resource> const Resource* FindById(std::span<const Resource> table, UINT id) {
    const auto entry = std::ranges::find(table, id, &Resource::id);
    return entry != table.end() ? &*entry : nullptr;
}
} // namespace

void AfxSetStringTable(std::span<const StringResource> table) {
    stringTable = table;
}
void AfxSetIconResources(std::span<const IconResource> icons) {
    iconResources = icons;
}
void AfxSetDialogTemplates(std::span<const DialogTemplate> dialogs) {
    dialogTemplates = dialogs;
}

const char* AfxFindString(UINT id) {
    const StringResource* entry = FindById(stringTable, id);
    return entry != nullptr ? entry->text : nullptr;
}
const IconResource* AfxFindIcon(UINT id) {
    return FindById(iconResources, id);
}
const DialogTemplate* AfxFindDialogTemplate(UINT id) {
    return FindById(dialogTemplates, id);
}
