#!/usr/bin/env bash
# Runs a Windows program under Wine on a virtual desktop, in a copy of the prefix of WINEPREFIX
# whose screen has DPI dots per inch (Wine's LogPixels); the copy is thrown away after it. The
# program finds the DPI in QUORVEL_EXPECTED_DPI.
# Usage: WINEPREFIX=... at-dpi.sh DPI WINE PROGRAM [ARGUMENT...]
set -uo pipefail
dpi=$1
wine=$2
shift 2
copy=$(mktemp -d -t quorvel-dpi.XXXXXX)
trap 'WINEPREFIX="$copy/prefix" wineserver -k 2>/dev/null; rm -rf "$copy"' EXIT
cp -a "$WINEPREFIX" "$copy/prefix"
export WINEPREFIX="$copy/prefix" QUORVEL_EXPECTED_DPI="$dpi"
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
# The registry reaches the prefix's files when its server ends.
wineserver -w
"$(dirname "$0")/on-a-desktop.sh" "$wine" "$@"
