#!/usr/bin/env bash
# Time from process start to the kiosk window shown against the demo catalogue,
# and the station's peak memory (VmHWM) then. Runs under a private Xvfb.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
runs=${2:-5}
eval "$("$top/scripts/demo-env.sh" "$build")"
tmp=$(mktemp -d)
export XDG_CONFIG_DIRS=$tmp/machine XDG_CONFIG_HOME=$tmp/user
. "$top/scripts/xvfb.sh"
start_xvfb 1024x768
trap 'stop_xvfb; rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=xcb
for i in $(seq "$runs"); do
    start=$(date +%s%N)
    "$build/bin/opac-kiosk" &
    pid=$!
    xdotool search --sync --onlyvisible --name '公共书目查询系统' >/dev/null
    end=$(date +%s%N)
    sleep 0.5
    hwm=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
    kill $pid; wait $pid 2>/dev/null || true
    echo "run $i: window shown after $(( (end - start) / 1000000 )) ms, peak memory ${hwm} kB"
done
