#!/usr/bin/env bash
# Installs what is missing, builds the release configuration into build/ and starts the game.
# Every argument is passed to the game: ./run.sh --headless --frames 120 --fixed-step
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORLIX_TESTS=OFF >/dev/null
# The build speaks only when it fails.
if ! log=$(cmake --build build --target orlix-pour orlix-pour-cli 2>&1); then
  printf '%s\n' "$log" >&2
  exit 1
fi
exec ./build/bin/orlix-pour "$@"
