#!/usr/bin/env bash
# Writes a project-local unixODBC configuration into DIR: odbcinst.ini naming
# the installed drivers by their full paths (Debian's own odbcinst.ini names
# files that may not exist and switches on psqlODBC's trace log), and odbc.ini
# with the data sources asked for. Point ODBCSYSINI=DIR and ODBCINI=DIR/odbc.ini
# at it.
#
#   odbc-env.sh DIR [--sqlite NAME FILE]... [--postgres NAME HOST PORT DATABASE]...
set -euo pipefail

dir=${1:?usage: odbc-env.sh DIR [--sqlite NAME FILE]... [--postgres NAME HOST PORT DATABASE]...}
shift
mkdir -p "$dir"

driver_path() { # package file-name
    dpkg -L "$1" 2>/dev/null | grep -m1 "/$2\$" || true
}

sqlite_so=$(driver_path libsqliteodbc libsqlite3odbc.so)
pg_so=$(driver_path odbc-postgresql psqlodbcw.so)
tds_so=$(driver_path tdsodbc libtdsodbc.so)

{
    if [ -n "$sqlite_so" ]; then
        printf '[SQLite3]\nDescription=SQLite3 ODBC driver\nDriver=%s\nSetup=%s\nThreading=2\n\n' "$sqlite_so" "$sqlite_so"
    fi
    if [ -n "$pg_so" ]; then
        printf '[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode)\nDriver=%s\nDebug=0\nCommLog=0\n\n' "$pg_so"
    fi
    if [ -n "$tds_so" ]; then
        printf '[FreeTDS]\nDescription=FreeTDS driver for SQL Server\nDriver=%s\n\n' "$tds_so"
    fi
} > "$dir/odbcinst.ini"

: > "$dir/odbc.ini"
while [ $# -gt 0 ]; do
    case "$1" in
    --sqlite)
        printf '[%s]\nDriver=SQLite3\nDatabase=%s\nTimeout=2000\nStepAPI=1\n\n' "$2" "$(realpath -m "$3")" >> "$dir/odbc.ini"
        shift 3 ;;
    --postgres)
        printf '[%s]\nDriver=PostgreSQL Unicode\nServername=%s\nPort=%s\nDatabase=%s\nSSLmode=disable\nDebug=0\nCommLog=0\n\n' \
            "$2" "$3" "$4" "$5" >> "$dir/odbc.ini"
        shift 5 ;;
    *)
        echo "odbc-env.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
