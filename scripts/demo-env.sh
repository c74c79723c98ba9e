#!/usr/bin/env bash
# Prepares the demo catalogue and its data source "LibODBC" under BUILD_DIR and
# prints the environment the station needs, for eval:
#   eval "$(scripts/demo-env.sh BUILD_DIR)"
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
demo=$build/demo
mkdir -p "$demo"
if [ ! -s "$demo/catalogue.db" ]; then
    "$build/bin/opac-admin" demo-db "$demo/catalogue.db" --records ${OPAC_DEMO_RECORDS:-20000} >&2
fi
"$top/scripts/odbc-env.sh" "$demo/odbc" --sqlite LibODBC "$demo/catalogue.db"
echo "export ODBCSYSINI='$demo/odbc' ODBCINI='$demo/odbc/odbc.ini'"
