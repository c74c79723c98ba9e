#!/usr/bin/env bash
# The installed kiosk session, run as the kiosk user against a private Xvfb,
# with a private home and the demo catalogue that package-test.sh prepared:
#   - while another station runs, the session waits and starts none;
#   - then its station comes up covering the screen, and opac-admin check
#     reports it;
#   - a station that crashes (SIGSEGV) comes back within the back-off, and
#     one killed (SIGKILL) right after that within the doubled back-off;
#   - what a reader searches for is not logged;
#   - an operator's exit through the exit box ends the session with status 0;
#   - with fcitx5 configured the station gets QT_IM_MODULE and the framework
#     runs beside it (or, without fcitx5 installed, the session says so), and
#     a session asked to stop takes its station along;
#   - a session that starts its own X server (Xvfb standing in for Xorg)
#     gives the station that server and its cookie, which other clients lack.
#   session-test.sh SOURCE_DIR WORK_DIR
# package-test.sh runs it in a network namespace of its own (unshare --net),
# where the station's named mutex is private to the test.
set -euo pipefail
top=${1:?usage: session-test.sh SOURCE_DIR WORK_DIR}
work=${2:?usage: session-test.sh SOURCE_DIR WORK_DIR}
session_script=/usr/libexec/opac-kiosk/opac-kiosk-session
title='公共书目查询系统'
size=1024x768
backoff=1
# Generous: the CI machine may be busy; a station normally starts in 1-3 s.
start_allowance=45

log=$work/session.log
other=
session=
cleanup() {
    # Only the test itself, never a subshell of it, stops the X server.
    [ "$BASHPID" = "$$" ] || return 0
    if [ -n "$session" ] && kill "$session" 2>/dev/null; then wait "$session" 2>/dev/null || true; fi
    if [ -n "$other" ] && kill -KILL "$other" 2>/dev/null; then wait "$other" 2>/dev/null || true; fi
    stop_xvfb
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- session log" >&2
    cat "$log" >&2 2>/dev/null || true
    exit 1
}

# until_true SECONDS COMMAND...: runs COMMAND until it succeeds, or fails
# after SECONDS.
until_true() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# The station window of process PID that covers the whole screen.
full_screen_window() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$1" --name "$title" 2>/dev/null); do
        if [ "$(xdotool getwindowgeometry "$id" | sed -n 's/ *Geometry: //p')" = "$size" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
station_up() { full_screen_window "$1" >/dev/null; }
# The pid of the newest station the session started.
session_station() { sed -n 's/.*station started (pid \([0-9]*\)).*/\1/p' "$log" | tail -n1; }
new_station_started() { local pid; pid=$(session_station); [ -n "$pid" ] && [ "$pid" != "$1" ]; }
logged() { grep -q -- "$1" "$log"; }
# end_of_session SECONDS: waits for the session to end (a zombie has ended) and
# sets `status` to its exit status; fails after SECONDS.
session_ended() {
    local state
    state=$(ps -o stat= -p "$session") || return 0
    [[ $state == Z* ]]
}
end_of_session() {
    until_true "$1" session_ended || fail "the session did not end within $1 s"
    status=0
    wait "$session" || status=$?
    session=
}
stations_on_screen() { xdotool search --onlyvisible --name "$title" 2>/dev/null | wc -l; }

. "$top/scripts/xvfb.sh"
start_xvfb "$size"

# The kiosk user reaches the catalogue, a private home and runtime folder.
chmod 755 "$work"
chmod -R a+rX "$work/odbc" "$work/machine" "$work/demo.db"
install -d -o opac-kiosk -g opac-kiosk -m 700 "$work/kiosk-home" "$work/kiosk-runtime"
as_kiosk=(setpriv --reuid=opac-kiosk --regid=opac-kiosk --init-groups
          env HOME="$work/kiosk-home" XDG_RUNTIME_DIR="$work/kiosk-runtime" LANG=C.UTF-8
          OPAC_KIOSK_BACKOFF=$backoff)
ulimit -c 0 # the crash below is on purpose

[ "$(/usr/bin/opac-admin station)" = "not running" ] || fail "opac-admin station sees a station before any started"

echo "-- another station runs: the session waits"
"${as_kiosk[@]}" /usr/bin/opac-kiosk 2>"$work/other.log" &
other=$!
until_true "$start_allowance" station_up "$other" || fail "the first station did not come up"
"${as_kiosk[@]}" "$session_script" --display "$DISPLAY" 2>"$log" &
session=$!
until_true 20 logged "another station is running" || fail "the session did not see the running station"
sleep 3
[ -z "$(session_station)" ] || fail "the session started a second station"
[ "$(stations_on_screen)" -eq 1 ] || fail "more than one station window"
kill -KILL "$other"
wait "$other" 2>/dev/null || true
other=

echo "-- the session's station comes up covering the screen"
until_true "$start_allowance" new_station_started "" || fail "the session did not start its station"
first=$(session_station)
until_true "$start_allowance" station_up "$first" || fail "the session's station did not cover the screen"
check=$(/usr/bin/opac-admin check)
grep -qx 'station: running' <<<"$check" || fail "opac-admin check does not report the running station: $check"

# kill_and_return SIGNAL PID PAUSE: the station PID ends by SIGNAL, and the
# session starts the next one after PAUSE seconds; prints the new one's pid.
kill_and_return() {
    local killed_at=$SECONDS next
    kill -"$1" "$2"
    until_true $(($3 + start_allowance)) new_station_started "$2" || fail "the station did not come back after SIG$1"
    next=$(session_station)
    until_true "$start_allowance" station_up "$next" || fail "the restarted station did not cover the screen"
    echo "SIG$1: back on screen $((SECONDS - killed_at)) s later" >&2
    logged "the station ended by signal $1; starting it again in $3s" || fail "the end by SIG$1 is not logged"
    echo "$next"
}

echo "-- a crash, then a kill: the station comes back each time, the pause doubled"
second=$(kill_and_return SEGV "$first" "$backoff")
third=$(kill_and_return KILL "$second" $((backoff * 2)))

echo "-- a search, then the operator's exit from the search screen"
read -r code password < <(sqlite3 -separator ' ' "$work/demo.db" \
    "select us_code, us_pass from lib_user where us_code not glob '*[^a-z0-9]*' and us_pass not glob '*[^a-z0-9]*' order by us_code limit 1") || true
[ -n "${code:-}" ] || fail "the demo catalogue has no operator"
window=$(full_screen_window "$third")
xdotool mousemove --window "$window" 5 5
xdotool key F1
sleep 1
xdotool type --delay 60 'zqxwv'
xdotool key F5
sleep 2
xdotool key F12
sleep 1
xdotool type --delay 60 "$code"
xdotool key Tab
xdotool type --delay 60 "$password"
xdotool key Tab space
end_of_session 30
[ "$status" -eq 0 ] || fail "the session ended with status $status after the operator's exit, not 0"
logged "operator $code left through the exit box" || fail "the operator's exit is not logged"
logged 'connected to data source "LibODBC" as "sa"' || fail "the data source is not logged"
! logged zqxwv || fail "the reader's search text is in the log"
! logged "$password" || fail "the operator's password is in the log"
[ "$(stations_on_screen)" -eq 0 ] || fail "a station is still on screen after the session ended"
echo "--- session log"
cat "$log"

echo "-- the input method configured, then a stop"
: >"$log"
OPAC_KIOSK_INPUT_METHOD=fcitx5 "${as_kiosk[@]}" "$session_script" --display "$DISPLAY" 2>"$log" &
session=$!
until_true "$start_allowance" new_station_started "" || fail "the session did not start its station"
station=$(session_station)
until_true "$start_allowance" station_up "$station" || fail "the station did not come up"
environment=$(tr '\0' '\n' </proc/"$station"/environ)
if command -v fcitx5 >/dev/null; then
    grep -qx QT_IM_MODULE=fcitx <<<"$environment" || fail "the station's QT_IM_MODULE is not fcitx"
    logged "input method started: fcitx5" || fail "fcitx5 was not started"
    im=$(sed -n 's/.*input method started: .* (pid \([0-9]*\)).*/\1/p' "$log")
    kill -0 "$im" 2>/dev/null || fail "fcitx5 is not running beside the station"
    if [ -e /usr/share/fcitx5/addon/pinyin.conf ]; then
        grep -qx 'Name=pinyin' "$work/kiosk-home/.config/fcitx5/profile" ||
            fail "the kiosk user's fcitx5 has no pinyin"
    fi
else
    ! grep -q '^QT_IM_MODULE=' <<<"$environment" || fail "QT_IM_MODULE is set with no framework to serve it"
    logged "fcitx5 is not installed" || fail "the missing fcitx5 is not logged"
    im=
fi
kill -TERM "$session"
end_of_session 30
[ "$status" -eq 0 ] || fail "a session asked to stop ended with status $status"
until_true 10 bash -c "! kill -0 $station 2>/dev/null ${im:+&& ! kill -0 $im 2>/dev/null}" ||
    fail "the station or the input method outlived the session"

echo "-- the session's own X server"
: >"$log"
mkdir -p "$work/fake-xorg"
cp "$top/tests/package/xorg-on-xvfb" "$work/fake-xorg/Xorg"
chmod -R a+rX "$work/fake-xorg"
PATH=$work/fake-xorg:$PATH "${as_kiosk[@]}" "$session_script" --vt 9 2>"$log" &
session=$!
until_true "$start_allowance" new_station_started "" || fail "the session did not start its station on its own X server"
station=$(session_station)
environment=$(tr '\0' '\n' </proc/"$station"/environ)
own_display=$(sed -n 's/^DISPLAY=//p' <<<"$environment")
cookie=$(sed -n 's/^XAUTHORITY=//p' <<<"$environment")
[ -n "$own_display" ] && [ "$own_display" != "$DISPLAY" ] && [ -s "$cookie" ] ||
    fail "the station did not get the session's own X server and cookie: $own_display $cookie"
logged "X server started on vt9, display $own_display" || fail "the X server's start is not logged"
until_true "$start_allowance" bash -c "DISPLAY=$own_display XAUTHORITY=$cookie xwininfo -root -tree | grep -q '$title'" ||
    fail "the station's window is not on the session's X server"
! DISPLAY=$own_display XAUTHORITY=/nonexistent timeout 10 xdpyinfo >/dev/null 2>&1 ||
    fail "the session's X server lets in a client without its cookie"
kill -TERM "$session"
end_of_session 30
[ "$status" -eq 0 ] || fail "a session asked to stop ended with status $status"
[ ! -e "$cookie" ] || fail "the session left its cookie behind"
echo "session test passed"
