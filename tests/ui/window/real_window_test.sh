#!/usr/bin/env bash
# The game in a real X window under Xvfb, driven by xdotool as a player would: win the first level,
# go on from the level-end screen, open the settings and toggle sound. At each step the window's
# pixels are compared with what the same scene draws offscreen (orlix-pour-cli window-plan).
#
# Usage: real_window_test.sh ORLIX_POUR ORLIX_POUR_CLI
# Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb, xdotool or xwd, or no X server could start).
set -uo pipefail

game=$1
cli=$2
size=540x960
flags=(--set isHaveLevelGift=true)
# Each expected colour may take this long to appear, and may differ by this much per channel
# (the two renderers blend edges alike, but the window's format may round).
timeout_s=20
tolerance=24

skip() {
  echo "SKIPPED: $*"
  exit 77
}

for tool in Xvfb xdotool xwd python3; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (tools/install-deps.sh installs it)"
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# The game keeps drawn pictures in the cache folder: never the player's.
export XDG_CACHE_HOME="$work/cache"

# A free display number: the first whose lock file is absent.
display=
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display=":$n"
    break
  fi
done
[ -n "$display" ] || skip "no free X display number"
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do
  DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 || skip "Xvfb did not start: $(tail -1 "$work/xvfb.log")"
export DISPLAY=$display

if ! "$cli" window-plan --size "$size" "${flags[@]}" >"$work/plan" 2>"$work/plan.err"; then
  echo "FAILED: window-plan: $(grep -v '\[warning\]' "$work/plan.err" | tail -3)"
  exit 1
fi

# The real window: the x11 driver whatever the caller set; no sound device; the window's own clock.
mkdir -p "$work/data"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
  "$game" --size "$size" --data-dir "$work/data" "${flags[@]}" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Orlix Pour$' 2>/dev/null | head -1)
[ -n "$window" ] || { echo "FAILED: no game window appeared"; tail -5 "$work/game.log"; exit 1; }

# The colour of window pixel (x, y) as "R G B", read from an xwd capture of the window.
pixel() {
  xwd -silent -id "$window" >"$work/shot.xwd" 2>/dev/null || return 1
  python3 - "$work/shot.xwd" "$1" "$2" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
h = struct.unpack('>25I', data[:100])
header_size, width, height = h[0], h[4], h[5]
byte_order, bits_per_pixel, bytes_per_line, ncolors = h[7], h[11], h[12], h[19]
rmask, gmask, bmask = h[14], h[15], h[16]
x, y = int(sys.argv[2]), int(sys.argv[3])
if bits_per_pixel != 32 or not (0 <= x < width and 0 <= y < height):
    sys.exit(1)
offset = header_size + ncolors * 12 + y * bytes_per_line + x * 4
word = struct.unpack('<I' if byte_order == 0 else '>I', data[offset:offset + 4])[0]
def channel(mask):
    shift = (mask & -mask).bit_length() - 1
    return (word & mask) >> shift
print(channel(rmask), channel(gmask), channel(bmask))
PY
}

steps=0
while read -r kind a b c d e name; do
  case "$kind" in
    tap)
      xdotool mousemove --window "$window" "$a" "$b" mousedown 1
      sleep 0.1
      xdotool mouseup 1
      # Off the button again, so no hover tint is left on it.
      xdotool mousemove --window "$window" 2 2
      ;;
    wait)
      sleep "$a"
      ;;
    expect)
      deadline=$((SECONDS + timeout_s))
      seen=
      while :; do
        seen=$(pixel "$a" "$b") || seen="unreadable"
        read -r r g bl <<<"$seen"
        if [ "$seen" != "unreadable" ] && [ $(( (r-c)*(r-c) < tolerance*tolerance )) = 1 ] &&
           [ $(( (g-d)*(g-d) < tolerance*tolerance )) = 1 ] && [ $(( (bl-e)*(bl-e) < tolerance*tolerance )) = 1 ]; then
          break
        fi
        if [ $SECONDS -ge $deadline ]; then
          echo "FAILED: at ($a, $b) on $name the window shows $seen, the scene draws $c $d $e"
          # ORLIX_WINDOW_SHOT=FILE keeps the last capture (an xwd file) for a look at what went wrong.
          [ -n "${ORLIX_WINDOW_SHOT:-}" ] && cp "$work/shot.xwd" "$ORLIX_WINDOW_SHOT"
          tail -5 "$work/game.log"
          exit 1
        fi
        sleep 0.25
      done
      steps=$((steps + 1))
      ;;
  esac
done <"$work/plan"

# Escape quits; the game ends normally and has saved the toggled sound.
xdotool key --window "$window" Escape
for _ in $(seq 1 50); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "FAILED: the game did not quit on Escape"
  exit 1
fi
wait "$game_pid"
code=$?
game_pid=
[ "$code" = 0 ] || { echo "FAILED: the game exited with $code"; tail -5 "$work/game.log"; exit 1; }
"$cli" inspect-save --data-dir "$work/data" 2>/dev/null | grep -q '"isSoundOn": true' ||
  { echo "FAILED: the saved record does not hold the sound switched on"; exit 1; }
echo "1 passed, 0 failed ($steps pixel checks)"
