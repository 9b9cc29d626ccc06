#!/usr/bin/env bash
# Builds every libFuzzer target of fuzz/ with clang (into build-fuzz/) and runs each for SECONDS,
# starting from its committed seed corpus fuzz/corpus/<name>/ (new inputs go to a scratch copy,
# never into the repository).
#
#   tools/fuzz.sh [SECONDS]        (default 60)
#
# Exits 1 when any target finds a crash, a leak, a sanitizer report or a broken invariant (the
# reproducer is kept in build-fuzz/findings/<name>/ and named in the output); 2 without clang.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
case "$seconds" in '' | *[!0-9]*) echo "fuzz: SECONDS must be a whole number" >&2; exit 2 ;; esac
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is missing (Debian package clang)" >&2
  exit 2
fi
jobs=${FUZZ_BUILD_JOBS:-6}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORLIX_FUZZ=ON -DORLIX_TESTS=OFF -DORLIX_BENCH=OFF >/dev/null
if ! log=$(cmake --build build-fuzz -j "$jobs" --target fuzz_targets 2>&1); then
  printf '%s\n' "$log" >&2
  exit 1
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=()
for source in fuzz/*.cpp; do
  name=$(basename "$source" .cpp)
  findings="build-fuzz/findings/$name"
  mkdir -p "$scratch/$name" "$findings"
  seeds="fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=""
  if "build-fuzz/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$scratch/$name" $seeds \
    >"$scratch/$name.log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log")
    echo "fuzz: $name: ${runs:-?} inputs in ${seconds} s, nothing found"
  else
    echo "fuzz: $name FOUND A FAULT; reproducer in $findings/:" >&2
    grep -E 'ERROR|SUMMARY|Test unit written|deadly signal' "$scratch/$name.log" | head -n 8 >&2 || true
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults in ${failed[*]}" >&2
  exit 1
fi
