# Tests and benchmarks need libraries and tools that building and running Quorvel do not. A
# user's build that has only what ./run.sh installs leaves them out; a build that asks for them
# (ON) stops and names the Debian packages to install.

# Adds `debian_package` to the list `missing` of the caller when find_package finds no
# `package`.
macro(quorvel_need_package package debian_package)
    find_package(${package} QUIET)
    if(NOT ${package}_FOUND)
        list(APPEND missing ${debian_package})
    endif()
endmacro()

# The same for a program on the PATH.
macro(quorvel_need_program program debian_package)
    find_program(QUORVEL_PROBE_${program} ${program})
    if(NOT QUORVEL_PROBE_${program})
        list(APPEND missing ${debian_package})
    endif()
endmacro()

# The Debian packages, of those the tests need, that are missing here, in `out_missing`.
function(quorvel_missing_test_packages out_missing)
    set(missing)
    quorvel_need_package(GTest libgtest-dev)
    quorvel_need_package(X11 libx11-dev)
    if(NOT X11_Xtst_FOUND)
        list(APPEND missing libxtst-dev)
    endif()
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND)
        pkg_check_modules(QUORVEL_PROBE_ATSPI QUIET atspi-2)
    endif()
    if(NOT QUORVEL_PROBE_ATSPI_FOUND)
        list(APPEND missing libatspi2.0-dev)
    endif()
    quorvel_need_program(python3 python3)
    # GIF writers of other hands that the picture tests make files with.
    quorvel_need_program(convert imagemagick)
    quorvel_need_program(gifsicle gifsicle)
    # The desktop's own readers of the autostart entry.
    quorvel_need_program(desktop-file-validate desktop-file-utils)
    quorvel_need_program(dex dex)
    quorvel_need_program(gio libglib2.0-bin)
    set(${out_missing} ${missing} PARENT_SCOPE)
endfunction()

# The Debian packages, of those the benchmarks need, that are missing here, in `out_missing`.
function(quorvel_missing_benchmark_packages out_missing)
    set(missing)
    quorvel_need_package(benchmark libbenchmark-dev)
    quorvel_need_package(X11 libx11-dev)
    if(NOT X11_Xdamage_FOUND)
        list(APPEND missing libxdamage-dev)
    endif()
    set(${out_missing} ${missing} PARENT_SCOPE)
endfunction()

# A part of the build chosen by the cache entry `option`: ON, OFF or AUTO. AUTO, the default of
# the top-level project, builds it when `list_missing` (one of the functions above) finds every
# package it needs, and looks again on each configure, so that installing them later brings the
# part in. Sets `out_enabled`.
function(quorvel_optional_part option what list_missing out_enabled)
    if(PROJECT_IS_TOP_LEVEL)
        set(default AUTO)
    else()
        set(default OFF)
    endif()
    set(${option} ${default} CACHE STRING "Build the Quorvel ${what}: ON, OFF or AUTO (when installed)")
    set_property(CACHE ${option} PROPERTY STRINGS AUTO ON OFF)
    if(NOT ${option} STREQUAL "AUTO" AND NOT ${option})
        set(${out_enabled} OFF PARENT_SCOPE)
        return()
    endif()

    cmake_language(CALL ${list_missing} missing)
    string(REPLACE ";" " " packages "${missing}")
    set(enabled ON)
    if(missing AND ${option} STREQUAL "AUTO")
        message(STATUS "The ${what} are left out: they need ${packages} "
                       "(scripts/ensure-packages.sh test installs them)")
        set(enabled OFF)
    elseif(missing)
        message(FATAL_ERROR "${option} is ON, but the ${what} need Debian packages that are not "
                            "installed: ${packages} (apt-get install ${packages}, or "
                            "scripts/ensure-packages.sh test)")
    endif()
    set(${out_enabled} ${enabled} PARENT_SCOPE)
endfunction()
