#!/usr/bin/env python3
"""Slow-client attack on the game API server, with the latency of normal requests measured under it.

    tools/slow-clients.py SECONDS --url http://127.0.0.1:PORT [--clients 500] [--per-address 16]
                          [--interval 2] [--term-pid PID]

Opens CLIENTS connections that each send a request's first line and then one header line every
INTERVAL seconds, never finishing, spread over loopback source addresses (127.0.0.2, 127.0.0.3, ...)
PER-ADDRESS at a time so that a per-address limit does not simply refuse them. Meanwhile it sends
normal requests (GET /helper/get_time_utc, a new connection each, from 127.0.0.1) and prints their
count, failures and latency percentiles. With --term-pid it then sends SIGTERM to that process while
the slow clients are still connected and prints how long the process took to exit.
Only loopback addresses are ever contacted; every loop ends by SECONDS.
"""
import argparse
import http.client
import os
import signal
import socket
import sys
import threading
import time
import urllib.parse


def slow_client(host, port, source, stop, interval, held):
    try:
        sock = socket.create_connection((host, port), timeout=5, source_address=(source, 0))
    except OSError:
        return
    try:
        sock.sendall(b"GET /helper/get_time_utc HTTP/1.1\r\nHost: x\r\n")
        with held[1]:
            held[0] += 1
        n = 0
        while not stop.wait(interval):
            n += 1
            sock.sendall(b"X-Slow-%d: 1\r\n" % n)
    except OSError:
        pass
    finally:
        with held[1]:
            held[0] -= 1
        sock.close()


def percentile(sorted_values, p):
    if not sorted_values:
        return float("nan")
    index = min(len(sorted_values) - 1, int(round(p / 100.0 * (len(sorted_values) - 1))))
    return sorted_values[index]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("seconds", type=float)
    parser.add_argument("--url", required=True)
    parser.add_argument("--clients", type=int, default=500)
    parser.add_argument("--per-address", type=int, default=16)
    parser.add_argument("--interval", type=float, default=2.0)
    parser.add_argument("--term-pid", type=int, default=0)
    args = parser.parse_args()

    target = urllib.parse.urlparse(args.url)
    host, port = target.hostname, target.port or 80
    if not host.startswith("127.") and host not in ("localhost", "::1"):
        sys.exit("slow-clients: only loopback addresses are attacked")

    stop = threading.Event()
    held = [0, threading.Lock()]
    threads = []
    for i in range(args.clients):
        source = "127.0.%d.%d" % (2 + (i // args.per_address) // 250, 2 + (i // args.per_address) % 250)
        t = threading.Thread(target=slow_client, args=(host, port, source, stop, args.interval, held), daemon=True)
        t.start()
        threads.append(t)
    time.sleep(min(2.0, args.seconds / 4))

    latencies = []
    failures = 0
    end = time.monotonic() + args.seconds
    while time.monotonic() < end:
        start = time.monotonic()
        try:
            connection = http.client.HTTPConnection(host, port, timeout=10)
            connection.request("GET", target.path.rstrip("/") + "/helper/get_time_utc")
            answer = connection.getresponse()
            answer.read()
            connection.close()
            if answer.status != 200:
                failures += 1
        except OSError:
            failures += 1
        latencies.append((time.monotonic() - start) * 1000.0)
        time.sleep(0.01)
    latencies.sort()
    with held[1]:
        connected = held[0]
    print("slow clients connected: %d of %d" % (connected, args.clients))
    print("normal requests: %d, failed: %d" % (len(latencies), failures))
    print("latency ms: p50 %.2f  p99 %.2f  max %.2f" % (
        percentile(latencies, 50), percentile(latencies, 99), latencies[-1] if latencies else float("nan")))

    if args.term_pid:
        start = time.monotonic()
        os.kill(args.term_pid, signal.SIGTERM)
        deadline = start + 60
        while time.monotonic() < deadline:
            try:
                os.kill(args.term_pid, 0)
                with open("/proc/%d/stat" % args.term_pid) as stat:
                    if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                        break  # exited, not yet reaped by its parent
            except (ProcessLookupError, FileNotFoundError):
                break
            try:
                # A child of ours must be reaped to disappear; anyone else's is reaped by its parent.
                if os.waitpid(args.term_pid, os.WNOHANG)[0] == args.term_pid:
                    break
            except ChildProcessError:
                pass
            time.sleep(0.005)
        print("SIGTERM to exit: %.3f s" % (time.monotonic() - start))
    stop.set()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
