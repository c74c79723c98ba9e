#!/usr/bin/env bash
# Runs one test program on the xcb platform against a private Xvfb server of
# its own, so tests that need a real X server never touch the desktop's, and a
# session bus of its own: without one, every D-Bus client of the program would
# have the bus autolaunched on the X server, a daemon tied to a display number
# that the next test's server may take over.
set -euo pipefail
. "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb 1280x1024
trap stop_xvfb EXIT
export QT_QPA_PLATFORM=xcb
dbus-run-session -- "$@"
