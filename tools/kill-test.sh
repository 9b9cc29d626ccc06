#!/usr/bin/env bash
# Crash test: starts the game in autoplay on one data folder, kills it with SIGKILL at a random
# moment, and checks after every kill that the save still loads and that the level never went back.
#
#   tools/kill-test.sh [KILLS] [BIN_DIR]     (defaults: 200 kills, build/bin)
#
# Prints one summary line; exits 1 on the first lost or unreadable save, 2 on bad arguments.
set -euo pipefail
kills=${1:-200}
bin=${2:-build/bin}
case "$kills" in '' | *[!0-9]*) echo "kill-test: KILLS must be a whole number" >&2; exit 2 ;; esac
for tool in orlix-pour orlix-pour-cli; do
  if [ ! -x "$bin/$tool" ]; then
    echo "kill-test: $bin/$tool is missing (build first)" >&2
    exit 2
  fi
done

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The game keeps drawn pictures in the cache folder: never the player's.
export XDG_CACHE_HOME="$data/.cache"

# The level stored in the save, or a message on stderr and exit 1 when it cannot be read.
stored_level() {
  local out
  if ! out=$("$bin/orlix-pour-cli" inspect-save --data-dir "$data" 2>"$data/inspect.err"); then
    echo "kill-test: the save does not load after kill $1:" >&2
    cat "$data/inspect.err" >&2
    return 1
  fi
  # A save that does not exist yet (killed before the first write) counts as level 0.
  local level
  level=$(printf '%s\n' "$out" | sed -n 's/^    "level": \(-\{0,1\}[0-9]*\),$/\1/p' | head -n 1)
  echo "${level:-0}"
}

previous=0
started=$(date +%s)
for ((i = 1; i <= kills; i++)); do
  "$bin/orlix-pour" --headless --autoplay --data-dir "$data" --log-level error 2>>"$data/game.err" &
  pid=$!
  # A random moment between 20 ms and 1.5 s: start-up, mid-level, level end and mid-save all get hit.
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.02 + (r % 1480) / 1000 }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  level=$(stored_level "$i") || exit 1
  if [ "$level" -lt "$previous" ]; then
    echo "kill-test: kill $i took the level back from $previous to $level" >&2
    exit 1
  fi
  previous=$level
done
echo "kill-test: $kills kills in $(($(date +%s) - started)) s, save loaded after each, level 0 -> $previous, never went back"
