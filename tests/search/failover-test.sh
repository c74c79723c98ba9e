#!/usr/bin/env bash
# Runs the failover test (the test program and its arguments) in a network
# namespace of its own, against a primary PostgreSQL on 127.0.0.2 and its hot
# standby on 127.0.0.3, both made here from the demo catalogue tuned by the
# server advice, and removed afterwards. In its own namespace the test may cut
# the primary's link without touching the machine's network.
#
# Namespaces and the packet filter need root: elsewhere the test is skipped
# (status 77), or fails when the test script demands PostgreSQL (OPAC_REQUIRE_PG=1).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${OPAC_BINARY_DIR:?OPAC_BINARY_DIR is not set}

if [ "${OPAC_PRIVATE_NETNS:-}" != 1 ]; then
    missing=
    [ "$(id -u)" -eq 0 ] || missing=" root"
    for tool in unshare nft ip psql; do command -v "$tool" >/dev/null || missing="$missing $tool"; done
    if [ -n "$missing" ]; then
        echo "failover-test.sh: needs$missing" >&2
        if [ "${OPAC_REQUIRE_PG:-0}" = 1 ]; then exit 1; fi
        exit 77
    fi
    exec unshare -n env OPAC_PRIVATE_NETNS=1 "$0" "$@"
fi

ip link set lo up
dir=$(mktemp -d /tmp/opac-failover.XXXXXX)
chmod 755 "$dir" # the servers run as postgres
cleanup() {
    for d in standby primary; do "$top/scripts/pg-test-server.sh" stop "$dir/$d" 2>/dev/null || true; done
    rm -rf "$dir"
}
trap cleanup EXIT

"$top/scripts/pg-test-server.sh" start "$dir/primary" 127.0.0.2
port=$(cat "$dir/primary/port")
"$build/bin/opac-admin" demo-db "$dir/demo.db" --records 2000 --sql "$dir/demo.sql" >/dev/null
psql_opts=(-h 127.0.0.2 -p "$port" -U postgres -v ON_ERROR_STOP=1 -q)
psql "${psql_opts[@]}" -d postgres -c "create database opac encoding 'UTF8' template template0"
psql "${psql_opts[@]}" -d opac -f "$dir/demo.sql" >/dev/null 2>&1
"$top/scripts/odbc-env.sh" "$dir/odbc" --postgres LibPrimary 127.0.0.2 "$port" opac
ODBCSYSINI=$dir/odbc ODBCINI=$dir/odbc/odbc.ini XDG_CONFIG_DIRS=$dir/odbc \
    "$build/bin/opac-admin" server-advice --dsn LibPrimary --user postgres --password "" --apply >/dev/null
"$top/scripts/pg-test-server.sh" standby "$dir/standby" "$dir/primary" 127.0.0.3

# Ended before CTest's own time-out, so that the servers are stopped above
# even when the station hangs.
OPAC_PG_PRIMARY_DIR=$dir/primary OPAC_PG_STANDBY_DIR=$dir/standby timeout 200 "$@"
