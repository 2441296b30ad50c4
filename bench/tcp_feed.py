#!/usr/bin/env python3
"""Lines from a TCP port, end to end: a TNC on 127.0.0.1 that zorp connects to (TNC port
"tcp:127.0.0.1:PORT"), sending monitored lines of the demo traffic and the fuzz corpus as fast as
zorp takes them (or at --rate lines per second), then timing how long until zorp has taken
everything from its socket. Stops by itself after --timeout seconds.

    bench/tcp_feed.py --port-file F [--lines N] [--rate R] [--timeout S]

The port it listens on is written to F as soon as it listens."""
import argparse
import pathlib
import socket
import sys
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent


def corpus():
    lines = []
    for raw in (ROOT / "data" / "DEMO" / "TRAFFIC.SIM").read_text(encoding="latin-1").splitlines():
        head, _, line = raw.partition(" ")
        try:
            float(head)
        except ValueError:
            continue
        lines.append(line.replace("<T>", "241200/").replace("<OWN>", "N0CALL   "))
    for f in sorted((ROOT / "fuzz" / "corpus" / "rcvpkt").iterdir()):
        for line in f.read_bytes()[1:].decode("latin-1").split("\r"):
            if line.strip():
                lines.append(line)
    return [l.encode("latin-1") + b"\r" for l in lines]


def unread_bytes(peer_port, listen_port):
    """Bytes waiting in zorp's receive queue (its socket's rx_queue in /proc/net/tcp)."""
    local = "0100007F:%04X" % peer_port
    remote = "0100007F:%04X" % listen_port
    for row in pathlib.Path("/proc/net/tcp").read_text().splitlines()[1:]:
        f = row.split()
        if f[1] == local and f[2] == remote:
            return int(f[4].split(":")[1], 16)
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port-file", required=True)
    ap.add_argument("--lines", type=int, default=100000)
    ap.add_argument("--rate", type=float, default=0, help="lines per second, 0 = as fast as taken")
    ap.add_argument("--timeout", type=float, default=120)
    a = ap.parse_args()
    deadline = time.monotonic() + a.timeout

    srv = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    srv.bind(("127.0.0.1", 0))
    srv.listen(1)
    srv.settimeout(a.timeout)
    port = srv.getsockname()[1]
    pathlib.Path(a.port_file).write_text(str(port))
    conn, peer = srv.accept()
    srv.close()

    def drain():  # what zorp writes to its TNC is taken and dropped
        try:
            while conn.recv(4096):
                pass
        except OSError:
            pass
    threading.Thread(target=drain, daemon=True).start()

    time.sleep(3)  # zorp sets up its TNC first
    lines = corpus()
    data = b"".join(lines[i % len(lines)] for i in range(a.lines))
    conn.settimeout(max(1.0, deadline - time.monotonic()))
    start = time.monotonic()
    if a.rate > 0:
        chunk = max(1, int(a.rate / 100))
        sent = 0
        i = 0
        while i < a.lines and time.monotonic() < deadline:
            block = b"".join(lines[(i + k) % len(lines)] for k in range(min(chunk, a.lines - i)))
            conn.sendall(block)
            i += chunk
            sent += len(block)
            wait = start + i / a.rate - time.monotonic()
            if wait > 0:
                time.sleep(wait)
    else:
        conn.sendall(data)
    sent_at = time.monotonic()
    while time.monotonic() < deadline:
        left = unread_bytes(peer[1], port)
        if left == 0:
            break
        time.sleep(0.005)
    done = time.monotonic()
    taken = a.lines if left == 0 else None
    print("lines sent %d (%.1f MB) in %.2f s; all taken from the socket after %.2f s: %s lines/s"
          % (a.lines, len(data) / 1e6, sent_at - start, done - start,
             "%d" % (a.lines / (done - start)) if taken else "n/a (timed out)"))
    conn.close()
    return 0 if taken else 1


if __name__ == "__main__":
    sys.exit(main())
