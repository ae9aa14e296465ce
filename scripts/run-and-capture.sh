#!/usr/bin/env bash
# Runs the indicator for a while on the current display, saving a screenshot every few seconds,
# then closes it the way a user would (Escape). Usage: run-and-capture.sh EXECUTABLE SHOT_FOLDER
set -euo pipefail

executable=$1
shots=$2
seconds=${QUORVEL_RUN_SECONDS:-30}
mkdir -p "$shots"

"$executable" &
pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^Hestrak$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
for ((elapsed = 0; elapsed < seconds; elapsed += 5)); do
    sleep 5
    import -window root "$shots/screen-$(printf '%03d' $((elapsed + 5)))s.png"
done
if [ -n "$window" ]; then
    xdotool windowactivate --sync "$window" key Escape
fi
wait "$pid"
echo "Screenshots are in $shots"
