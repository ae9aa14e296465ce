// A dialog template of the application's resources (resources.h) laid out as the platform's
// in-memory DLGTEMPLATE, for the dialogs a program installs in code rather than in its
// resource script.
#pragma once

// Only named here: the sources that lay out dialogs include <windows.h>, which cannot meet the
// layer's resource records in one file.
struct DialogTemplate;

#include <cstdint>
#include <vector>

// The template as 16-bit words (the platform reads it as WORDs on a DWORD-aligned start).
std::vector<std::uint16_t> BuildDialogTemplate(const DialogTemplate& dialog);
