#!/usr/bin/env bash
# Runs the game and the tool the way players and scripts do and checks their exit codes and messages:
#   tests/app/exit-codes.sh GAME CLI
set -uo pipefail
game=$1
cli=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# The game keeps drawn pictures in the cache folder: never the player's.
export XDG_CACHE_HOME="$work/cache"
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
# Strict autoplay over the first hidden-layer levels in both reveal modes: every hint move is accepted.
for mode in 1 2; do
  expect 0 "" -- "$game" --headless --autoplay --levels 9 --set blindMode=$mode --data-dir "$work/blind$mode" --log-level error
done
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

# The cosmetics catalogues and the secure store's settings are designer files too, and so are the
# numbers and boards of game_config.json the game must be able to play.
cp "$(dirname "$0")/../../assets/config/online.json" "$work/assets/config/"
# damage FILE TEXT PYTHON: copy the assets, edit FILE with the Python statement (d is its JSON) and
# expect the start to stop naming TEXT.
damage() {
  local file=$1 text=$2 edit=$3
  rm -rf "$work/damaged" && cp -r "$work/assets" "$work/damaged"
  python3 - "$work/damaged/config/$file" "$edit" <<'PY'
import json, sys
path, edit = sys.argv[1], sys.argv[2]
d = json.load(open(path))
exec(edit)
json.dump(d, open(path, "w"))
PY
  expect 1 "$text" -- "$game" --headless --frames 5 --data-dir "$work/damaged-data" --assets-dir "$work/damaged"
}
damage themes.json 'themes.json: themes[0].top' 'd["themes"][0]["top"] = "blue"'
damage themes.json 'themes.json' 'd["themes"] = d["themes"][1:]'
damage tube_skins.json 'tube_skins.json' 'd["skins"] = d["skins"][:3]'
damage tube_skins.json 'tube_skins.json: skins[0].width' 'd["skins"][0]["width"] = "wide"'
damage ball_sets.json 'ball_sets.json' 'd["ballSets"] = []'
damage secure_store.json 'secure_store.json: "cipherPassphrase"' 'd["cipherPassphrase"] = "not hex"'
damage game_config.json 'animDataV1.timeLiquidOut' 'd["animDataV1"]["timeLiquidOut"] = 1e9'
damage game_config.json 'moneyEachLevelRange' 'd["moneyEachLevelRange"] = [-30, -15]'
damage game_config.json 'levelProgressAddValue' 'd["levelProgressAddValue"] = [-1, 50]'
damage game_config.json 'difficultyConfigV3[2].y' 'r = d["difficultyConfigV3"]; r[1], r[2] = r[2], r[1]'
damage game_config.json 'listLevelTutorial.data[1].tubes: the solver proved' 'd["listLevelTutorial"]["data"][1]["tubes"][1]["liquids"] = [0, 1, 1]'
damage game_config.json 'listLevelTutorial.data[0].tubes: the board holds no layer' 'd["listLevelTutorial"]["data"][0]["tubes"] = [{"liquids": []}, {"liquids": []}]'
for file in themes.json tube_skins.json ball_sets.json secure_store.json; do
  rm -rf "$work/damaged" && cp -r "$work/assets" "$work/damaged" && rm "$work/damaged/config/$file"
  expect 1 "$file" -- "$game" --headless --frames 5 --data-dir "$work/damaged-data" --assets-dir "$work/damaged"
done

# A pass phrase changed after records were stored stops the start and leaves the records as they were.
keys="$work/keys"
expect 0 "" -- "$game" --headless --autoplay --levels 1 --data-dir "$keys" --log-level error
before=$(cat "$keys"/settings.json* | md5sum)
for phrase in cipherPassphrase keyNamePassphrase; do
  rm -rf "$work/damaged" && cp -r "$work/assets" "$work/damaged"
  python3 - "$work/damaged/config/secure_store.json" "$phrase" <<'PY'
import json, sys
path, phrase = sys.argv[1], sys.argv[2]
d = json.load(open(path))
d[phrase] = ("1" if d[phrase][0] != "1" else "2") + d[phrase][1:]
json.dump(d, open(path, "w"))
PY
  expect 1 "cannot be read with the pass phrases" -- "$game" --headless --autoplay --levels 1 --data-dir "$keys" --assets-dir "$work/damaged"
done
if [ "$(cat "$keys"/settings.json* | md5sum)" != "$before" ]; then
  echo "FAIL: a run under another pass phrase changed the stored records" >&2
  failures=$((failures + 1))
fi
expect 0 "" -- "$game" --headless --autoplay --levels 1 --data-dir "$keys" --log-level error

# A build without adverts shows none and earns nothing from them: no advert revenue is reported.
rm -rf "$work/damaged" && cp -r "$work/assets" "$work/damaged"
sed -i 's/"IsNoAds": false/"IsNoAds": true/' "$work/damaged/config/services.json"
expect 0 "" -- "$game" --headless --autoplay --levels 2 --data-dir "$work/noads" --assets-dir "$work/damaged" --log-level error
if ! grep -q '"name":"play_level"' "$work/noads/analytics/product.jsonl" ||
  grep -q '"name":"rev_' "$work/noads/analytics/"*.jsonl; then
  echo "FAIL: a run with IsNoAds reported advert revenue (or no play at all)" >&2
  failures=$((failures + 1))
fi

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
expect 0 '"levels":3,"hint":{"total_s"' -- "$cli" solve-times --from 8 --to 10
expect 2 "--to must be a whole number from 8" -- "$cli" solve-times --from 8 --to 7

# The light commands run in orlix-pour-cli itself, which loads none of the game's heavy libraries;
# the others go to orlix-pour-cli-full beside it, and a copy without it says so.
if needed=$(readelf -d "$cli" 2>/dev/null) && [[ "$needed" == *libSDL2* || "$needed" == *libcurl* ]]; then
  echo "FAIL: orlix-pour-cli loads the game's libraries: $(grep -o 'lib[A-Za-z0-9_-]*\.so' <<<"$needed" | tr '\n' ' ')" >&2
  failures=$((failures + 1))
fi
# The picture tools build games of their own that never open or write the player's data folder.
expect 0 "theme_Xmas.png" -- env XDG_DATA_HOME="$work/xdg-data" "$cli" render-tubes --out "$work/tubes"
if [ -e "$work/xdg-data/orlix-pour" ]; then
  echo "FAIL: render-tubes made the player's data folder" >&2
  failures=$((failures + 1))
fi
mkdir -p "$work/lonely"
cp "$cli" "$work/lonely/orlix-pour-cli"
expect 0 '"numberTube":4' -- "$work/lonely/orlix-pour-cli" deal --seed 3 --colors 2 --size 4
expect 1 "cannot start $work/lonely/orlix-pour-cli-full" -- "$work/lonely/orlix-pour-cli" render-tubes --out "$work/lonely"

# Input past a NUL byte would be silently dropped by the JSON reader: the board is refused instead.
board='{"numberTube": 3, "tubes": [{"liquids": [0, 1, 0, 1]}, {"liquids": [1, 0, 1, 0]}, {"liquids": []}]}'
out=$(printf '%s\0junk' "$board" | timeout 20 "$cli" solve 2>&1)
code=$?
if [ $code -ne 2 ] || [[ "$out" != *"NUL byte"* ]]; then
  echo "FAIL: solve with a NUL byte in its input exited $code: $out" >&2
  failures=$((failures + 1))
fi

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
