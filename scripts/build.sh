#!/usr/bin/env bash
# Configures and builds the project incrementally.
#   build.sh [BUILD_DIR] [extra cmake arguments...]
# OPAC_BUILD_TARGETS="t1 t2" builds only those targets.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
shift || true
# ccache, where it is installed, makes a fresh build folder cheap to fill.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Files compiled against precompiled headers are cached only so.
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=${OPAC_BUILD_TYPE:-RelWithDebInfo} "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" ${OPAC_BUILD_TARGETS:+--target $OPAC_BUILD_TARGETS}
