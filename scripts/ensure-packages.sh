#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quorvel need, when missing.
# Usage: scripts/ensure-packages.sh build|run|test
set -euo pipefail

# libxcb1-dev: an animation's thread puts its frames over an XCB connection of its own.
build_packages=(cmake g++ make pkg-config libgtk-3-dev libxcb1-dev libgif-dev libpng-dev)
# The MIME database tells the type of a file by its name (the default browser is the handler of
# ".htm" pages); a font to draw text in.
run_packages=(python3 xvfb openbox xauth x11-utils xdotool imagemagick shared-mime-info fonts-dejavu-core)
test_packages=(
    googletest libgtest-dev libbenchmark-dev libx11-dev libxtst-dev libxdamage-dev python3
    xvfb openbox icewm xauth xdotool x11-utils imagemagick shared-mime-info fonts-dejavu-core
    # A second compiler, to keep the tree free of warnings under both.
    clang
    # The Windows build and the platform's own profile functions as an oracle: a Windows cross
    # compiler and Wine (GoogleTest for Windows is built from googletest's sources).
    wine wine64 g++-mingw-w64-x86-64-posix
    # dnsmasq-base: a real DNS server for the resolver tests; unshare (util-linux) gives them a
    # resolver configuration of their own; at-spi2-core, dbus and libatspi read what screen
    # readers read; gifsicle (gifview) is the benchmark's peer.
    dnsmasq-base util-linux at-spi2-core dbus-daemon dbus-bin libatspi2.0-dev
    desktop-file-utils gifsicle
    # gio launches an installed desktop entry as a desktop does.
    libglib2.0-bin
    # dex starts a session's XDG autostart entries as a desktop does at login.
    dex
    # setfacl/getfacl and setfattr/getfattr: a replaced settings file keeps its ACL and
    # extended attributes, seen by the system's own tools.
    acl attr
    # libFuzzer and the sanitizers' runtime for clang.
    libclang-rt-14-dev
    # memcheck: nothing of ours leaks over a thousand picture loads and a hundred probes.
    valgrind
    # The indicator's benchmark counts each thread's system calls with it.
    strace
    # ./test.sh compiles through it, so that a second run compiles only what changed.
    ccache
    # The Debian package: dpkg-shlibdeps (dpkg-dev) finds its Depends; lintian, appstreamcli and
    # desktop-file-validate judge it.
    dpkg-dev lintian appstream
    # The Windows installer (cpack -G NSIS: makensis with its 64-bit stubs), and the portable
    # zip's tests unpack it.
    nsis unzip
)

wanted=("${build_packages[@]}")
case "${1:-build}" in
build) ;;
run) wanted+=("${run_packages[@]}") ;;
test) wanted+=("${test_packages[@]}") ;;
*) echo "usage: $0 build|run|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then
        sudo=(sudo)
    else
        echo "Missing packages and not root: install ${missing[*]}" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
