#!/usr/bin/env bash
# run_ci.sh: builds the fuzz harnesses with clang-14 and runs each on its corpus for a
# bounded time; exits non-zero on any finding (crash, sanitizer report, leak, hang, OOM).
#
# Environment:
#   FUZZ_SECONDS    seconds per harness (default 60)
#   FUZZ_BUILD_DIR  build directory (default <root>/build-fuzz)
#   FUZZ_JOBS       build parallelism (default 4)
# Findings are written to $FUZZ_BUILD_DIR/fuzz-findings/; the committed corpora are only
# read (new inputs go to a scratch folder).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-4}
findings=$build/fuzz-findings

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHARTPLUG_FUZZ=ON -DCHARTPLUG_BUILD_TESTS=OFF \
    -DCMAKE_PROJECT_chartplug_INCLUDE="$root/cmake/Fuzz.cmake" >/dev/null
cmake --build "$build" -j"$jobs" --target fuzz_api fuzz_description fuzz_render fuzz_data

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/fuzz/lsan.supp:print_suppressions=0
# Painting warnings from Qt (NaN geometry and the like) count as findings of fuzz_api.
export FUZZ_API_QT_WARNINGS=1
mkdir -p "$findings"

# run NAME CORPUS MAX_LEN TIMEOUT [extra libFuzzer flags...]
run() {
    local name=$1 corpus=$2 maxlen=$3 timeout=$4
    shift 4
    local scratch
    scratch=$(mktemp -d)
    echo "== $name: ${seconds}s on $corpus"
    # -timeout: an input that runs longer is a hang. -rss_limit_mb catches runaway memory.
    if ! "$build/fuzz/$name" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
        -max_len="$maxlen" -print_final_stats=1 -artifact_prefix="$findings/$name-" "$@" \
        "$scratch" "$corpus"; then
        rm -rf "$scratch"
        echo "== $name: FINDING (see $findings)" >&2
        return 1
    fi
    rm -rf "$scratch"
}

status=0
# An API input holds up to 16 paints and 256 operations: the harness itself fails any
# paint over FUZZ_API_PAINT_SECONDS (1 s, on a model of at most 1,000 cells), and the
# timeout bounds the whole session.
run fuzz_api "$root/fuzz/corpus/api" 4096 20 || status=1
run fuzz_description "$root/fuzz/corpus/description" 16384 2 \
    -dict="$root/fuzz/description.dict" || status=1
# The same corpus through the plug-in and onto an image.
run fuzz_render "$root/fuzz/corpus/description" 16384 2 \
    -dict="$root/fuzz/description.dict" || status=1
# CSV text, dates and numbers against plain reference readers (fuzz/DataChecks.h); an
# input reads one small file several ways, well under a second even under the sanitizers.
run fuzz_data "$root/fuzz/corpus/data" 4096 5 -dict="$root/fuzz/data.dict" || status=1
exit $status
