#!/usr/bin/env bash
# Soak test: the game plays itself headless for MINUTES while its resident memory is sampled; fails
# when memory keeps growing after warm-up.
#
#   tools/soak.sh [MINUTES] [BIN_DIR]        (defaults: 10 minutes, build/bin)
#
# Samples VmRSS every SAMPLE_SECONDS (default 10). The first fifth of the run is warm-up; the run
# fails when the mean of the last fifth exceeds the mean of the second fifth by more than
# GROWTH_PERCENT (default 10) percent and 8 MB, or when the game dies before the end. The anonymous
# part (RssAnon: the heap, the arenas, thread stacks) is reported beside it, since the pages of the
# program and its libraries come and go with the machine's page cache. The peak resident memory
# (VmHWM) is read at the end, since the samples miss the short peaks of hard hint searches.
#
# The game logs at the error level only: the session's log list (SaveLog, sent with a bug report)
# keeps every line the game writes for the whole run, so at the default level an autoplay run grows
# by the lines it writes (a few MB a minute), which is not the memory this run looks for.
set -euo pipefail
minutes=${1:-10}
bin=${2:-build/bin}
interval=${SAMPLE_SECONDS:-10}
limit=${GROWTH_PERCENT:-10}
case "$minutes" in '' | *[!0-9]*) echo "soak: MINUTES must be a whole number" >&2; exit 2 ;; esac
if [ ! -x "$bin/orlix-pour" ]; then
  echo "soak: $bin/orlix-pour is missing (build first)" >&2
  exit 2
fi

data=$(mktemp -d)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The game keeps drawn pictures in the cache folder: never the player's.
export XDG_CACHE_HOME="$data/.cache"
"$bin/orlix-pour" --headless --autoplay --data-dir "$data" --log-level error 2>"$data/game.err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

samples=()
end=$(($(date +%s) + minutes * 60))
while [ "$(date +%s)" -lt "$end" ]; do
  sleep "$interval"
  if ! rss=$(awk '/^VmRSS:/ { r = $2 } /^RssAnon:/ { a = $2 } END { if (r != "") print r, a + 0 }' \
    "/proc/$pid/status" 2>/dev/null) || [ -z "$rss" ]; then
    echo "soak: the game stopped after ${#samples[@]} samples:" >&2
    tail -n 20 "$data/game.err" >&2
    exit 1
  fi
  samples+=("$rss")
done
peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

level=$("$bin/orlix-pour-cli" inspect-save --data-dir "$data" 2>/dev/null |
  sed -n 's/^    "level": \([0-9]*\),$/\1/p' | head -n 1)
printf '%s\n' "${samples[@]}" | awk -v limit="$limit" -v minutes="$minutes" -v level="${level:-?}" -v peak="${peak:-0}" '
  { rss[NR] = $1; anon[NR] = $2 }
  END {
    n = NR
    if (n < 5) { print "soak: too few samples (" n ") for a verdict"; exit 1 }
    fifth = int(n / 5)
    for (i = fifth + 1; i <= 2 * fifth; i++) { early += rss[i]; earlyAnon += anon[i] }
    for (i = n - fifth + 1; i <= n; i++) { late += rss[i]; lateAnon += anon[i] }
    early /= fifth; late /= fifth; earlyAnon /= fifth; lateAnon /= fifth
    min = rss[1]; max = rss[1]
    for (i = 1; i <= n; i++) { if (rss[i] < min) min = rss[i]; if (rss[i] > max) max = rss[i] }
    growth = (late - early) * 100 / early
    printf "soak: %d min, %d samples, level reached %s, RSS min %.1f MB max %.1f MB (peak %.1f MB), after warm-up %.1f MB -> %.1f MB (%+.1f %%), anonymous %.1f MB -> %.1f MB\n",
      minutes, n, level, min / 1024, max / 1024, peak / 1024, early / 1024, late / 1024, growth, earlyAnon / 1024, lateAnon / 1024
    if (growth > limit && late - early > 8192) { print "soak: resident memory keeps growing"; exit 1 }
  }'
