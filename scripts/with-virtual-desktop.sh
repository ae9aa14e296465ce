#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb) with a real window manager, then stops
# both; exits with the command's status. The window manager is openbox, or the one named by
# QUORVEL_WINDOW_MANAGER (openbox or icewm).
# Usage: [QUORVEL_WINDOW_MANAGER=icewm] scripts/with-virtual-desktop.sh COMMAND [ARGUMENT...]
set -euo pipefail
exec python3 "$(dirname "$0")/virtual_desktop.py" run "$@"
