#!/usr/bin/env bash
# bench_window under a private Xvfb of the given size (the station's fonts are
# those scripts/install-deps.sh installs).
#   bench/window.sh BUILD_DIR WxH DB WORD [ROUNDS [ROW_CHANGES]]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: window.sh BUILD_DIR WxH DB WORD [ROUNDS [ROW_CHANGES]]}
size=${2:?usage: window.sh BUILD_DIR WxH DB WORD [ROUNDS [ROW_CHANGES]]}
shift 2
. "$top/scripts/xvfb.sh"
start_xvfb "$size"
trap stop_xvfb EXIT
QT_QPA_PLATFORM=xcb "$build/bin/bench_window" "$@"
