# What a Linux desktop finds of the indicator beside its desktop entry, all made in the build
# tree and installed with it: the icon in the icon theme at its usual sizes (PNG files drawn by
# makepictures), the AppStream metadata that software centres read, and the manual page.
if(NOT TARGET quorvel_makepictures)
    message(FATAL_ERROR "Installing the indicator needs its icon, drawn by makepictures with "
                        "giflib and libpng: apt-get install libgif-dev libpng-dev, or "
                        "-DQUORVEL_INSTALL=OFF")
endif()

set(quorvel_icon_sides 16 32 48 64 128 256)
set(icons ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(icon_files)
foreach(side IN LISTS quorvel_icon_sides)
    list(APPEND icon_files ${icons}/quorvel-${side}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}
    COMMAND quorvel_makepictures --icons ${icons}
    DEPENDS quorvel_makepictures
    COMMENT "Drawing the icon at ${quorvel_icon_sides} pixels")

# Debian wants manual pages compressed, without a time stamp.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(quorvel.1.in ${CMAKE_CURRENT_BINARY_DIR}/quorvel.1 @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/quorvel.1.gz
    COMMAND ${GZIP_PROGRAM} -9nf -k ${CMAKE_CURRENT_BINARY_DIR}/quorvel.1
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/quorvel.1)

# The files of this tree that installing needs: built with the indicator (app/ depends on it), so
# that building only `quorvel` is enough to install.
add_custom_target(quorvel_desktop_files ALL
    DEPENDS ${icon_files} ${CMAKE_CURRENT_BINARY_DIR}/quorvel.1.gz)

foreach(side IN LISTS quorvel_icon_sides)
    install(FILES ${icons}/quorvel-${side}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps
            RENAME quorvel.png COMPONENT indicator)
endforeach()

set(quorvel_metainfo_id io.github.quorvel.Quorvel)
configure_file(quorvel.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${quorvel_metainfo_id}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${quorvel_metainfo_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT indicator)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quorvel.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT indicator)
