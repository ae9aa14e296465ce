# Runs when installing: writes the desktop entry and installs it. The entry names the installed
# executable and pictures, and only now is the prefix known for sure: `cmake --install --prefix`
# overrides the configured one, and under DESTDIR (a package being staged) the entry must name
# the final place, which is the prefix without DESTDIR.
# Given by the install code before it: quorvel_desktop_template, quorvel_desktop_entry (where to
# write it) and quorvel_bindir and quorvel_datadir (relative to the prefix, or absolute).
cmake_path(ABSOLUTE_PATH quorvel_bindir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE bindir)
cmake_path(ABSOLUTE_PATH quorvel_datadir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           OUTPUT_VARIABLE datadir)
set(QUORVEL_INSTALLED_EXECUTABLE "${bindir}/quorvel")
set(QUORVEL_INSTALLED_PICTURES "${datadir}/quorvel")
configure_file("${quorvel_desktop_template}" "${quorvel_desktop_entry}" @ONLY)
# file(INSTALL) puts DESTDIR in front, as install(FILES) does.
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES "${quorvel_desktop_entry}")
