# The Debian package (cpack -G DEB): the indicator, its pictures, desktop entry, icons, AppStream
# metadata and manual page (the install component "indicator", and nothing else of the build),
# with the copyright file and changelog that Debian asks of every package.
include(GNUInstallDirs)
set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};indicator;/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Quorvel developers <quorvel@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Lines of at most 80 characters in the package's control file.
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvel is a small always-on-top window whose whole face is an animation
that tells at a glance whether the network answers: every ten seconds it asks
the resolver for the name of a reference host, and shows a closed padlock
while a name comes back and an open one while none does. It remembers its
place and show state in each user's own settings file.")
# Depends: what dpkg-shlibdeps finds the installed executable linked with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian's own file modes, whatever the umask of the build.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The copyright file in Debian's machine-readable format, from LICENSE: its copyright line and
# its text, each line indented and empty lines as " .".
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
list(POP_FRONT license_lines license_name)
set(license_holders)
set(license_text)
foreach(line IN LISTS license_lines)
    if(line MATCHES "^Copyright \\(c\\) (.*)$")
        set(license_holders "${CMAKE_MATCH_1}")
    elseif(license_holders AND (license_text OR NOT line STREQUAL ""))
        if(line STREQUAL "")
            string(APPEND license_text " .\n")
        else()
            string(APPEND license_text " ${line}\n")
        endif()
    endif()
endforeach()
if(NOT license_name STREQUAL "MIT License" OR NOT license_holders)
    message(FATAL_ERROR "LICENSE is no longer the MIT licence with one copyright line: "
                        "cmake/PackagingDebian.cmake writes the package's copyright file from it")
endif()
set(debian_docs ${PROJECT_BINARY_DIR}/debian-docs)
file(WRITE ${debian_docs}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: Quorvel\n"
     "Source: ${PROJECT_HOMEPAGE_URL}\n"
     "\n"
     "Files: *\n"
     "Copyright: ${license_holders}\n"
     "License: Expat\n"
     "\n"
     "License: Expat\n"
     "${license_text}")

# A native package's changelog: one entry, of this version, dated by SOURCE_DATE_EPOCH when set.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${debian_docs}/changelog
     "quorvel (${PROJECT_VERSION}) unstable; urgency=medium\n"
     "\n"
     "  * Quorvel ${PROJECT_VERSION}.\n"
     "\n"
     " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${changelog_date}\n")
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${debian_docs}/changelog.gz
    COMMAND ${GZIP_PROGRAM} -9nf -k ${debian_docs}/changelog
    DEPENDS ${debian_docs}/changelog)
add_custom_target(quorvel_debian_docs ALL DEPENDS ${debian_docs}/changelog.gz)
add_dependencies(quorvel quorvel_debian_docs)
install(FILES ${debian_docs}/copyright ${debian_docs}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvel COMPONENT indicator)
