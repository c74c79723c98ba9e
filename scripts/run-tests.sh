#!/usr/bin/env bash
# Sets everything up on a Debian 12 machine, builds, and runs every test:
# unit and widget tests on Qt's offscreen platform, database tests against the
# SQLite demo catalogue through ODBC and against a throw-away PostgreSQL server
# through psqlODBC, and the X11 tests under Xvfb, the input-method ones against
# real fcitx5 and IBus daemons; the Debian package, built, installed and tried
# (OPAC_PACKAGE_TEST=0 skips that); the libFuzzer targets for a short while.
# Then the same tests (but the X server ones)
# again in an ASan+UBSan build; OPAC_SANITIZE=0 skips that.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build

"$top/scripts/install-deps.sh" --tests
# The layout first: it takes seconds, the rest of the run most of an hour.
"$top/scripts/check-format.sh"
"$top/scripts/build.sh" "$build"

pgdir=$(mktemp -d /tmp/opac-pg.XXXXXX)
cleanup() { "$top/scripts/pg-test-server.sh" stop "$pgdir" 2>/dev/null || true; rm -rf "$pgdir"; }
trap cleanup EXIT
"$top/scripts/pg-test-server.sh" start "$pgdir"
port=$(cat "$pgdir/port")

# The same catalogue the SQLite tests read, in database "opac", tuned as the
# server advice says, so the station is tested the way a library runs it.
mkdir -p "$build/test-data"
"$build/bin/opac-admin" demo-db "$build/test-data/demo-pg.db" --records 2000 --sql "$build/test-data/demo-pg.sql" >/dev/null
psql_opts=(-h 127.0.0.1 -p "$port" -U postgres -v ON_ERROR_STOP=1 -q)
psql "${psql_opts[@]}" -d postgres -c "create database opac encoding 'UTF8' template template0"
psql "${psql_opts[@]}" -d opac -f "$build/test-data/demo-pg.sql" >/dev/null
"$top/scripts/odbc-env.sh" "$pgdir/odbc" --postgres LibPG 127.0.0.1 "$port" opac
ODBCSYSINI=$pgdir/odbc ODBCINI=$pgdir/odbc/odbc.ini XDG_CONFIG_DIRS=$pgdir/odbc \
    "$build/bin/opac-admin" server-advice --dsn LibPG --user postgres --password "" --apply >/dev/null

export OPAC_PG_PORT=$port OPAC_PG_DIR=$pgdir OPAC_REQUIRE_PG=1
# The input-method daemons were installed above: a test that finds none fails.
export OPAC_REQUIRE_IME=1
ctest --test-dir "$build" -j2 --output-on-failure --timeout 300

# The Debian package, installed system-wide and removed again (root only).
if [ "${OPAC_PACKAGE_TEST:-1}" != 0 ]; then
    status=0
    "$top/tests/package/package-test.sh" "$build" || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
fi

# The parsers under libFuzzer, a short run each; scripts/fuzz.sh SECONDS runs
# them longer. OPAC_FUZZ_SECONDS=0 skips them.
if [ "${OPAC_FUZZ_SECONDS:-15}" != 0 ]; then
    "$top/scripts/fuzz.sh" "${OPAC_FUZZ_SECONDS:-15}"
fi

if [ "${OPAC_SANITIZE:-1}" != 0 ]; then
    OPAC_BUILD_TYPE=Debug "$top/scripts/build.sh" "$top/build-asan" -DOPAC_SANITIZE=ON -DOPAC_BUILD_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$top/build-asan" -j2 --output-on-failure --timeout 600 -LE xvfb
fi
echo "all tests passed"
