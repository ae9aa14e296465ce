# The Windows installer (cpack -G NSIS) and the portable zip (cpack -G ZIP), both named
# quorvel-VERSION-win64. Each holds the program and its three pictures in one folder: the
# indicator looks them up in its current folder, and the Start-menu shortcut starts it there.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quorvel)
# What follows is NSIS script: written as it is, not read again by CMake.
set(CPACK_VERBATIM_VARIABLES ON)

set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Quorvel)
set(CPACK_NSIS_PACKAGE_NAME Quorvel)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/quorvel.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/quorvel.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME quorvel.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)

set(quorvel_uninstall_key
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_DIRECTORY}")
# A 64-bit installer: NSIS's default 32-bit stubs start only where Windows (or Wine) runs 32-bit
# programs, and a 64-bit one sees the 64-bit Program Files and registry as the program does.
# FileFunc.nsh gives GetSize, for the size below. The vendor's key, parent of the key the
# installer keeps its folder in, goes once that is gone.
set(CPACK_NSIS_DEFINES "
  Target amd64-unicode
  !include FileFunc.nsh
Function un.onUninstSuccess
  DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"
FunctionEnd")
# The shortcut's working folder is the output folder when it is made: the program's own.
set(CPACK_NSIS_CREATE_ICONS_EXTRA "
  SetOutPath \"$INSTDIR\"
  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Quorvel.lnk\" \"$INSTDIR\\quorvel.exe\"")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\Quorvel.lnk\"")
# The size of what was installed, uninstaller included, in KiB, for the list of programs.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  \${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2
  IntFmt $0 \"0x%08X\" $0
  WriteRegDWORD SHCTX \"${quorvel_uninstall_key}\" \"EstimatedSize\" \"$0\"")
# A copy that could write in its own folder left its settings there: they go with the program.
# Those in the user's application data folder stay.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  Delete \"$INSTDIR\\Quorvel.ini\"")
