#!/usr/bin/env bash
# run-with-ime.sh fcitx5|ibus PROGRAM [ARGS...]
# Runs a test program against a real input-method daemon: a private Xvfb, a
# private D-Bus session and a private home with pinyin set up, the daemon
# started here and stopped when the program ends. Never touches the desktop's
# own daemon or settings.
#
# When the daemon cannot run (not installed, does not come up), the program
# still runs with OPAC_IME_MISSING set to the reason: it skips, or fails when
# the test script demanded the daemons (OPAC_REQUIRE_IME=1).
set -euo pipefail
framework=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/xvfb.sh"

dir=$(mktemp -d /tmp/opac-ime.XXXXXX)
daemon=
bus=
# The daemon runs in a process group of its own, with the engines it starts:
# all of them end before the home they write into is removed.
cleanup() {
    local status=$? i
    if [ -n "$daemon" ]; then
        kill -- "-$daemon" 2>/dev/null || true
        for i in $(seq 50); do kill -0 -- "-$daemon" 2>/dev/null || break; sleep 0.1; done
        kill -KILL -- "-$daemon" 2>/dev/null || true
        wait "$daemon" 2>/dev/null || true
    fi
    [ -n "$bus" ] && kill "$bus" 2>/dev/null || true
    stop_xvfb
    rm -rf "$dir" 2>/dev/null || true
    exit "$status"
}
trap cleanup EXIT

export HOME=$dir/home XDG_CONFIG_HOME=$dir/home/.config XDG_DATA_HOME=$dir/home/.local/share
export XDG_CACHE_HOME=$dir/home/.cache XDG_RUNTIME_DIR=$dir/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The station names IBus's engines in Chinese, as on a station (it translates
# them itself); fcitx5 names its input methods in its own locale, English here.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=zh_CN
unset GTK_IM_MODULE XMODIFIERS IBUS_ADDRESS

start_xvfb 1280x1024
export QT_QPA_PLATFORM=xcb

# A session bus of our own: the daemon registers there, and the station's
# lookups can never reach (or auto-start) a daemon of the desktop.
bus_out=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 \
          --address="unix:path=$XDG_RUNTIME_DIR/bus") || { echo "no dbus-daemon" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus_out")
bus=$(sed -n 2p <<<"$bus_out")

# Waits (up to 20 s, polling) until the bus name has an owner.
wait_for_name() {
    local i
    for i in $(seq 200); do
        if dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
               org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'; then
            return 0
        fi
        kill -0 "$daemon" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

case $framework in
fcitx5)
    if ! command -v fcitx5 >/dev/null; then
        OPAC_IME_MISSING="fcitx5 is not installed (scripts/install-deps.sh --tests)" "$@"
        exit
    fi
    # One group: the US layout, then pinyin. The first item is fcitx5's "off".
    mkdir -p "$XDG_CONFIG_HOME/fcitx5"
    cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
EOF
    # Only what typing needs: no tray, no panel, no candidate window, no
    # cloud pinyin (no network here).
    LANGUAGE= setsid fcitx5 --disable=all --enable=dbus,dbusfrontend,pinyin,punctuation,xcb,keyboard \
        >"$dir/daemon.log" 2>&1 &
    daemon=$!
    name=org.fcitx.Fcitx5
    export QT_IM_MODULE=fcitx
    ;;
ibus)
    if ! command -v ibus-daemon >/dev/null; then
        OPAC_IME_MISSING="ibus is not installed (scripts/install-deps.sh --tests)" "$@"
        exit
    fi
    # The engines set up: the US keyboard and pinyin (not the other engines
    # ibus-libpinyin installs). GSettings keeps them in a file in the home.
    export GSETTINGS_BACKEND=keyfile
    gsettings set org.freedesktop.ibus.general preload-engines "['xkb:us::eng', 'libpinyin']"
    setsid ibus-daemon --panel=disable --emoji-extension=disable \
        >"$dir/daemon.log" 2>&1 &
    daemon=$!
    name=org.freedesktop.IBus
    export QT_IM_MODULE=ibus
    ;;
*)
    echo "unknown framework: $framework" >&2
    exit 2
    ;;
esac

if ! wait_for_name "$name"; then
    cat "$dir/daemon.log" >&2 || true
    OPAC_IME_MISSING="$framework did not come up on the private session bus" "$@"
    exit
fi
export OPAC_IME_FRAMEWORK=$framework
"$@"
