#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb) with a real window manager (openbox),
# then stops both. Usage: scripts/with-virtual-desktop.sh COMMAND [ARGUMENT...]
set -euo pipefail

work=$(mktemp -d)
stop_desktop() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    wm_pid=""
    x_pid=""
}
cleanup() {
    if [ -n "${wm_pid:-}" ] && ! kill -0 "$wm_pid" 2>/dev/null; then
        echo "The window manager ended before the command did:" >&2
        cat "$work/openbox.log" >&2
    fi
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb on a free display and openbox on it; false when either does not come up.
start_desktop() {
    # Xvfb picks a free display and tells its number once it accepts connections.
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    x_pid=$!
    local display_number
    read -r -t 30 -u "$display_fd" display_number || return 1
    exec {display_fd}<&-
    export DISPLAY=":$display_number"

    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    # Ready once it owns the screen's manager selection. Now and then, with other desktops
    # starting beside this one, openbox cannot open a display that has just announced itself:
    # should either end first, the whole start is tried again.
    for _ in $(seq 100); do
        kill -0 "$x_pid" 2>/dev/null && kill -0 "$wm_pid" 2>/dev/null || return 1
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    return 1
}

for attempt in 1 2 3 4 5; do
    start_desktop && break
    stop_desktop
    if [ "$attempt" = 5 ]; then
        echo "The virtual desktop did not start:" >&2
        cat "$work/xvfb.log" "$work/openbox.log" >&2
        exit 1
    fi
done

"$@"
