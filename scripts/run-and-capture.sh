#!/usr/bin/env bash
# Runs the indicator on the current display for a while from the current folder, saving a
# screenshot of its window at the moments that show its faces, then closes it the way a user
# would (Escape). Usage: run-and-capture.sh EXECUTABLE SHOT_FOLDER
#
# The first probe result is in about 10 s after the start: the shot at 5 s shows the waiting
# picture, the ones after 10 s the locked or the unlocked one. QUORVEL_RUN_SECONDS sets the run's
# length (25 by default); a shot of the whole screen is taken at the end.
set -euo pipefail

executable=$1
shots=$2
seconds=${QUORVEL_RUN_SECONDS:-25}
mkdir -p "$shots"
rm -f "$shots"/*.png

"$executable" &
pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$pid" --name '^Hestrak$' 2>/dev/null | head -n 1) &&
        [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "The indicator showed no window" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
fi

for ((elapsed = 5; elapsed <= seconds; elapsed += 5)); do
    sleep 5
    shot="$shots/indicator-$(printf '%02d' "$elapsed")s.png"
    import -window "$window" "$shot"
    echo "$shot"
done
import -window root "$shots/screen.png"
echo "$shots/screen.png"
xdotool windowactivate --sync "$window" key Escape
wait "$pid"
