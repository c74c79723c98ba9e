#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for
# SECONDS (default 20), starting from the seeds committed in fuzz/corpus/.
# What a run finds new stays in build-fuzz/corpus/; a failing input is kept in
# build-fuzz/artifacts/ and ends the script with an error.
#
#   fuzz.sh [SECONDS] [TARGET...]        e.g. fuzz.sh 3600 querybuilder
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${OPAC_FUZZ_BUILD:-$top/build-fuzz}
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(isbn digits querybuilder pinyin registry drivererror)

CC=clang CXX=clang++ OPAC_BUILD_TYPE=RelWithDebInfo \
    OPAC_BUILD_TARGETS="${targets[*]/#/fuzz_}" \
    "$top/scripts/build.sh" "$build" -DOPAC_FUZZ=ON -DOPAC_PRECOMPILE_HEADERS=OFF

mkdir -p "$build/artifacts"
for t in "${targets[@]}"; do
    mkdir -p "$build/corpus/$t"
    echo "fuzz_$t: $seconds s"
    log=$build/fuzz_$t.log
    status=0
    # Qt keeps some allocations for the life of the process; they are no leak
    # of the code under test.
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        "$build/bin/fuzz_$t" -max_total_time="$seconds" -print_final_stats=0 \
        -artifact_prefix="$build/artifacts/fuzz_$t-" \
        "$build/corpus/$t" "$top/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log" >&2
        echo "fuzz_$t failed; the input is in $build/artifacts/" >&2
        exit 1
    fi
done
echo "fuzzing found nothing"
