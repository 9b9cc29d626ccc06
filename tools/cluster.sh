#!/usr/bin/env bash
# A local trial of the deployment operators run: several orlix-pour-server processes behind HAProxy,
# on one PostgreSQL database, all in one folder.
#
#   tools/cluster.sh start --dir DIR [--servers N] [--port P] [--server-binary PATH]
#                          [--rate-limit PER_MINUTE] [--rate-burst N]
#       starts PostgreSQL (a fresh cluster in DIR/pg, on a Unix socket only), N servers (3) on free
#       loopback ports and HAProxy on port P (a free one when 0 or not given), and prints the
#       balancer's address, http://127.0.0.1:PORT. The rate limit (30 a minute after a burst of 10,
#       as the server's own defaults) is kept in the database, so it holds once for the whole
#       deployment, per client address as HAProxy saw it.
#   tools/cluster.sh codes --dir DIR add|list|revoke ...   the server's `codes` commands on its database
#   tools/cluster.sh stop --dir DIR                        stops everything start started
#
# The server binary is --server-binary, else $ORLIX_SERVER_BINARY, else build/bin/orlix-pour-server.
# PostgreSQL refuses to run as root: as root, the cluster runs as the "postgres" user, and DIR is
# made traversable (mode 711) so that user can reach DIR/pg.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
die() { echo "cluster.sh: $*" >&2; exit 1; }

command=${1:-}
[ -n "$command" ] || die "usage: cluster.sh start|codes|stop --dir DIR ..."
shift
dir=""
servers=3
port=0
binary=${ORLIX_SERVER_BINARY:-$here/build/bin/orlix-pour-server}
rate_limit=30
rate_burst=10
rest=()
while [ $# -gt 0 ]; do
  case "$1" in
    --dir) dir=$2; shift 2 ;;
    --servers) servers=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    --server-binary) binary=$2; shift 2 ;;
    --rate-limit) rate_limit=$2; shift 2 ;;
    --rate-burst) rate_burst=$2; shift 2 ;;
    *) rest+=("$1"); shift ;;
  esac
done
[ -n "$dir" ] || die "$command needs --dir DIR"
dir=$(mkdir -p "$dir" && cd "$dir" && pwd)

pg_bin() {
  local bin
  for bin in /usr/lib/postgresql/*/bin; do
    [ -x "$bin/initdb" ] && { echo "$bin"; return 0; }
  done
  return 1
}

# Runs a PostgreSQL binary as the user that owns the cluster.
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

database_url() { echo "postgresql:///postgres?host=$dir/pg&user=postgres"; }

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

stop_all() {
  local pidfile pid
  if [ -f "$dir/haproxy.pid" ]; then
    while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$dir/haproxy.pid"
    rm -f "$dir/haproxy.pid"
  fi
  for pidfile in "$dir"/server-*.pid; do
    [ -f "$pidfile" ] || continue
    pid=$(cat "$pidfile")
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    rm -f "$pidfile"
  done
  if [ -f "$dir/pg/data/postmaster.pid" ]; then
    as_pg "$(pg_bin)/pg_ctl" -D "$dir/pg/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
}

start() {
  local bin
  bin=$(pg_bin) || die "PostgreSQL server binaries not found; run tools/install-deps.sh"
  command -v haproxy >/dev/null || die "haproxy not found; run tools/install-deps.sh"
  [ -x "$binary" ] || die "no server binary at $binary (build it, or give --server-binary)"
  [ ! -e "$dir/pg" ] || die "$dir already holds a cluster; stop it, or use another folder"
  started=0
  trap '[ "$started" = 1 ] || { echo "cluster.sh: start failed; logs are in $dir" >&2; stop_all; }' EXIT

  mkdir -p "$dir/pg"
  if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || die "running as root and there is no postgres user to run PostgreSQL as"
    chmod 711 "$dir"
    chown postgres: "$dir/pg"
  fi
  as_pg "$bin/initdb" -D "$dir/pg/data" -A trust -U postgres >"$dir/pg/initdb.log" 2>&1
  as_pg "$bin/pg_ctl" -D "$dir/pg/data" -w -l "$dir/pg/server.log" \
    -o "-k $dir/pg -c listen_addresses=''" start >/dev/null

  local i backends="" server_port
  for i in $(seq "$servers"); do
    setsid "$binary" --database "$(database_url)" --listen 127.0.0.1 --port 0 \
      --trusted-proxy 127.0.0.1 --per-ip-connections 0 \
      --rate-limit "$rate_limit" --rate-burst "$rate_burst" \
      >"$dir/server-$i.port" 2>"$dir/server-$i.log" </dev/null &
    echo $! >"$dir/server-$i.pid"
    for _ in $(seq 100); do
      [ -s "$dir/server-$i.port" ] && break
      kill -0 "$(cat "$dir/server-$i.pid")" 2>/dev/null || die "server $i did not start (see $dir/server-$i.log)"
      sleep 0.05
    done
    server_port=$(head -n 1 "$dir/server-$i.port")
    [ -n "$server_port" ] || die "server $i printed no port (see $dir/server-$i.log)"
    backends+="    server s$i 127.0.0.1:$server_port"$'\n'
  done

  [ "$port" != 0 ] || port=$(free_port)
  cat >"$dir/haproxy.cfg" <<CFG
global
    maxconn 8000

defaults
    mode http
    timeout connect 2s
    timeout client 30s
    timeout server 10s
    # A request's line and headers must arrive whole within 5 s: slow clients never reach a server.
    timeout http-request 5s
    timeout http-keep-alive 5s
    # The servers name the client from the last X-Forwarded-For entry, which HAProxy appends.
    option forwardfor
    # A request that found its server gone is sent to another one. After an empty answer the
    # request may have run (a use consumed) on the server that died: retried, the player still gets
    # one answer, and the code at worst loses one use that nobody got.
    retries 3
    option redispatch 1
    retry-on conn-failure empty-response

frontend api
    bind 127.0.0.1:$port
    # At most 64 open connections per client address.
    stick-table type ip size 100k expire 60s store conn_cur
    tcp-request connection track-sc0 src
    tcp-request connection reject if { sc0_conn_cur gt 64 }
    default_backend servers

backend servers
    balance roundrobin
    option httpchk GET /helper/get_time_utc
    default-server check inter 500ms fall 2 rise 2
$backends
CFG
  haproxy -c -q -f "$dir/haproxy.cfg" || die "haproxy refused $dir/haproxy.cfg"
  haproxy -D -p "$dir/haproxy.pid" -f "$dir/haproxy.cfg" >"$dir/haproxy.log" 2>&1
  for _ in $(seq 100); do
    curl -fsS -o /dev/null "http://127.0.0.1:$port/helper/get_time_utc" 2>/dev/null && break
    sleep 0.05
  done
  curl -fsS -o /dev/null "http://127.0.0.1:$port/helper/get_time_utc" || die "the balancer does not answer"
  started=1
  echo "http://127.0.0.1:$port" | tee "$dir/address"
}

case "$command" in
  start) start ;;
  stop) stop_all ;;
  codes)
    [ -f "$dir/pg/data/postmaster.pid" ] || die "no cluster running in $dir"
    exec "$binary" codes "${rest[@]}" --database "$(database_url)" ;;
  *) die "unknown command $command (start, codes or stop)" ;;
esac
