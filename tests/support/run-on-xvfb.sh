#!/usr/bin/env bash
# Runs one test program on the xcb platform against a private Xvfb server of
# its own, so tests that need a real X server never touch the desktop's.
set -euo pipefail
. "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb 1280x1024
trap stop_xvfb EXIT
export QT_QPA_PLATFORM=xcb
"$@"
