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

# wait_screen_settled [BEFORE]  waits, at most 20 s, until the screen differs
#                  from the signature BEFORE (screen_signature) when one is
#                  given, and then until it shows more than one colour and two
#                  looks a moment apart agree: what was drawn last is on it.
#                  Status 1 when it did not settle in time.
screen_signature() { import -window root -format '%#' info:; }
wait_screen_settled() {
    local before=${1:-} previous='' current colours deadline=$((SECONDS + 20))
    while [ "$SECONDS" -lt "$deadline" ]; do
        read -r colours current < <(import -window root -format '%k %#' info:)
        if [ -n "$before" ] && [ "$current" = "$before" ]; then
            sleep 0.1
            continue
        fi
        before=
        if [ "$colours" -gt 1 ] && [ "$current" = "$previous" ]; then
            return 0
        fi
        previous=$current
        sleep 0.3
    done
    return 1
}
