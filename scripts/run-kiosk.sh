#!/usr/bin/env bash
# Sets everything up on a Debian 12 machine and starts the station on the demo
# catalogue.
#   run-kiosk.sh                    on the current X display
#   run-kiosk.sh --headless [FILE]  under a private Xvfb, saving a screenshot
#                                   (default build/screenshots/kiosk.png)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build

"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "$build"
eval "$("$top/scripts/demo-env.sh" "$build")"

if [ "${1:-}" = "--headless" ]; then
    "$top/scripts/install-deps.sh" --tests
    shot=${2:-$build/screenshots/kiosk.png}
    mkdir -p "$(dirname "$shot")"
    display=:$(( 90 + RANDOM % 100 ))
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $kiosk $xvfb 2>/dev/null || true' EXIT
    sleep 1
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/bin/opac-kiosk" &
    kiosk=$!
    sleep 6
    DISPLAY=$display import -window root "$shot"
    echo "screenshot saved: $shot"
    exit 0
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the station on (DISPLAY is not set)." >&2
    echo "Run it headless instead: $0 --headless   (starts it under Xvfb and saves a screenshot)" >&2
    exit 1
fi
exec "$build/bin/opac-kiosk"
