#!/usr/bin/env bash
# The installed package under a real systemd, as a library's IT staff run it:
# this machine's installation booted in a container (boot-machine.sh), the
# package installed there with apt, the session's X server a real Xorg with
# the dummy video driver on /dev/tty7. It checks that
#   - the unit starts and its station comes up on the kiosk window, and
#     `journalctl -u opac-kiosk` shows the station's and the session's lines;
#   - `opac-admin check` on that kiosk exits 0 and `opac-admin station` sees it;
#   - a stopped station (SIGSTOP) is restarted by the watchdog, logged as a hang;
#   - a kill of the session's main process leaves no X server behind and the
#     session comes back; SIGHUP to the session is not an operator's exit;
#   - purge, then install: the unit is not left enabled, and enabling it gives
#     a working session with no other step; the connection store is readable
#     by root and the kiosk user only;
#   - a PostgreSQL data source whose server starts well after the station
#     ends on the kiosk window with nobody touching anything.
#   systemd-test.sh SOURCE_DIR DEB
# Needs root. OPAC_LATE_SERVER_SECONDS (default 120) is how late the server is.
set -euo pipefail
top=${1:?usage: systemd-test.sh SOURCE_DIR DEB}
deb=${2:?usage: systemd-test.sh SOURCE_DIR DEB}
here=$top/tests/package
late_server_seconds=${OPAC_LATE_SERVER_SECONDS:-120}
title='公共书目查询系统'
# The watchdog in the test is shorter than the unit's, so a hang is seen soon.
watchdog_seconds=15
start_allowance=60
shots=${OPAC_SCREENSHOT_DIR:-$top/build/screenshots}

. "$here/boot-machine.sh"
trap stop_machine EXIT

step() { echo "== systemd test, $SECONDS s: $*"; }
fail() {
    echo "FAIL: $*" >&2
    if [ -n "$box_leader" ]; then
        echo "--- journalctl -u opac-kiosk" >&2
        in_box journalctl -u opac-kiosk --no-pager -n 60 >&2 || true
        echo "--- the unit's processes" >&2
        in_box systemctl status opac-kiosk --no-pager -n 0 >&2 || true
    fi
    exit 1
}
until_true() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.5
    done
}

prepare_box() {
    local root=$1
    # A kiosk PC lets packages start and stop their services (a build
    # machine's image may forbid it).
    rm -f "$root/usr/sbin/policy-rc.d"
    # Services of the machine that a kiosk does not run.
    ln -sf /dev/null "$root/etc/systemd/system/postgresql.service"
    # No graphics card in the container: Xorg's dummy driver draws into memory.
    mkdir -p "$root/etc/X11/xorg.conf.d" "$root/etc/systemd/system/opac-kiosk.service.d"
    cat >"$root/etc/X11/xorg.conf.d/90-opac-test-dummy.conf" <<'EOF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 16384
EndSection
Section "Monitor"
    Identifier "dummy"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "dummy"
    Device "dummy"
    Monitor "dummy"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1024x768"
    EndSubSection
EndSection
EOF
    printf '[Service]\nWatchdogSec=%s\n' "$watchdog_seconds" >"$root/etc/systemd/system/opac-kiosk.service.d/test.conf"
    mkdir -p "$root/srv/opac-test"
    cp "$deb" "$root/srv/opac-test/opac-kiosk.deb"
    cp "$top/scripts/odbc-env.sh" "$top/scripts/pg-test-server.sh" "$root/srv/opac-test/"
}

# The preparation runs in the shell that starts the container.
export top deb watchdog_seconds
step "boot the container"
boot_machine opac-systemd-test prepare_box

kiosk_journal() { in_box journalctl -u opac-kiosk.service --no-pager -o cat "$@"; }
# grep reads to the end: under pipefail an early exit would fail the journal.
journal_has() { kiosk_journal | grep -- "$1" >/dev/null; }
# The newest station the session started (a pid inside the container).
newest_station() { kiosk_journal | sed -n 's/.*station started (pid \([0-9]*\)).*/\1/p' | tail -n1; }
new_station() { local pid; pid=$(newest_station); [ -n "$pid" ] && [ "$pid" != "$1" ]; }
# The X server's display and cookie as the station has them.
station_env() { in_box cat /proc/"$1"/environ 2>/dev/null | tr '\0' '\n' | grep -E '^(DISPLAY|XAUTHORITY)='; }
as_station() {
    local vars
    vars=$(station_env "$1") || return 1
    shift
    # shellcheck disable=SC2046
    in_box env $vars "$@"
}
# The window named TITLE of station PID covers the screen.
window_up() {
    local id
    for id in $(as_station "$1" xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null); do
        as_station "$1" xdotool getwindowgeometry "$id" | grep -q 'Geometry: 1024x768' && return 0
    done
    return 1
}
kiosk_up() { window_up "$1" "$title"; }
station_comes_up() {
    local previous=${1:-}
    until_true "$start_allowance" new_station "$previous" || fail "no new station was started ($2)"
    station=$(newest_station)
    until_true "$start_allowance" kiosk_up "$station" || fail "the station's kiosk window did not come up ($2)"
}
screenshot() {
    mkdir -p "$shots"
    as_station "$station" import -window root "/srv/opac-test/$1.png" &&
        cp "$box_root/srv/opac-test/$1.png" "$shots/$1.png" && echo "screenshot: $shots/$1.png"
}
unit_processes() {
    local cgroup
    cgroup=$(in_box systemctl show -P ControlGroup opac-kiosk.service)
    if [ -n "$cgroup" ]; then
        in_box cat "/sys/fs/cgroup/unified$cgroup/cgroup.procs" 2>/dev/null
    fi
}
none_alive() {
    local pid
    for pid in "$@"; do in_box kill -0 "$pid" 2>/dev/null && return 1; done
    return 0
}
xorg_pids() { in_box ps -u opac-kiosk -o pid=,comm= | awk '$2 == "Xorg" { print $1 }'; }

step "install with apt"
in_box apt-get install -y -qq --no-install-recommends /srv/opac-test/opac-kiosk.deb >/dev/null ||
    fail "apt could not install the package in the container"
[ "$(in_box systemctl is-enabled opac-kiosk.service 2>/dev/null || true)" = disabled ] ||
    fail "the session is not disabled after installation"

step "the data source and the connection"
in_box opac-admin demo-db /srv/opac-test/catalogue.db --records 300 >/dev/null
in_box /srv/opac-test/odbc-env.sh /etc --sqlite LibODBC /srv/opac-test/catalogue.db
in_box sh -c 'printf demo | opac-admin connection set --dsn LibODBC --user sa --password-stdin' ||
    fail "opac-admin connection set --password-stdin failed"
store=/etc/xdg/CorvaneSoft/Lib.conf
store_readable() {
    local user=$1 store=$2
    in_box runuser -u "$user" -- cat "$store" >/dev/null 2>&1
}
store_readable opac-kiosk "$store" || fail "the kiosk user cannot read the connection store"
! store_readable nobody "$store" || fail "any account can read the connection store: $(in_box ls -ld "${store%/*}" "$store")"

step "enable and start the session"
in_box systemctl enable --now opac-kiosk.service
station_comes_up "" "first start"
first=$station
screenshot systemd-kiosk
in_box opac-admin station | grep -qx running || fail "opac-admin station does not see the running station"

step "journalctl -u opac-kiosk"
kiosk_journal | tail -n 20
journal_has 'session: X server started on vt7' || fail "the session's lines are not under the unit"
journal_has 'connected to data source "LibODBC" as "sa"' || fail "the station's lines are not under the unit"
in_box journalctl -u opac-kiosk.service -p warning --no-pager -o cat | grep 'session: X server started' >/dev/null &&
    fail "the session's informational lines are logged as warnings"

step "opac-admin check on the kiosk"
check_status=0
check=$(as_station "$first" opac-admin check 2>&1) || check_status=$?
echo "$check"
[ "$check_status" -eq 0 ] || fail "opac-admin check exits $check_status on a correctly installed kiosk"

step "a stopped station: the watchdog restarts it"
in_box kill -STOP "$first"
until_true $((watchdog_seconds + 30)) journal_has 'Watchdog timeout' || fail "the watchdog did not fire for a stopped station"
station_comes_up "$first" "after the watchdog"
journal_has 'stopped answering' || fail "the restart is not logged as a hang"
second=$station

step "the session's main process killed: no X server left behind"
old_x=$(xorg_pids)
[ -n "$old_x" ] || fail "no X server of the kiosk user runs"
main=$(in_box systemctl show -P MainPID opac-kiosk.service)
in_box kill -KILL "$main"
until_true 20 none_alive $old_x ||
    fail "the X server outlived the session's main process"
station_comes_up "$second" "after the session was killed"
third=$station

step "SIGHUP to the session is not an operator's exit"
main=$(in_box systemctl show -P MainPID opac-kiosk.service)
in_box kill -HUP "$main"
station_comes_up "$third" "after SIGHUP"
[ "$(in_box systemctl is-active opac-kiosk.service)" = active ] || fail "the unit is not active after SIGHUP"

third_after_hup=$station
step "purge, then install again"
in_box apt-get purge -y -qq opac-kiosk >/dev/null || fail "apt could not purge the package"
in_box test ! -e /etc/systemd/system/graphical.target.wants/opac-kiosk.service ||
    fail "purge left the unit's enable link behind"
in_box test ! -e /var/lib/opac-kiosk || fail "purge left the kiosk user's home behind"
in_box test -e "$store" || fail "purge removed the connection"
[ -z "$(xorg_pids)" ] || fail "an X server outlived the purge"
in_box apt-get install -y -qq --no-install-recommends /srv/opac-test/opac-kiosk.deb >/dev/null ||
    fail "apt could not install the package again"
[ "$(in_box systemctl is-enabled opac-kiosk.service 2>/dev/null || true)" = disabled ] ||
    fail "a purged session came back enabled on the next install"
in_box systemctl enable --now opac-kiosk.service
station_comes_up "$third_after_hup" "after purge and install"
fourth=$station

step "a reinstall of the same version leaves a running station alone"
in_box apt-get install -y -qq --reinstall --no-install-recommends /srv/opac-test/opac-kiosk.deb >/dev/null ||
    fail "apt could not reinstall the package"
sleep 2
[ "$(newest_station)" = "$fourth" ] && in_box kill -0 "$fourth" || fail "the reinstall restarted the station"

step "a server that starts ${late_server_seconds} s after the station"
in_box systemctl stop opac-kiosk.service
in_box /srv/opac-test/pg-test-server.sh start /srv/opac-test/pg >/dev/null
port=$(in_box cat /srv/opac-test/pg/port)
in_box opac-admin demo-db /srv/opac-test/catalogue-pg.db --records 300 --sql /srv/opac-test/catalogue.sql >/dev/null
in_box runuser -u postgres -- psql -q -h 127.0.0.1 -p "$port" -U postgres -c 'CREATE DATABASE library' >/dev/null
in_box runuser -u postgres -- psql -q -h 127.0.0.1 -p "$port" -U postgres -d library -f /srv/opac-test/catalogue.sql >/dev/null
in_box /srv/opac-test/pg-test-server.sh stop /srv/opac-test/pg >/dev/null
in_box /srv/opac-test/odbc-env.sh /etc --sqlite LibODBC /srv/opac-test/catalogue.db --postgres LibPG 127.0.0.1 "$port" library
in_box sh -c 'printf "" | opac-admin connection set --dsn LibPG --user postgres --password-stdin'
in_box systemctl start opac-kiosk.service
until_true "$start_allowance" new_station "$fourth" || fail "no station started without the server"
late=$(newest_station)
until_true "$start_allowance" window_up "$late" '设置数据库连接参数' 2>/dev/null ||
    until_true 5 as_station "$late" xdotool search --name '设置数据库连接参数' >/dev/null || fail "the connection dialog did not open"
station=$late
screenshot systemd-waiting
in_box opac-admin station | grep -q 'connection dialog' || fail "opac-admin station does not report the station waiting at its dialog"
sleep "$late_server_seconds"
in_box /srv/opac-test/pg-test-server.sh start /srv/opac-test/pg >/dev/null
server_up=$SECONDS
until_true 90 journal_has 'connected to data source "LibPG"' || fail "the station did not connect once the server was up"
station=$(newest_station)
until_true "$start_allowance" kiosk_up "$station" || fail "the kiosk window did not come up after the late server"
echo "on the kiosk window $((SECONDS - server_up)) s after the server came up"
screenshot systemd-late-server
journal_has 'trying the stored connection again' || fail "the retries are not logged"
in_box systemctl stop opac-kiosk.service
in_box /srv/opac-test/pg-test-server.sh stop /srv/opac-test/pg >/dev/null || true

step "shut the container down"
stop_machine
echo "systemd test passed in $SECONDS s"
