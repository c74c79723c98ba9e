#!/usr/bin/env bash
# Configures and builds the project incrementally.
#   build.sh [BUILD_DIR] [extra cmake arguments...]
# OPAC_BUILD_TARGETS="t1 t2" builds only those targets.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
shift || true
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=${OPAC_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" ${OPAC_BUILD_TARGETS:+--target $OPAC_BUILD_TARGETS}
