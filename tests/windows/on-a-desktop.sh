#!/usr/bin/env bash
# Runs a Windows program under Wine on a virtual desktop of its own, in the prefix of WINEPREFIX.
# Wine's desktop process takes the display of the first program that starts its server, so the
# server that programs without a display left running is stopped first, and this one's after:
# the tests of a prefix must not run beside this one (ctest's resource lock sees to that).
# Usage: WINEPREFIX=... on-a-desktop.sh WINE PROGRAM [ARGUMENT...]
set -uo pipefail
wine=$1
shift
wineserver -k 2>/dev/null
"$(dirname "$0")/../../scripts/with-virtual-desktop.sh" "$wine" "$@"
status=$?
wineserver -k 2>/dev/null
exit $status
