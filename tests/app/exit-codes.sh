#!/usr/bin/env bash
# Runs the game and the tool the way players and scripts do and checks their exit codes and messages:
#   tests/app/exit-codes.sh GAME CLI
set -uo pipefail
game=$1
cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
failures=0

# expect CODE TEXT -- COMMAND...: the command exits CODE and its output holds TEXT.
expect() {
  local code=$1 text=$2
  shift 3
  local out got
  out=$(timeout 20 "$@" 2>&1)
  got=$?
  if [ "$got" -ne "$code" ] || [[ "$out" != *"$text"* ]]; then
    echo "FAIL: $* -> exit $got (wanted $code with '$text'):" >&2
    printf '%s\n' "$out" | tail -n 5 >&2
    failures=$((failures + 1))
  fi
}

data="$work/data"
expect 1 "no display: run with --headless" -- env SDL_VIDEODRIVER=dummy "$game" --data-dir "$data"
expect 1 "no display: run with --headless" -- env SDL_VIDEODRIVER=offscreen "$game" --data-dir "$data"
expect 2 "--levels: needs --autoplay" -- "$game" --headless --levels 1 --data-dir "$data"
expect 1 "after 0 of 50 levels" -- "$game" --headless --autoplay --levels 50 --frames 30 --data-dir "$data"
expect 0 "" -- "$game" --headless --autoplay --levels 2 --data-dir "$data" --log-level error
expect 1 "cannot create data folder /proc/x" -- "$game" --headless --frames 5 --data-dir /proc/x

# Designer files: missing and malformed both stop the start, naming the file.
mkdir -p "$work/assets"
cp -r "$(dirname "$0")/../../assets/." "$work/assets/"
rm "$work/assets/config/game_config.json"
expect 1 "game_config.json" -- "$game" --headless --frames 5 --data-dir "$data" --assets-dir "$work/assets"
echo '{ "difficultyConfigV3": [[1, 2' >"$work/assets/config/game_config.json"
expect 1 "game_config.json" -- "$game" --headless --frames 5 --data-dir "$data" --assets-dir "$work/assets"
cp "$(dirname "$0")/../../assets/config/game_config.json" "$work/assets/config/"
sed -i 's/{"flag": "isHaveUndo", "is"/{"flag": "isHaveUndoo", "is"/' "$work/assets/config/services.json"
expect 1 'services.json: abTestTable[3].variant[0].flag: unknown flag "isHaveUndoo"' -- "$game" --headless --frames 5 --data-dir "$data" --assets-dir "$work/assets"
cp "$(dirname "$0")/../../assets/config/services.json" "$work/assets/config/"
echo '{ "gameApiServer": "ftp://127.0.0.1:8787" }' >"$work/assets/config/online.json"
expect 1 "online.json: gameApiServer: expected an http: or https: address" -- "$game" --headless --frames 5 --data-dir "$data" --assets-dir "$work/assets"
rm "$work/assets/config/online.json"
expect 1 "online.json does not exist" -- "$game" --headless --frames 5 --data-dir "$data" --assets-dir "$work/assets"

# Every save of the run fails (the settings file links into a folder that does not exist).
mkdir -p "$work/unsaved"
ln -s /proc/no-such-folder/settings.json "$work/unsaved/settings.json"
expect 1 "saves of this run was written" -- "$game" --headless --autoplay --levels 1 --data-dir "$work/unsaved"

# The log level of the command line wins over the developer switch kept in the settings.
mkdir -p "$work/dev"
echo '{"format":"orlix-pour-settings","version":1,"values":[{"key":"Dev.Logging","int":1}]}' >"$work/dev/settings.json"
out=$("$game" --headless --frames 5 --data-dir "$work/dev" 2>&1)
if [[ "$out" != *"[info]"* ]]; then
  echo "FAIL: the developer switch lets no info line through" >&2
  failures=$((failures + 1))
fi
out=$("$game" --headless --frames 5 --data-dir "$work/dev" --log-level error 2>&1)
if [[ "$out" == *"[info]"* ]]; then
  echo "FAIL: --log-level error still lets info lines through the developer switch" >&2
  failures=$((failures + 1))
fi

expect 0 "" -- "$game" --headless --dev --frames 30 --data-dir "$work/devmenu" --log-level error
expect 0 "usage: orlix-pour-cli" -- "$cli" --help
expect 2 "unknown command 'no-such-command'" -- "$cli" no-such-command
expect 0 "PlayerData read from settings.json" -- "$cli" inspect-save --data-dir="$data"

# The level atlas: bad ranges are usage errors; a short range writes the page and one JSON line a level.
expect 2 "--to 3 is below --from 5" -- "$cli" level-atlas --from 5 --to 3 --out "$work/atlas.html"
expect 2 "--out FILE.html is required" -- "$cli" level-atlas --from 0 --to 3
expect 2 "--from must be a whole number" -- "$cli" level-atlas --from -1 --to 3 --out "$work/atlas.html"
expect 1 "level-atlas: " -- "$cli" level-atlas --from 0 --to 2 --out /proc/atlas.html
expect 0 "wrote $work/atlas.html: 4 levels" -- "$cli" level-atlas --from 0 --to 3 --final-flags --out "$work/atlas.html" --json "$work/atlas.jsonl"
if [ "$(grep -c '"counter":' "$work/atlas.jsonl" 2>/dev/null)" != 4 ]; then
  echo "FAIL: level-atlas --json did not write one line per level" >&2
  failures=$((failures + 1))
fi

exit $((failures > 0))
