#!/usr/bin/env bash
# Damaged, missing and hostile data folders, met the way a player meets them: the real game starts on
# the folder, then `inspect-save` shows what was kept. Nothing the backup holds may be lost, and the
# backup itself may never be replaced by a damaged generation.
#   tests/app/save-recovery.sh GAME CLI
set -uo pipefail
game=$1
cli=$2
here=$(cd "$(dirname "$0")" && pwd)
edit="python3 $here/save_edit.py"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The game keeps drawn pictures in the cache folder: never the player's.
export XDG_CACHE_HOME="$work/cache"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# field DIR NAME [FILE]: a top-level member of PlayerData as inspect-save shows it (from FILE alone
# when given: settings.json or settings.json.bak).
field() {
  local dir=$1 name=$2 file=${3:-}
  if [ -n "$file" ]; then
    local only="$work/only.$RANDOM"
    mkdir "$only" && cp "$dir/$file" "$only/settings.json"
    dir=$only
  fi
  timeout 20 "$cli" inspect-save --data-dir "$dir" 2>/dev/null | sed -n "s/^    \"$name\": \(.*\),\$/\1/p" | head -n 1
}
start() {  # one short game start on DIR
  timeout 60 "$game" --headless --frames 40 --data-dir "$1" --log-level error >"$1.log" 2>&1
}

# A folder with progress: a few won levels, a backup generation, some ad revenue.
base="$work/base"
timeout 120 "$game" --headless --autoplay --levels 3 --data-dir "$base" --log-level error 2>/dev/null ||
  fail "the first run did not win its levels"
start "$base"  # and one more start, so that the backup holds a service record too
grep -q "out of range" "$base.log" && fail "a record the game wrote fails its own check at the next start: $(grep "out of range" "$base.log")"
reached=$(field "$base" level settings.json.bak)
[ "${reached:-0}" -ge 3 ] || fail "the backup of the first run holds level '${reached}', wanted 3 or more"
revenue=$($edit get "$base/settings.json.bak" ServiceData | python3 -c 'import json,sys; print(json.load(sys.stdin)["revTotalAd"])')

player_value() {  # the stored (encrypted) PlayerData text's position in settings.json: offset length
  python3 - "$1/settings.json" "$($edit name PlayerData)" <<'PY'
import sys
text = open(sys.argv[1], "rb").read()
start = text.index(b'"' + sys.argv[2].encode() + b'"')
value = text.index(b'"string": "', start) + len('"string": "')
print(value, text.index(b'"', value) - value)
PY
}
# damage KIND DIR: one way a settings file goes bad.
damage() {
  local kind=$1 dir=$2
  local file="$dir/settings.json"
  read -r offset length < <(player_value "$dir")
  case $kind in
  char)  # one Base64 character of the stored player record changed for another
    python3 - "$file" "$offset" "$length" <<'PY'
import sys
path, offset, length = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = bytearray(open(path, "rb").read())
at = offset + length // 2
data[at] = ord("A") if data[at] != ord("A") else ord("B")
open(path, "wb").write(data)
PY
    ;;
  char-no-newline) damage char "$dir" && truncate -s -1 "$file" ;;
  bit-*)  # one bit flipped at a seeded place of the file
    python3 - "$file" "${kind#bit-}" <<'PY'
import random, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
rng = random.Random(int(sys.argv[2]))
at = rng.randrange(len(data))
data[at] ^= 1 << rng.randrange(7)
open(path, "wb").write(data)
PY
    ;;
  missing) rm "$file" ;;
  fifo) rm "$file" && mkfifo "$file" ;;
  zero) rm "$file" && ln -s /dev/zero "$file" ;;
  nul) printf '\0{"format": "orlix-pour-settings", "version": 1, "values": []}' >>"$file"
    python3 -c 'import sys; p=sys.argv[1]; d=open(p,"rb").read(); open(p,"wb").write(d.replace(b"\n\0", b"\0", 1))' "$file" ;;
  level | currentBallType | numberInterShow | levelUser)  # decrypts, passes its hash, holds a bad value
    local value
    case $kind in level) value=20000000 ;; currentBallType) value=99999 ;; numberInterShow) value=2147483647 ;; levelUser) value=-7 ;; esac
    $edit get "$file" PlayerData | python3 -c "import json,sys; r=json.load(sys.stdin); r['$kind']=$value; sys.stdout.write(json.dumps(r,separators=(',',':')))" |
      $edit set "$file" PlayerData
    ;;
  esac
}

for kind in char char-no-newline bit-1 bit-2 bit-3 missing fifo zero nul level currentBallType numberInterShow levelUser; do
  dir="$work/$kind"
  cp -r "$base" "$dir"
  damage "$kind" "$dir"
  timeout 20 "$cli" inspect-save --data-dir "$dir" >/dev/null 2>&1
  [ $? -eq 124 ] && fail "$kind: inspect-save hangs on the damaged folder"
  start "$dir" || fail "$kind: the game did not start and quit cleanly ($(tail -n 2 "$dir.log"))"
  level=$(field "$dir" level)
  backup=$(field "$dir" level settings.json.bak)
  ball=$(field "$dir" currentBallType)
  [ "$level" = "$reached" ] || fail "$kind: after one start the player is at level '$level', wanted $reached"
  [ "$backup" = "$reached" ] || fail "$kind: after one start the backup holds level '$backup', wanted $reached"
  [ "$ball" = 0 ] || fail "$kind: after one start the ball set is '$ball', wanted 0"
  [ -p "$dir/settings.json" ] && fail "$kind: the FIFO is still in the settings file's place"
  case $kind in level | currentBallType | numberInterShow | levelUser)
    grep -q "$kind" "$dir.log" || fail "$kind: the start names no fault of the crafted field"
    [ "$(field "$dir" numberInterShow)" != 2147483647 ] || fail "$kind: numberInterShow kept at INT_MAX"
    ;;
  esac
  [ "$kind" = missing ] && ! grep -q "is missing; the settings were read from the backup" "$dir.log" &&
    fail "missing: the start does not say the settings came from the backup"
done

# A service record that decrypts but holds a member of the wrong type: the backup's copy is read and
# the damaged file is kept aside.
dir="$work/service"
cp -r "$base" "$dir"
$edit get "$dir/settings.json" ServiceData | python3 -c 'import json,sys; r=json.load(sys.stdin); r["revTotalAd"]="lots"; r["listPercentileEvent"]=7; sys.stdout.write(json.dumps(r))' |
  $edit set "$dir/settings.json" ServiceData
start "$dir" || fail "service: the game did not start and quit cleanly"
kept=$($edit get "$dir/settings.json" ServiceData | python3 -c 'import json,sys; r=json.load(sys.stdin); print(r["revTotalAd"] if isinstance(r["listPercentileEvent"], list) else "lost")')
python3 -c "import sys; sys.exit(0 if float('$kept') >= float('$revenue') > 0 else 1)" 2>/dev/null ||
  fail "service: the revenue total after one start is '$kept', wanted at least the backup's $revenue"
ls "$dir"/settings.json.damaged-* >/dev/null 2>&1 || fail "service: the damaged settings file was not kept aside"

# Temporary files of interrupted saves go at the next start.
dir="$work/temps"
cp -r "$base" "$dir"
touch "$dir/.settings.json.Ab12Cd" "$dir/.notifications.json.x9Y8z7"
start "$dir"
ls "$dir"/.settings.json.* "$dir"/.notifications.json.* >/dev/null 2>&1 && fail "temps: interrupted saves' temporary files are left"

# Two games on one folder: the second says so and exits 1; the tool still reads the save; TERM and HUP
# quit the first as Escape does.
for sig in TERM HUP; do
  dir="$work/lock-$sig"
  cp -r "$base" "$dir"
  "$game" --headless --autoplay --data-dir "$dir" --log-level error 2>"$dir.log" &
  first=$!
  sleep 2
  out=$(timeout 20 "$game" --headless --frames 5 --data-dir "$dir" 2>&1)
  code=$?
  [ $code -eq 1 ] && [[ "$out" == *"is in use by another Orlix Pour"* ]] ||
    fail "lock: a second game on the folder exited $code: $out"
  timeout 20 "$cli" inspect-save --data-dir "$dir" >/dev/null 2>&1 || fail "lock: inspect-save does not read a folder in use"
  kill -"$sig" $first
  wait $first
  code=$?
  [ $code -eq 0 ] || fail "$sig: the game ended with status $code instead of quitting"
  level=$(field "$dir" level)
  [ "${level:-0}" -ge "$reached" ] || fail "$sig: the save after the quit holds level '$level'"
done

# A file-size limit below the settings file: every save fails with its reason; the game is not killed.
dir="$work/fsize"
cp -r "$base" "$dir"
out=$( (ulimit -f 2 && timeout 60 "$game" --headless --frames 40 --data-dir "$dir") 2>&1)
code=$?
[ $code -eq 1 ] && [[ "$out" == *"File too large"* ]] || fail "fsize: exit $code: $(printf '%s' "$out" | tail -n 3)"
[ "$(field "$dir" level)" = "$reached" ] || fail "fsize: the save was damaged by the refused writes"

exit $((failures > 0))
