#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests, on a loopback address
# (127.0.0.1 unless given) and a free port, with its data and socket in DIR.
# The port is written to DIR/port, the address to DIR/address.
#
#   pg-test-server.sh start DIR [ADDRESS] | stop DIR [fast|immediate] | restart DIR
#   pg-test-server.sh standby DIR PRIMARY_DIR ADDRESS
#   pg-test-server.sh cut DIR | mend DIR
#
# start on a DIR whose server was stopped starts it again on its address and
# port. standby makes DIR a hot standby of the server in PRIMARY_DIR, copied
# from it and kept up to date by streaming replication, on ADDRESS and the
# primary's port (so that one data source can list both servers with one
# port); on a DIR that already holds one it only starts it again. cut drops
# every packet to and from the server's address, as a lost link would: the
# server runs on and nothing reaches it; mend lets the packets through again.
# Both change the packet filter of the network namespace, so they refuse to
# run outside one of the tests' own (OPAC_PRIVATE_NETNS=1).
set -euo pipefail

usage="usage: pg-test-server.sh start DIR [ADDRESS] | stop DIR [fast|immediate] | restart DIR | standby DIR PRIMARY_DIR ADDRESS | cut DIR | mend DIR"
cmd=${1:?$usage}
dir=${2:?$usage}
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
[ -x "$bindir/pg_ctl" ] || { echo "pg-test-server.sh: PostgreSQL server binaries not found" >&2; exit 1; }

# PostgreSQL refuses to run as root; run it as the postgres account then.
as_pg=()
if [ "$(id -u)" -eq 0 ]; then as_pg=(runuser -u postgres --); fi

pgctl() { "${as_pg[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 "$@"; }

free_port() {
    python3 -c 'import socket,sys; s=socket.socket(); s.bind((sys.argv[1],0)); print(s.getsockname()[1])' "$1"
}

prepare_dir() {
    mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown postgres "$dir"; fi
}

start_server() {
    pgctl -o "-h $(cat "$dir/address") -p $(cat "$dir/port") -k $dir -c fsync=off" start >/dev/null
}

case "$cmd" in
start)
    prepare_dir
    [ -s "$dir/address" ] || echo "${3:-127.0.0.1}" > "$dir/address"
    if [ ! -d "$dir/data" ]; then
        "${as_pg[@]}" "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
        # Every login is trusted, but for members of opac_password_login: the
        # tests that need a password really checked make their roles members.
        # A client on the loopback network connects from 127.0.0.1 whichever
        # loopback address it dials, and a standby copies over it too.
        hba=$dir/data/pg_hba.conf
        { echo "host all +opac_password_login 127.0.0.0/8 scram-sha-256"; sed 's|127.0.0.1/32|127.0.0.0/8|' "$hba"; } > "$hba.new"
        mv "$hba.new" "$hba"
        if [ "$(id -u)" -eq 0 ]; then chown postgres "$hba"; fi
    fi
    [ -s "$dir/port" ] || free_port "$(cat "$dir/address")" > "$dir/port"
    start_server
    ;;
stop)
    # immediate: as a crash, without a word to the clients.
    pgctl -m "${3:-fast}" stop >/dev/null
    ;;
restart)
    pgctl -m fast stop >/dev/null
    start_server
    ;;
standby)
    primary=${3:?$usage}
    address=${4:?$usage}
    prepare_dir
    if [ ! -d "$dir/data" ]; then
        echo "$address" > "$dir/address"
        cp "$primary/port" "$dir/port"
        # -R writes the primary's address into the copy and marks it a standby.
        "${as_pg[@]}" "$bindir/pg_basebackup" -h "$(cat "$primary/address")" -p "$(cat "$primary/port")" -U postgres \
            -D "$dir/data" -R -X stream -c fast
    fi
    start_server
    ;;
cut|mend)
    [ "${OPAC_PRIVATE_NETNS:-}" = 1 ] || { echo "pg-test-server.sh: $cmd only in a private network namespace" >&2; exit 1; }
    address=$(cat "$dir/address")
    table="opac_cut_${address//./_}"
    if [ "$cmd" = cut ]; then
        nft add table ip "$table"
        nft add chain ip "$table" out "{ type filter hook output priority 0; }"
        nft add rule ip "$table" out ip daddr "$address" drop
        nft add rule ip "$table" out ip saddr "$address" drop
    else
        nft delete table ip "$table"
    fi
    ;;
*)
    echo "$usage" >&2; exit 2 ;;
esac
