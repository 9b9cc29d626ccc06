#!/usr/bin/env bash
# The deployment of tools/cluster.sh, tried through its balancer: three servers on one PostgreSQL.
#   - concurrent uses of a 5-use code from many clients: exactly 5 succeed;
#   - the rate limit holds once for the whole deployment, not once per server;
#   - killing one server under load loses no confirmed use, and the balancer carries on.
# Exits 77 (skipped) when PostgreSQL or HAProxy is not installed.
#   cluster_test.sh SERVER_BINARY
set -uo pipefail
binary=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
cluster=$here/tools/cluster.sh

ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1 || { echo "skipped: no PostgreSQL server binaries"; exit 77; }
command -v haproxy >/dev/null || { echo "skipped: no haproxy"; exit 77; }
command -v curl >/dev/null || { echo "skipped: no curl"; exit 77; }
if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then echo "skipped: root without a postgres user"; exit 77; fi

dir=$(mktemp -d)
trap '"$cluster" stop --dir "$dir"; rm -rf "$dir"' EXIT
failures=0
passes=0
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then echo "ok: $1"; passes=$((passes + 1)); else echo "FAIL: $1: expected $2, got $3"; failures=$((failures + 1)); fi
}

url=$("$cluster" start --dir "$dir" --servers 3 --server-binary "$binary" --rate-limit 1 --rate-burst 5) || exit 1
codes() { "$cluster" codes --dir "$dir" --server-binary "$binary" "$@"; }
used_of() { codes list | awk -F'\t' -v c="$1" '$1 == c { split($4, u, "/"); print u[1] }'; }

# Every request comes from its own loopback address, so that the per-client limit (a burst of 5)
# leaves the races and the load alone.
source_of() { echo "127.$((10 + $1 / 62500)).$(($1 / 250 % 250 + 1)).$(($1 % 250 + 1))"; }

codes add RACE --gold 5 --uses 5 >/dev/null
race=$(seq 60 | xargs -P 60 -I{} sh -c "curl -s --max-time 10 --interface 127.9.0.{} '$url/helper/use_giftcode?code=RACE'" | grep -o '"used":true' | wc -l)
check "60 concurrent uses of a 5-use code through the balancer" 5 "$race"
check "the database counts 5 uses" 5 "$(used_of RACE)"

codes add LIMIT --gold 1 --uses 100 >/dev/null
allowed=0
for _ in $(seq 12); do
  status=$(curl -s -o /dev/null -w '%{http_code}' --interface 127.0.0.1 "$url/helper/check_giftcode?code=LIMIT")
  [ "$status" = 200 ] && allowed=$((allowed + 1))
done
check "one client's checks across three servers allowed by the shared burst" 5 "$allowed"

codes add LOAD --gold 1 --uses 1000000 >/dev/null
out=$dir/load
mkdir -p "$out"
load() {  # load WORKER: uses from fresh addresses for 4 s, one answer a line
  local n=0 end=$((SECONDS + 4))
  while [ $SECONDS -lt $end ]; do
    n=$((n + 1))
    curl -s --max-time 10 --interface "$(source_of $(($1 * 10000 + n)))" "$url/helper/use_giftcode?code=LOAD" || printf 'failed'
    echo
  done >"$out/$1"
}
for w in $(seq 8); do load "$w" & done
sleep 1.5
kill -KILL "$(cat "$dir/server-1.pid")"
wait
confirmed=$(cat "$out"/* | grep -c '"used":true')
failed=$(cat "$out"/* | grep -vc '"used":true')
counted=$(used_of LOAD)
echo "load: $confirmed confirmed uses, $failed other answers, $counted counted by the database"
[ "$confirmed" -gt 100 ] || { echo "FAIL: too little load ($confirmed uses)"; failures=$((failures + 1)); }
if [ "$counted" -lt "$confirmed" ]; then
  echo "FAIL: the database lost confirmed uses ($counted < $confirmed)"; failures=$((failures + 1))
fi
# What the database counted beyond the confirmed ones ran on the killed server as it died.
if [ $((counted - confirmed)) -gt 8 ] || [ "$failed" -gt 8 ]; then
  echo "FAIL: more than the 8 requests in flight went wrong ($failed failed, $((counted - confirmed)) unconfirmed)"
  failures=$((failures + 1))
fi
check "the balancer still answers with one server gone" 200 \
  "$(curl -s -o /dev/null -w '%{http_code}' "$url/helper/get_time_utc")"

echo "cluster: $passes checks passed, $failures failed"
[ "$failures" -eq 0 ]
