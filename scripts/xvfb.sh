# Sourced by the scripts that need a private X server.
#   start_xvfb WxH   starts Xvfb on a display it picks itself (no clash with
#                    another server), exports DISPLAY, sets XVFB_PID.
#   stop_xvfb        stops it.
start_xvfb() {
    local size=${1:-1024x768} fifo
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/install-deps.sh --tests)" >&2; return 1; }
    fifo=$(mktemp -u /tmp/opac-xvfb.XXXXXX)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" 2>/dev/null &
    XVFB_PID=$!
    local n
    if ! read -r -t 20 n <"$fifo"; then
        rm -f "$fifo"
        echo "Xvfb did not start" >&2
        return 1
    fi
    rm -f "$fifo"
    export DISPLAY=":$n"
}

stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
}
