#!/usr/bin/env bash
# Starts the real station under a private X server at two screen sizes and
# keeps screenshots of its start screen, its search screen and the search
# screen with the on-screen keyboard:
#   screenshots.sh BUILD_DIR SOURCE_DIR
# writes BUILD_DIR/artifacts/kiosk-{start,search,keyboard}-{800x600,1024x768}.png.
# Also checks what only a real X server shows: the window covers the screen
# without a window manager, and it asks to be left out of task bars.
set -euo pipefail
build=$(realpath "${1:?usage: screenshots.sh BUILD_DIR SOURCE_DIR}")
source=$(realpath "${2:?usage: screenshots.sh BUILD_DIR SOURCE_DIR}")
artifacts=$build/artifacts

for tool in Xvfb xdotool xprop import sqlite3; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (scripts/install-deps.sh --tests installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The demo catalogue when the fixture made it; otherwise a small catalogue
# of our own is enough for the two screens.
db=$build/test-data/demo.db
if [ ! -s "$db" ]; then
    db=$work/mini.db
    sqlite3 "$db" <<'SQL'
create table lib_jiezhilx (jz_id integer primary key, jz_type varchar(20));
insert into lib_jiezhilx values (1, '图书'), (2, '光盘'), (3, '期刊');
create table lib_bianma (bm_code integer primary key, bm_bookno varchar(30), bm_name varchar(100));
SQL
fi

"$source/scripts/odbc-env.sh" "$work/odbc" --sqlite LibODBC "$db"
mkdir -p "$work/machine" "$work/user" "$work/runtime" "$artifacts"
chmod 700 "$work/runtime"
export ODBCSYSINI=$work/odbc ODBCINI=$work/odbc/odbc.ini
export XDG_CONFIG_DIRS=$work/machine XDG_CONFIG_HOME=$work/user XDG_RUNTIME_DIR=$work/runtime
export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb

. "$source/scripts/xvfb.sh"

# Waits for the station's window and prints its id.
kiosk_window() {
    for _ in $(seq 1 100); do
        if id=$(xdotool search --onlyvisible --name '公共书目查询系统' 2>/dev/null | head -n1) && [ -n "$id" ]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    return 1
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for size in 800x600 1024x768; do
    start_xvfb "$size"
    xvfb=$XVFB_PID
    pids+=("$xvfb")

    "$build/bin/opac-kiosk" >"$work/kiosk-$size.log" 2>&1 &
    kiosk=$!
    pids+=("$kiosk")
    if ! wid=$(kiosk_window); then
        fail "$size: the station's window did not appear"
        cat "$work/kiosk-$size.log"
        kill "$kiosk" "$xvfb" 2>/dev/null || true
        continue
    fi
    wait_screen_settled || fail "$size: the start screen did not settle"

    geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/ *Geometry: //p')
    [ "$geometry" = "$size" ] || fail "$size: the window is $geometry, not the whole screen"
    states=$(xprop -id "$wid" _NET_WM_STATE)
    [[ $states == *_NET_WM_STATE_SKIP_TASKBAR* && $states == *_NET_WM_STATE_SKIP_PAGER* ]] ||
        fail "$size: the window does not ask to stay out of task bars: $states"

    import -window root "$artifacts/kiosk-start-$size.png"

    # With no window manager the keys go to the window under the pointer.
    xdotool mousemove 5 5
    shown=$(screen_signature)
    xdotool key F1
    wait_screen_settled "$shown" || fail "$size: F1 did not open the search screen"
    shown=$(screen_signature)
    xdotool type --delay 50 'i24'
    wait_screen_settled "$shown" || fail "$size: the typed call number did not show"
    import -window root "$artifacts/kiosk-search-$size.png"

    # F1 on the start screen closed the keyboard that the first show opened;
    # a second F1 opens it again.
    shown=$(screen_signature)
    xdotool key F1
    wait_screen_settled "$shown" || fail "$size: F1 did not open the keyboard again"
    import -window root "$artifacts/kiosk-keyboard-$size.png"

    kill "$kiosk" "$xvfb" 2>/dev/null || true
    wait "$kiosk" "$xvfb" 2>/dev/null || true
done

ls -l "$artifacts"/kiosk-*.png
[ "$failures" -eq 0 ]
