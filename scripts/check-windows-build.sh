#!/usr/bin/env bash
# The Windows compile check: configures the project for Windows with the
# MinGW-w64 cross compiler and compiles every source file that build picks,
# syntax only, warnings as errors, against this machine's Qt 6 headers. The
# files come from the project's own CMake, so a Windows file cannot escape
# the check. Nothing is linked or run.
#   check-windows-build.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/windows-check}
compiler=x86_64-w64-mingw32-g++-posix
if ! command -v "$compiler" >/dev/null; then
    echo "$compiler is missing: run scripts/install-deps.sh --tests" >&2
    exit 1
fi
qt6_dir=${OPAC_QT6_DIR:-/usr/lib/$(gcc -dumpmachine)/cmake/Qt6}

# libqrencode's header is plain C and the same on Windows; it is handed over on
# its own, since the host's include folder would bring the host's C library.
mkdir -p "$build/libqrencode"
ln -sf /usr/include/qrencode.h "$build/libqrencode/qrencode.h"
touch "$build/libqrencode/libqrencode.a"

cmake -S "$top" -B "$build" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/windows-check/mingw-w64.cmake" \
    -DCMAKE_PROJECT_INCLUDE="$top/cmake/windows-check/syntax-only.cmake" \
    -DQt6_DIR="$qt6_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQRENCODE_INCLUDE_DIR="$build/libqrencode" -DQRENCODE_LIBRARY="$build/libqrencode/libqrencode.a" \
    -DOPAC_BUILD_TESTS=OFF -DOPAC_BUILD_BENCH=OFF >/dev/null
# -k: every file that does not compile is named, not only the first.
cmake --build "$build" -j"$(nproc)" -- -k --no-print-directory
echo "every Windows source file compiles"
