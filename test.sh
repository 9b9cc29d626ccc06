#!/usr/bin/env bash
# Installs what is missing, checks that game code keeps to namespace Orlix, builds every test with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-test/ and runs them all through CTest;
# then builds the threaded tests with ThreadSanitizer into build-tsan/ and runs those; then attacks the
# API server with slow clients briefly (tools/slow-clients.py); then kills the game at random moments
# of autoplay (tools/kill-test.sh), plays it by seeded random input over the designer flag sets
# (tools/chaos.sh) and fuzzes every target briefly when clang is installed (tools/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

# Game code declares nothing at global scope (see docs/design.md, Style): a quick read before the builds.
python3 tools/check-namespaces.py

# At most six compile jobs unless ORLIX_JOBS says otherwise: the machine is shared.
jobs=${ORLIX_JOBS:-6}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tools/tsan.supp}
# Tests never open a window or reach an audio device.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# The game keeps drawn pictures in the cache folder: the tests' own, never the player's.
cache_home=$(mktemp -d)
trap 'rm -rf "$cache_home"' EXIT
export XDG_CACHE_HOME=$cache_home

# The sanitizer builds skip the benchmarks and treat warnings as errors. A wrong #include between
# folders fails these builds too (see the layer table in CMakeLists.txt).
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORLIX_SANITIZE=address -DORLIX_BENCH=OFF -DORLIX_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

# Every text of every screen fits its label and keeps clear of the elements around it, in each of
# the five languages (one game per picture, the pictures of a language side by side in $jobs processes).
fit_failed=0
for language in English French German Japanese Korean; do
  if ! build-test/bin/orlix-pour-cli render-screens --language "$language" --check-fit --jobs "$jobs" >"build-test/check-fit-$language.txt" 2>&1; then
    grep -E 'check-fit|render-screens' "build-test/check-fit-$language.txt" >&2 || true
    fit_failed=1
  fi
done
[ "$fit_failed" -eq 0 ] || { echo "test.sh: texts do not fit (render-screens --check-fit)" >&2; exit 1; }

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORLIX_SANITIZE=thread -DORLIX_BENCH=OFF -DORLIX_WERROR=ON >/dev/null
cmake --build build-tsan -j "$jobs" --target threaded_tests
ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L threaded

# The slow-client attack on the server, briefly (tools/slow-clients.py SECONDS runs it longer):
# normal requests must all be answered while 200 slow clients hold connections, and SIGTERM stop it.
server_data=$(mktemp -d)
coproc SERVER { exec build-test/bin/orlix-pour-server --data-dir "$server_data" --port 0 2>/dev/null; }
server_pid=$SERVER_PID
read -r server_port <&"${SERVER[0]}"
python3 tools/slow-clients.py 3 --clients 200 --url "http://127.0.0.1:$server_port" --term-pid "$server_pid"
wait "$server_pid" 2>/dev/null || true
rm -rf "$server_data"

# The game itself killed at random moments of autoplay: the save always loads and never goes back.
./tools/kill-test.sh 25 build-test/bin

# The chaos player over every designer flag set, briefly (tools/chaos.sh 1800 for a real run).
CHAOS_FRAMES=${CHAOS_FRAMES:-4000} ./tools/chaos.sh 120 build-test/bin

# A short fuzzing pass over every target when clang is there (tools/fuzz.sh 60 for a real run).
if command -v clang++ >/dev/null 2>&1; then
  FUZZ_BUILD_JOBS=$jobs ./tools/fuzz.sh 10
else
  echo "test.sh: clang++ not found, fuzzing skipped" >&2
fi
