#!/usr/bin/env bash
# Checks that the C++ sources (src, tests, bench, fuzz) are laid out as
# .clang-format says; lists the files that are not and ends with status 1.
#   check-format.sh          check only
#   check-format.sh --fix    rewrite the files in place
# Only clang-format 14 (Debian 12's) is used: another version lays the same
# settings out differently, and a check would then flag files nobody changed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

fix=0
case "${1:-}" in
    "") ;;
    --fix) fix=1 ;;
    *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

formatter=
for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null \
        && "$candidate" --version | grep -q 'version 14\.'; then
        formatter=$candidate
        break
    fi
done
if [ -z "$formatter" ]; then
    echo "check-format: clang-format 14 is needed (scripts/install-deps.sh --tests installs it)" >&2
    exit 2
fi

cd "$top"
# The tracked files in a checkout; every file under the folders elsewhere
# (an unpacked source tree).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
                                         'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
else
    mapfile -t files < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi

if [ "$fix" = 1 ]; then
    printf '%s\0' "${files[@]}" | xargs -0 -r -n 32 -P "$(nproc)" "$formatter" -i --style=file
    exit 0
fi

# One formatter run per batch of files, one after the other (parallel runs
# would interleave their reports); each file that differs is named in its
# warnings. Any other failure (a broken .clang-format, a file it cannot read)
# ends the check, rather than passing it with no warnings read.
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
printf '%s\0' "${files[@]}" | xargs -0 -r -n 64 "$formatter" --style=file --dry-run 2>"$report" || status=$?
if [ "$status" -ne 0 ]; then
    cat "$report" >&2
    echo "check-format: $formatter failed (status $status)" >&2
    exit 2
fi
mapfile -t differ < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' "$report" | sort -u)
if [ ${#differ[@]} -gt 0 ]; then
    echo "check-format: ${#differ[@]} file(s) differ from .clang-format; scripts/check-format.sh --fix rewrites them:" >&2
    printf '  %s\n' "${differ[@]}" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files as .clang-format lays them out"
