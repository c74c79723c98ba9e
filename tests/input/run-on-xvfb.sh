#!/usr/bin/env bash
# Runs one test program on the xcb platform against a private Xvfb server of
# its own, so tests that need a real X server never touch the desktop's.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/install-deps.sh --tests)" >&2; exit 1; }

tmp=$(mktemp -d /tmp/opac-xvfb.XXXXXX)
# Xvfb picks a free display number itself and writes it to the given descriptor.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT

for _ in $(seq 100); do
    grep -q . "$tmp/display" 2>/dev/null && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$tmp/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
grep -q . "$tmp/display" || { echo "Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }

export DISPLAY=":$(head -n1 "$tmp/display")" QT_QPA_PLATFORM=xcb
"$@"
