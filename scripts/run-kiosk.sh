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
    . "$top/scripts/xvfb.sh"
    start_xvfb 1024x768
    trap 'kill $kiosk 2>/dev/null || true; stop_xvfb' EXIT
    QT_QPA_PLATFORM=xcb "$build/bin/opac-kiosk" &
    kiosk=$!
    # The station shows either the kiosk window or, when it has no usable
    # connection, its connection dialog, which waits for a person: watch for
    # both (and for the station ending) rather than for the kiosk alone.
    shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
    deadline=$((SECONDS + ${OPAC_HEADLESS_TIMEOUT:-120}))
    until shown '^公共书目查询系统$'; do
        if shown '^设置数据库连接参数$'; then
            wait_screen_settled || true
            import -window root "$shot"
            echo "The station could not connect to its catalogue and opened its connection dialog" >&2
            echo "(设置数据库连接参数) instead of the kiosk; nobody can answer it here." >&2
            echo "Screenshot of the dialog: $shot" >&2
            echo "Why the connection fails: $build/bin/opac-admin check" >&2
            exit 1
        fi
        if ! kill -0 "$kiosk" 2>/dev/null; then
            status=0
            wait "$kiosk" || status=$?
            echo "The station ended (status $status) before showing its window." >&2
            exit 1
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "The station showed neither its window nor its connection dialog within" \
                 "${OPAC_HEADLESS_TIMEOUT:-120} s." >&2
            exit 1
        fi
        sleep 0.2
    done
    # The window is mapped before it is painted.
    wait_screen_settled || true
    import -window root "$shot"
    echo "screenshot saved: $shot"
    exit 0
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the station on (DISPLAY is not set)." >&2
    echo "Run it headless instead: $0 --headless   (starts it under Xvfb and saves a screenshot)" >&2
    exit 1
fi
# Qt hands keys to an input-method framework only when QT_IM_MODULE names it.
# A desktop that starts one usually sets it; otherwise name the one that runs
# (asking the bus who owns the name starts no daemon).
if [ -z "${QT_IM_MODULE:-}" ]; then
    runs() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
            "string:$1" 2>/dev/null | grep -q 'boolean true'
    }
    if runs org.fcitx.Fcitx5; then
        export QT_IM_MODULE=fcitx
    elif runs org.freedesktop.IBus; then
        export QT_IM_MODULE=ibus
    fi
fi
exec "$build/bin/opac-kiosk"
