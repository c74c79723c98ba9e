# Boots this machine's own installation under its own systemd, in a container
# (systemd-nspawn --boot): the installation is the read-only lower layer of an
# overlay whose upper layer is a tmpfs, so nothing the container does reaches
# the machine. It has a private network namespace and /dev/tty7 for the kiosk
# session's X server. Sourced by the tests that need a real systemd:
#   boot_machine NAME     boots it; sets `box_root` (its root as seen from
#                         the machine) and `box_leader` (its systemd's pid)
#   in_box CMD...         runs CMD inside, as root, with a clean environment
#   stop_machine          shuts it down (bounded), called on EXIT by the test
# "$box_root/PATH" is PATH inside, for the test to put files in and read them.

box_root=
box_dir=
box_leader=
box_nspawn=
box_log=

box_fail() {
    echo "FAIL: cannot boot the container: $*" >&2
    if [ -n "$box_log" ] && [ -s "$box_log" ]; then
        echo "--- container console" >&2
        tail -n 40 "$box_log" >&2
    fi
    exit 1
}

# boot_machine NAME PREPARE: PREPARE is a function run with the container's
# root as its argument before it boots (masks, drop-ins, configuration).
boot_machine() {
    local name=$1 prepare=$2 state deadline
    command -v systemd-nspawn >/dev/null || box_fail "systemd-nspawn is not installed (Debian: systemd-container)"
    [ -e /dev/tty7 ] || box_fail "the machine has no /dev/tty7 for the session's X server"
    box_log=$(mktemp /tmp/opac-box.XXXXXX.log)
    box_dir=$(mktemp -d /tmp/opac-box.XXXXXX)
    # The overlay lives in a mount namespace of its own, so it is gone with the
    # container and no other program on the machine sees it. nspawn creates no
    # scope unit and registers no machine: the machine may have no systemd.
    export -f "$prepare"
    unshare --mount --propagation private bash -c '
        set -e
        box=$1 name=$2 prepare=$3
        mount -t tmpfs -o mode=755 opac-box "$box"
        mkdir "$box/upper" "$box/work" "$box/root"
        mount -t overlay opac-box -o "lowerdir=/,upperdir=$box/upper,workdir=$box/work" "$box/root"
        # Its own machine id: the journal is kept apart from the machine'"'"'s.
        systemd-id128 new >"$box/root/etc/machine-id"
        "$prepare" "$box/root"
        exec systemd-nspawn --quiet --keep-unit --register=no --private-network \
            --machine="$name" --directory="$box/root" --bind=/dev/tty7 \
            --console=pipe --boot \
            systemd.unit=graphical.target
    ' box "$box_dir" "$name" "$prepare" </dev/null >"$box_log" 2>&1 &
    box_nspawn=$!
    deadline=$((SECONDS + 60))
    until [ -n "$box_leader" ]; do
        kill -0 "$box_nspawn" 2>/dev/null || box_fail "systemd-nspawn ended"
        [ "$SECONDS" -lt "$deadline" ] || box_fail "systemd-nspawn started no init within 60 s"
        box_leader=$(cat /proc/"$box_nspawn"/task/*/children 2>/dev/null | tr ' ' '\n' | grep -m1 . || true)
        # The child of nspawn until it has become the container's systemd.
        if [ -n "$box_leader" ] && [ "$(cat /proc/"$box_leader"/comm 2>/dev/null)" != systemd ]; then
            box_leader=
            sleep 0.2
        fi
    done
    box_root=/proc/$box_leader/root
    deadline=$((SECONDS + 90))
    while :; do
        state=$(in_box systemctl is-system-running 2>/dev/null || true)
        case "$state" in
        running | degraded) break ;;
        esac
        kill -0 "$box_nspawn" 2>/dev/null || box_fail "the container stopped while booting (state ${state:-unknown})"
        [ "$SECONDS" -lt "$deadline" ] ||
            box_fail "it did not finish booting within 90 s (state ${state:-unknown}): $(in_box systemctl list-jobs --no-pager 2>&1 | head -5)"
        sleep 0.5
    done
    echo "container $name booted: $(in_box systemctl get-default) $(in_box systemd-analyze 2>/dev/null | tail -n1)"
    [ "$state" = running ] || echo "failed units: $(in_box systemctl list-units --failed --no-legend --plain | cut -d' ' -f1 | tr '\n' ' ')"
}

in_box() {
    nsenter --target "$box_leader" --all -- env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 HOME=/root TERM=dumb "$@"
}

stop_machine() {
    [ -n "$box_nspawn" ] || return 0
    if kill -0 "$box_nspawn" 2>/dev/null; then
        # SIGRTMIN+3 asks the container's systemd to power off; it has 30 s.
        if [ -n "$box_leader" ]; then kill -s RTMIN+3 "$box_leader" 2>/dev/null || true; fi
        local deadline=$((SECONDS + 30))
        while kill -0 "$box_nspawn" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.2; done
        # The container's processes die with its init.
        if [ -n "$box_leader" ]; then kill -KILL "$box_leader" 2>/dev/null || true; fi
        kill -KILL "$box_nspawn" 2>/dev/null || true
    fi
    wait "$box_nspawn" 2>/dev/null || true
    box_nspawn= box_leader=
    rm -f "$box_log"
    rmdir "$box_dir" 2>/dev/null || true
}
