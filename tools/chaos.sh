#!/usr/bin/env bash
# Chaos runs: the game played by seeded random input (orlix-pour --chaos SEED) over every flag set a
# designer can switch on, each seed on a fresh data folder, for about SECONDS seconds in all.
#
#   tools/chaos.sh [SECONDS] [BIN_DIR]     (defaults: 600 seconds, build/bin)
#
# Seeds go 1, 2, 3, ... round the flag sets until the time is spent; each run plays FRAMES frames
# (CHAOS_FRAMES, default 6000) with a quit and a new start on the same data every few thousand.
# A failing run prints its seed, frame, invariant, last inputs and the command that replays it.
# Exits 1 when a run breaks an invariant that is not in EXPECTED_TO_FAIL, 2 on bad arguments.
set -euo pipefail
seconds=${1:-600}
bin=${2:-build/bin}
frames=${CHAOS_FRAMES:-6000}
case "$seconds" in '' | *[!0-9]*) echo "chaos: SECONDS must be a whole number" >&2; exit 2 ;; esac
case "$frames" in '' | *[!0-9]*) echo "chaos: CHAOS_FRAMES must be a whole number" >&2; exit 2 ;; esac
if [ ! -x "$bin/orlix-pour" ]; then
  echo "chaos: $bin/orlix-pour is missing (build first)" >&2
  exit 2
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# name|--set flags. The first is the game as shipped: the A/B tests' concluded values, no overrides.
flag_sets=(
  "final|"
  "level-gifts|isHaveLevelGift=true isHaveNewShopTab=true"
  "old-level-end|isHaveLevelGift=false"
  "lives|isHaveLive=true"
  "bonus|isHaveBonusLevel=true"
  "bonus-watch-ad|isHaveBonusLevelWatchAds=true"
  "hint-buy|isHaveHintBuyImmediately=true"
  "hint-use|isHaveHintUseImmediately=true"
  "hint-popup|isHaveHintWithPopupUse=true"
  "ball|isWaterBall=true"
  "single-pour|isWaterBall=false isMultiTube=false"
  "multi-pour|isWaterBall=false isMultiTube=true"
  "hidden-one|blindMode=1 blankSortBossLevelSpacingV1=true"
  "hidden-run|blindMode=2 blankSortBossLevelSpacingV1=true"
  "minor-tube|isHaveMinorTube=true isFreeMinorTube=true"
  "no-minor-tube|isHaveMinorTube=false"
)

# Faults other branches are mending right now, by the words the chaos report uses for them (a
# pattern for grep, one a line, each with a comment naming the fault and the branch). A run that
# breaks only on one of these counts as expected. Empty now: the level-flow seams it held (keys and
# taps behind popups, the shop during a pour, the minor-tube and hint-board tubes, the balls tab,
# the won level on quit) are merged.
EXPECTED_TO_FAIL=()

started=$(date +%s)
runs=0
expected=0
played=0
failed=0
seed=0
while [ $(($(date +%s) - started)) -lt "$seconds" ]; do
  for entry in "${flag_sets[@]}"; do
    [ $(($(date +%s) - started)) -lt "$seconds" ] || break
    seed=$((seed + 1))
    name=${entry%%|*}
    sets=()
    for flag in ${entry#*|}; do
      sets+=(--set "$flag")
    done
    data=$(mktemp -d)
    runs=$((runs + 1))
    if out=$("$bin/orlix-pour" --headless --fixed-step --chaos "$seed" --frames "$frames" "${sets[@]}" \
      --log-level error --data-dir "$data" 2>&1); then
      played=$((played + frames))
    else
      fault=$(printf '%s\n' "$out" | grep -m 1 '^orlix-pour: chaos seed' || printf '%s\n' "$out" | tail -n 1)
      frame=$(printf '%s\n' "$fault" | sed -n 's/.* at frame \([0-9]*\):.*/\1/p')
      played=$((played + ${frame:-0}))
      known=""
      for pattern in "${EXPECTED_TO_FAIL[@]+"${EXPECTED_TO_FAIL[@]}"}"; do
        if printf '%s\n' "$fault" | grep -q -- "$pattern"; then
          known=$pattern
          break
        fi
      done
      if [ -n "$known" ]; then
        expected=$((expected + 1))
        echo "chaos: [$name] seed $seed: expected (known fault): $fault"
      else
        failed=$((failed + 1))
        echo "chaos: [$name] seed $seed FAILED:" >&2
        printf '%s\n' "$out" | sed -n '/^orlix-pour: chaos seed/,$p' >&2
        [ -n "$fault" ] || printf '%s\n' "$out" | tail -n 20 >&2
      fi
    fi
    rm -rf "$data"
  done
done
echo "chaos: $runs runs over ${#flag_sets[@]} flag sets (seeds 1-$seed), $played frames played," \
  "$failed failed, $expected stopped on a known fault, in $(($(date +%s) - started)) s"
[ "$failed" -eq 0 ]
