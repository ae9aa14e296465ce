// Identifiers of Quorvel's resources and its version record.
#pragma once

#include "framework/base/wintypes.h"
#include "res/version.h"

inline constexpr UINT IDD_QUORVEL_DIALOG = 102;
inline constexpr UINT IDR_MAINFRAME = 106;
inline constexpr UINT IDC_PICTURE = 1027;
// The framework's application-title string.
inline constexpr UINT AFX_IDS_APP_TITLE = 57344;

inline constexpr const char* productName = "Quorvel";
inline constexpr const char* productVersion = QUORVEL_VERSION_STRING;

// Installs the string table, the icon and the dialog template for the framework to find.
void InstallQuorvelResources();
