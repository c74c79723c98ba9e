#!/usr/bin/env bash
# Builds the Debian package opac-kiosk_<version>_<arch>.deb from the checkout
# into BUILD_DIR/package/ (default build/package/) and prints its path as the
# last line. It packages the build in BUILD_DIR, building what the package
# holds first when needed (not the tests).
#   build-package.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build}")
out=$build/package

"$top/scripts/install-deps.sh" >&2
OPAC_BUILD_TARGETS="opac-kiosk opac-admin package_files" "$top/scripts/build.sh" "$build" >&2
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >&2
deb=$(find "$out" -maxdepth 1 -name 'opac-kiosk_*.deb')
[ -n "$deb" ] || { echo "build-package.sh: cpack made no package" >&2; exit 1; }
echo "$deb"
