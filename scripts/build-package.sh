#!/usr/bin/env bash
# Builds the Debian package opac-kiosk_<version>_<arch>.deb from the checkout
# into BUILD_DIR/package/ (default build/package/) and prints its path as the
# last line. debhelper builds it (packaging/debian): the programs compiled with
# Debian's flags in BUILD_DIR/package/tree/obj, stripped, the unit, the user
# and the folders set up by debhelper's maintainer script snippets.
#   build-package.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$top/build}")
out=$build/package
tree=$out/tree

"$top/scripts/install-deps.sh" >&2
# The package's own folder: debian/ beside the build debhelper makes; the
# sources stay where they are. Its build folder is kept between runs, so a
# second package build compiles only what changed.
rm -f "$out"/*.deb "$out"/*.ddeb "$out"/*.buildinfo "$out"/*.changes
rm -rf "$tree/debian"
mkdir -p "$tree"
cp -r "$top/packaging/debian" "$tree/debian"
cmake_args=()
if command -v ccache >/dev/null; then
    cmake_args=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi
(
    cd "$tree"
    export OPAC_SOURCE_DIR=$top OPAC_CMAKE_ARGS="${cmake_args[*]}"
    dpkg-buildpackage -b -us -uc --no-pre-clean -j"$(nproc)" >&2
)
deb=$(find "$out" -maxdepth 1 -name 'opac-kiosk_*.deb')
[ -n "$deb" ] || { echo "build-package.sh: dpkg-buildpackage made no package" >&2; exit 1; }
echo "$deb"
