#!/usr/bin/env bash
# The real station as a blind reader uses it: Orca (Debian's) runs against it
# on a private X server, with a private session bus and accessibility bus and
# speech-dispatcher with nothing but its dummy module, and what Orca would say
# is read back from its debug log ("SPEECH OUTPUT:" lines) after real key
# presses:
#   screen-reader.sh BUILD_DIR SOURCE_DIR
# Orca and speech-dispatcher come with scripts/install-deps.sh --tests; the
# test fails without them. It keeps Orca's log and screenshots in
# BUILD_DIR/artifacts/screen-reader/.
set -euo pipefail
build=$(realpath "${1:?usage: screen-reader.sh BUILD_DIR SOURCE_DIR}")
source=$(realpath "${2:?usage: screen-reader.sh BUILD_DIR SOURCE_DIR}")
artifacts=$build/artifacts/screen-reader

missing=()
for tool in orca speech-dispatcher faketime Xvfb xdotool dbus-daemon dbus-send import; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -x /usr/lib/speech-dispatcher-modules/sd_dummy ] || missing+=(sd_dummy)
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: missing ${missing[*]} (scripts/install-deps.sh --tests installs them)"
    exit 1
fi

# The station's single-instance name is an abstract socket, which belongs to
# the network namespace: in a namespace of its own this test's station never
# meets another one on the machine. Everything else talks through files.
# Orca, for its part, refuses to start while another Orca of the same user
# runs: in a process namespace of its own it sees none.
if [ -z "${OPAC_READER_NS:-}" ] && command -v unshare >/dev/null; then
    if unshare -n -p -f --mount-proc true 2>/dev/null; then
        exec env OPAC_READER_NS=1 OPAC_READER_MOUNTS=1 unshare -n -p -f --mount-proc "$0" "$@"
    elif unshare -n true 2>/dev/null; then
        exec env OPAC_READER_NS=1 unshare -n "$0" "$@"
    fi
fi
# libfaketime (the idle station below) names its semaphore and memory segment
# in /dev/shm by its process number and leaves them behind when the station is
# killed; in a process namespace the next run's station gets the same number
# and cannot start. The namespace's own /dev/shm (it has mounts of its own
# with --mount-proc) starts empty every run.
if [ "${OPAC_READER_MOUNTS:-}" = 1 ] && [ "$(id -u)" = 0 ]; then
    mount -t tmpfs -o mode=1777 tmpfs /dev/shm 2>/dev/null || true
fi

work=$(mktemp -d /tmp/opac-reader.XXXXXX)
pids=()
cleanup() {
    local pid
    if [ -f "$work/runtime/speech-dispatcher/pid/speech-dispatcher.pid" ]; then
        pids+=("$(cat "$work/runtime/speech-dispatcher/pid/speech-dispatcher.pid")")
    fi
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' TERM INT
mkdir -p "$artifacts" "$work/machine" "$work/user" "$work/runtime" "$work/cache" "$work/data" "$work/orca"
chmod 700 "$work/runtime"

# The demo catalogue when the fixture made it, else one of its own.
db=$build/test-data/demo.db
if [ ! -s "$db" ]; then
    db=$work/demo.db
    "$build/bin/opac-admin" demo-db "$db" --records 2000 >/dev/null
fi
"$source/scripts/odbc-env.sh" "$work/odbc" --sqlite LibODBC "$db"
export ODBCSYSINI=$work/odbc ODBCINI=$work/odbc/odbc.ini
export XDG_CONFIG_DIRS=$work/machine XDG_CONFIG_HOME=$work/user XDG_RUNTIME_DIR=$work/runtime \
       XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data GSETTINGS_BACKEND=memory HOME=$work
export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

. "$source/scripts/xvfb.sh"
start_xvfb 1024x768
pids+=("$XVFB_PID")

# A session bus of this test's own, on a file socket.
dbus-daemon --session --fork --address="unix:path=$work/bus" --print-pid=3 3>"$work/bus.pid"
pids+=("$(cat "$work/bus.pid")")
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus
# The accessibility bus must be up before the station starts: Qt only looks
# for it. Asking for its address starts it.
a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')
pid_on_bus() {
    dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.GetConnectionUnixProcessID string:"$2" | awk '{print $2}'
}
pids+=("$(pid_on_bus "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus)" "$(pid_on_bus "$a11y" org.freedesktop.DBus)")

# speech-dispatcher with only its dummy module, started by Orca's client.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AddModule "dummy" "sd_dummy" "dummy.conf"
DefaultModule dummy
AudioOutputMethod "libao"
EOF
: >"$XDG_CONFIG_HOME/speech-dispatcher/modules/dummy.conf"

# Orca's own settings: speech on, key echo as it ships.
cat >"$work/orca/user-settings.conf" <<'EOF'
{
    "general": {"enableSpeech": true, "speechServerFactory": "orca.speechdispatcherfactory",
                "enableTutorialMessages": false, "progressBarVerbosity": 0},
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {}, "keybindings": {}
}
EOF

# Orca first: it switches the desktop's accessibility on, and Qt looks at
# that switch only when a program starts, as on a reader's desktop.
# Orca writes its log through a buffer, which would hold back what it said
# for seconds; to a terminal it writes each line at once, so it gets one
# (script's), and script copies it into the log as it comes.
script -qfc "orca -u '$work/orca' --debug-file /dev/tty" "$work/orca.log" </dev/null >"$work/orca.out" 2>&1 &
pids+=("$!")
for _ in $(seq 1 150); do
    grep -q "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null && break
    sleep 0.2
done

"$build/bin/opac-kiosk" >"$work/kiosk.log" 2>&1 &
kiosk=$!
pids+=("$kiosk")
for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --name '公共书目查询系统' 2>/dev/null | head -n1) && [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "${wid:-}" ] || { cat "$work/kiosk.log"; echo "FAIL: the station's window did not appear"; exit 1; }


# What Orca said since the mark, one utterance a line.
mark() { wc -l <"$work/orca.log"; }
said_since() {
    tail -n +"$(($1 + 1))" "$work/orca.log" | sed -nE "s/^.*SPEECH OUTPUT: '(.*)' ?\{.*$/\1/p"
}
key() {
    xdotool key --delay 150 "$@"
    sleep 0.8
}
failures=0
# Waits up to $patience seconds (10 unless set) for Orca to have said every
# pattern since the mark.
patience=10
expect() { # what, mark, pattern...
    local what=$1 from=$2 pattern heard missing
    shift 2
    for _ in $(seq 1 $((patience * 4))); do
        heard=$(said_since "$from")
        missing=
        for pattern in "$@"; do
            grep -qF -- "$pattern" <<<"$heard" || { missing=$pattern; break; }
        done
        if [ -z "$missing" ]; then
            echo "ok: $what"
            return
        fi
        sleep 0.25
    done
    echo "FAIL: $what: Orca did not say \"$missing\"; it said:"
    sed 's/^/    /' <<<"$heard"
    failures=$((failures + 1))
}

if [ -n "${OPAC_READER_HOLD:-}" ]; then
    echo "holding: DISPLAY=$DISPLAY DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS log=$work/orca.log"
    echo "export DISPLAY=$DISPLAY DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" >"$OPAC_READER_HOLD"
    echo "$work/orca.log" >>"$OPAC_READER_HOLD"
    sleep 100000 &
    wait $!
fi

# The start screen: Orca names the welcome and the keys to begin, and Tab
# reaches both buttons. Orca reads through every label of a program that has
# just started first.
patience=40 expect "start screen" 0 "欢迎使用公共书目查询系统" "开始查询(F1)、退出系统(F12)"
m=$(mark); key Tab
expect "Tab on the start screen" "$m" "开始查询(F1) push button"
m=$(mark); key Tab
expect "Tab on the start screen" "$m" "退出系统(F12) push button"

# A search, its description and rows; a row move reads the row.
m=$(mark); key F1
expect "F1 opens the search screen in 索书号" "$m" "索书号 text"
xdotool type --delay 120 i24
m=$(mark); key F5
expect "the search" "$m" "查询结果(F3)" "rows" "查询条件：(索书号 包含 I24)"
m=$(mark); key Down
expect "a row move reads the row, each value by its column" "$m" "索书号 I242.43/2" "正题名 三国演义"
m=$(mark); key Right
expect "a column move names the column" "$m" "正题名 column header"
m=$(mark); key F4
expect "the copies of the record" "$m" "每册书信息" "存放地方 中文图书借阅室" "标志 0 正常"
m=$(mark); key Right
expect "the copies grid names the shelf column" "$m" "存放地方"
m=$(mark); key Tab; key Tab; key Tab
expect "the record's fields by their names" "$m" "内容简介 read only text" "附加分类号 read only text"

# Every control of the criteria page by its name and role.
m=$(mark); key F2
expect "F2 goes back to 索书号" "$m" "索书号 text"
# One Tab at a time, each stop heard before the next key: Orca leaves out
# a stop the focus has already left.
for stop in "题名 text" "责任者 text" "出版社 text" "ISBN text" "主题词 text" "丛书名 text" "介质类型 combo box" \
            "拼音代码(F6) check box" "精确快速(F7) check box" "开始查询(F5) push button" \
            "设置默认中文输入法(F8) push button" "清空输入框(F9) push button" "软键盘(F1) push button" \
            "清空索书号" "清空题名" "清空责任者" "清空出版社" "清空ISBN" "清空主题词" "清空丛书名" "退出(F12) push button"; do
    m=$(mark); key Tab
    expect "Tab to $stop" "$m" "$stop"
done

# The exit box: the code is echoed, the password never.
m=$(mark); key F12
expect "F12 opens the exit box" "$m" "退出认证" "用户代码 text"
xdotool type --delay 200 kq
sleep 1
m=$(mark); key Tab
expect "the password field" "$m" "用户密码 password text"
m=$(mark)
xdotool type --delay 300 kq
sleep 2
if said_since "$m" | grep -qE "^[kqKQ] ?$"; then
    echo "FAIL: Orca spoke a typed password character:"
    said_since "$m" | sed 's/^/    /'
    failures=$((failures + 1))
else
    echo "ok: no password character spoken"
fi

# A word and a sentence asked for at the end of a field's text: answered at
# once, and the station goes on answering.
key shift+Tab
cat >"$work/boundary.py" <<'PY'
import sys, pyatspi
desktop = pyatspi.Registry.getDesktop(0)
app = next(a for a in desktop if a.name == "opac-kiosk")
def find(obj):
    state = obj.getState()
    if state.contains(pyatspi.STATE_FOCUSED) and obj.getRoleName() == "text":
        return obj
    for i in range(obj.childCount):
        found = find(obj.getChildAtIndex(i))
        if found:
            return found
field = find(app)
text = field.queryText()
end = text.characterCount
for boundary in (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
                 pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_END):
    print(field.name, end, text.getTextAtOffset(end, boundary))
PY
if timeout 20 /usr/bin/python3 "$work/boundary.py" >"$work/boundary.out" 2>&1; then
    echo "ok: word and sentence at the end answered: $(head -1 "$work/boundary.out")"
else
    echo "FAIL: a word or sentence at the end of a field was not answered in 20 seconds"
    cat "$work/boundary.out"
    failures=$((failures + 1))
fi
m=$(mark); key Tab
expect "the station still answers after that request" "$m" "用户密码 password text"

import -window root "$artifacts/exit-box.png"

# The idle countdown: announced once, when it appears, not at every second
# it counts down. A station of its own whose clock runs forty times fast
# (libfaketime), so its twenty idle minutes pass in half a minute.
kill "$kiosk"
wait "$kiosk" 2>/dev/null || true
faketime -m -f "+0 x40" "$build/bin/opac-kiosk" >"$work/kiosk-idle.log" 2>&1 &
kiosk=$!
pids+=("$kiosk")
wid=
for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --name '公共书目查询系统' 2>/dev/null | head -n1) && [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || { cat "$work/kiosk-idle.log"; echo "FAIL: the second station's window did not appear"; exit 1; }
sleep 2
m=$(mark); key F1
patience=90 expect "the idle countdown is announced" "$m" "秒后返回首页，触摸屏幕或按任意键继续"
# The count goes on for thirty seconds of the station's time.
sleep 2
told=$(said_since "$m" | grep -c "秒后返回首页" || true)
if [ "$told" -eq 1 ]; then
    echo "ok: the countdown announced once"
else
    echo "FAIL: the countdown was announced $told times:"
    said_since "$m" | grep "秒后返回首页" | sed 's/^/    /'
    failures=$((failures + 1))
fi
cp "$work/orca.log" "$artifacts/orca.log"
[ "$failures" -eq 0 ] || { echo "$failures failures; Orca's log: $artifacts/orca.log"; exit 1; }
echo "all screen-reader checks passed"
