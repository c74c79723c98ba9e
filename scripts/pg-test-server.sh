#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests, on 127.0.0.1 and a free port,
# with its data and socket in DIR. The port is written to DIR/port.
#
#   pg-test-server.sh start DIR | stop DIR | restart DIR
#
# start on a DIR whose server was stopped starts it again on its port.
set -euo pipefail

cmd=${1:?usage: pg-test-server.sh start|stop|restart DIR}
dir=${2:?usage: pg-test-server.sh start|stop|restart DIR}
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
[ -x "$bindir/pg_ctl" ] || { echo "pg-test-server.sh: PostgreSQL server binaries not found" >&2; exit 1; }

# PostgreSQL refuses to run as root; run it as the postgres account then.
as_pg=()
if [ "$(id -u)" -eq 0 ]; then as_pg=(runuser -u postgres --); fi

pgctl() { "${as_pg[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 "$@"; }

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

case "$cmd" in
start)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    if [ ! -d "$dir/data" ]; then
        "${as_pg[@]}" "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
        # Every login is trusted, but for members of opac_password_login: the
        # tests that need a password really checked make their roles members.
        hba=$dir/data/pg_hba.conf
        { echo "host all +opac_password_login 127.0.0.1/32 scram-sha-256"; cat "$hba"; } > "$hba.new"
        mv "$hba.new" "$hba"
        [ "$(id -u)" -eq 0 ] && chown postgres "$hba"
    fi
    if [ -s "$dir/port" ]; then
        port=$(cat "$dir/port")
    else
        port=$(free_port)
        echo "$port" > "$dir/port"
    fi
    pgctl -o "-h 127.0.0.1 -p $port -k $dir -c fsync=off" start >/dev/null
    ;;
stop)
    pgctl -m fast stop >/dev/null
    ;;
restart)
    port=$(cat "$dir/port")
    pgctl -m fast stop >/dev/null
    pgctl -o "-h 127.0.0.1 -p $port -k $dir -c fsync=off" start >/dev/null
    ;;
*)
    echo "usage: pg-test-server.sh start|stop|restart DIR" >&2; exit 2 ;;
esac
