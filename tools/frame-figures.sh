#!/usr/bin/env bash
# The game's start, memory and frame costs beside bare SDL's, so they can be measured again.
#
#   tools/frame-figures.sh [SECONDS] [BIN_DIR]        (defaults: 4 seconds, build/bin)
#
# Needs a release build with the benchmarks (build/bin/orlix-pour, bench_bare_sdl,
# bench_game_frame). Prints, each as the median of five runs where it is a single run:
#   - start: wall and CPU seconds of a headless run of one frame, and of one with a screenshot
#     (the first frame drawn; with the drawn pictures' cache filled by an earlier run, as at a
#     player's every start but the first, and with an empty one), beside bench_bare_sdl's start of
#     the same SDL subsystems;
#   - memory: resident MB of a headless autoplay run after SECONDS;
#   - autoplay: wall seconds for ten levels headless;
#   - window (where Xvfb is installed): wall seconds of a windowed run of one frame (the first frame
#     presented, cache filled) beside bench_bare_sdl's start under the same X server; CPU
#     milliseconds per frame of the game's window, from the
#     difference between a run of 60 and one of 60 + 60*SECONDS frames, beside bench_bare_sdl's
#     idle window frame under the same X server;
#   - frames: bench_game_frame's idle and autoplay frames, undrawn and drawn, and bench_bare_sdl's
#     offscreen clear-and-present floor, each as the median (with the lowest and highest) of five
#     repetitions, and the drawn autoplay frame as a multiple of the floor.
set -euo pipefail
seconds=${1:-4}
bin=${2:-build/bin}
case "$seconds" in '' | *[!0-9]*) echo "frame-figures: SECONDS must be a whole number" >&2; exit 2 ;; esac
for exe in orlix-pour bench_bare_sdl bench_game_frame; do
  if [ ! -x "$bin/$exe" ]; then
    echo "frame-figures: $bin/$exe is missing (build the release build with benchmarks first)" >&2
    exit 2
  fi
done
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
work=$(mktemp -d)
# The game's cache of drawn pictures: the run's own, never the player's.
export XDG_CACHE_HOME="$work/cache"
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Prints "WALL CPU" seconds of one run of the command.
timed() {
  local out="$work/time.$$"
  /usr/bin/time -f "%e %U %S" -o "$out" "$@" >/dev/null 2>&1 || true
  awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$out"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
runs() {
  local i
  for i in 1 2 3 4 5; do timed "$@" --data-dir "$(mktemp -d -p "$work")"; done
}

echo "== start (median of 5, seconds)"
SDL_VIDEODRIVER=dummy runs "$bin/orlix-pour" --headless --frames 1 --log-level error >"$work/start"
echo "headless, one frame:         wall $(cut -d' ' -f1 "$work/start" | median)  cpu $(cut -d' ' -f2 "$work/start" | median)"
SDL_VIDEODRIVER=dummy runs "$bin/orlix-pour" --headless --frames 1 --screenshot "$work/first.png" \
  --log-level error >"$work/shot"
echo "headless, first frame drawn: wall $(cut -d' ' -f1 "$work/shot" | median)  cpu $(cut -d' ' -f2 "$work/shot" | median)"
for i in 1 2 3 4 5; do
  XDG_CACHE_HOME="$work/cold.$i" SDL_VIDEODRIVER=dummy timed "$bin/orlix-pour" --headless --frames 1 \
    --screenshot "$work/first.png" --log-level error --data-dir "$(mktemp -d -p "$work")"
done >"$work/cold"
echo "  the same, art cache empty: wall $(cut -d' ' -f1 "$work/cold" | median)  cpu $(cut -d' ' -f2 "$work/cold" | median)"
SDL_VIDEODRIVER=dummy "$bin/bench_bare_sdl" --benchmark_filter=BM_BareSdlFirstFrame 2>/dev/null |
  awk '/^BM_/ { printf "bare SDL start:              wall %.3f  cpu %.3f\n", $2 / 1000, $4 / 1000 }'

echo "== memory"
data=$(mktemp -d -p "$work")
SDL_VIDEODRIVER=dummy "$bin/orlix-pour" --headless --autoplay --data-dir "$data" --log-level error >/dev/null 2>&1 &
pid=$!
sleep "$seconds"
rss=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status" 2>/dev/null || echo "?")
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "resident after ${seconds} s of autoplay: ${rss} MB"

echo "== autoplay"
SDL_VIDEODRIVER=dummy timed "$bin/orlix-pour" --headless --autoplay --levels 10 --log-level error \
  --data-dir "$(mktemp -d -p "$work")" | awk '{ print "ten levels headless: wall " $1 " s" }'

if command -v Xvfb >/dev/null 2>&1; then
  echo "== window under Xvfb"
  display=
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=:$n; break; fi
  done
  Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
  DISPLAY=$display SDL_VIDEODRIVER=x11 runs "$bin/orlix-pour" --frames 1 --log-level error >"$work/window"
  echo "game window, first frame:    wall $(cut -d' ' -f1 "$work/window" | median)  cpu $(cut -d' ' -f2 "$work/window" | median)"
  DISPLAY=$display SDL_VIDEODRIVER=x11 "$bin/bench_bare_sdl" --benchmark_filter=BM_BareSdlFirstFrame 2>/dev/null |
    awk '/^BM_/ { printf "bare SDL window start:       wall %.3f  cpu %.3f\n", $2 / 1000, $4 / 1000 }'
  long=$((60 + 60 * seconds))
  short_cpu=$(DISPLAY=$display SDL_VIDEODRIVER=x11 timed "$bin/orlix-pour" --frames 60 --log-level error \
    --data-dir "$(mktemp -d -p "$work")" | cut -d' ' -f2)
  long_cpu=$(DISPLAY=$display SDL_VIDEODRIVER=x11 timed "$bin/orlix-pour" --frames "$long" --log-level error \
    --data-dir "$(mktemp -d -p "$work")" | cut -d' ' -f2)
  awk -v s="$short_cpu" -v l="$long_cpu" -v n=$((long - 60)) \
    'BEGIN { printf "game window: %.2f ms CPU a frame\n", (l - s) * 1000 / n }'
  DISPLAY=$display SDL_VIDEODRIVER=x11 "$bin/bench_bare_sdl" --benchmark_filter=BM_BareSdlWindowFrame 2>/dev/null |
    awk '/^BM_/ { printf "bare window: %.2f ms CPU a frame\n", $4 / 1000 }'
fi

echo "== frames (microseconds; CPU column; median, spread and cv of five repetitions)"
# The floor and the frames are measured in turn in the same run: both move with the machine's load.
reps=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=false --benchmark_display_aggregates_only=false)
SDL_VIDEODRIVER=dummy "$bin/bench_bare_sdl" --benchmark_filter=BM_OffscreenClearPresent "${reps[@]}" 2>/dev/null |
  grep '^BM_' >"$work/floor"
SDL_VIDEODRIVER=dummy "$bin/bench_game_frame" --benchmark_filter='Idle|Autoplay' "${reps[@]}" 2>/dev/null |
  grep '^BM_' >"$work/frames"
# One line a benchmark: median, lowest and highest of the repetitions' CPU times, and the cv.
summarise() {
  awk '$1 !~ /_(mean|median|stddev|cv)$/ { t[$1] = t[$1] " " $4; order[$1] = ++n }
       $1 ~ /_cv$/ { name = $1; sub(/_cv$/, "", name); cv[name] = $4 }
       END {
         for (name in order) {
           k = split(substr(t[name], 2), v, " ")
           for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] + 0 < v[i] + 0) { x = v[i]; v[i] = v[j]; v[j] = x }
           printf "%s median %s (%s-%s) cv %s%%\n", name, v[int((k + 1) / 2)], v[1], v[k], cv[name]
         }
       }' "$1" | sort
}
summarise "$work/frames"
summarise "$work/floor"
floor=$(summarise "$work/floor" | awk '{ print $3 }')
summarise "$work/frames" | awk -v floor="$floor" '/^BM_GameAutoplayFrame\/1/ {
  printf "autoplay drawn / clear-and-present floor: %.2f (goal: at most 3)\n", $3 / floor }'
