#!/usr/bin/env python3
"""Lines from a TCP port, end to end: a TNC on 127.0.0.1 that zorp connects to, sending monitored
lines of the demo traffic and the fuzz corpus as fast as zorp takes them (or at --rate lines per
second), then timing how long until zorp has taken everything from its socket. With --kiss the same
lines go out as KISS frames (TNC port "kiss:tcp:127.0.0.1:PORT") instead of text ("tcp:...").
Stops by itself after --timeout seconds.

    bench/tcp_feed.py --port-file F [--kiss] [--lines N] [--rate R] [--timeout S] [--save FILE]

The port it listens on is written to F as soon as it listens. Taken from the socket is not yet
decoded: the caller reads zorp's own count of lines heard when it ends, and measures the anchor on
the bytes --save wrote (bench/tcp_window.sh). As text, the corpus's one line of 1,516 characters is
handed on in pieces of at most 1,024, each a line: a text run hears a few more lines than it was sent."""
import argparse
import pathlib
import re
import socket
import sys
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
FEND, FESC, TFEND, TFESC = 0xC0, 0xDB, 0xDC, 0xDD
ADDRESS = re.compile(r"^[A-Z0-9]{1,6}(-([0-9]|1[0-5]))?$")


def corpus():
    lines = []
    for raw in (ROOT / "data" / "DEMO" / "TRAFFIC.SIM").read_text(encoding="latin-1").splitlines():
        head, _, line = raw.partition(" ")
        try:
            float(head)
        except ValueError:
            continue
        # Messages go to another call than the demo's own: an answer to each would put the text
        # TNC's command pauses into the measurement.
        lines.append(line.replace("<T>", "241200/").replace("<OWN>", "N0TEST   "))
    for f in sorted((ROOT / "fuzz" / "corpus" / "rcvpkt").iterdir()):
        for line in f.read_bytes()[1:].decode("latin-1").split("\r"):
            if line.strip():
                lines.append(line)
    # A connect notice takes the program into its TNC terminal, where lines are shown, not decoded:
    # a benchmark of decoding leaves it out.
    return [l for l in lines if not l.startswith("*** CON")]


def encode_address(text, last):
    repeated = text.endswith("*")
    call, _, ssid = text.rstrip("*").partition("-")
    b = 0x60 | (int(ssid or 0) << 1) | (1 if last else 0) | (0x80 if repeated else 0)
    return bytes((ord(c) << 1) for c in call.ljust(6)) + bytes([b])


def kiss_frame(line):
    """The line as a KISS data frame, or None when it is none: its header no AX.25 address list,
    or over 330 bytes of addresses and information."""
    header, colon, info = line.partition(":")
    source, _, path = header.partition(">")
    calls = [source] + path.split(",")
    if not colon or not path or len(calls) > 10 or "\r" in info or "\n" in info:
        return None
    if not all(ADDRESS.match(c.rstrip("*")) for c in calls) or source.endswith("*") or calls[1].endswith("*"):
        return None
    addresses = [calls[1], source] + calls[2:]
    data = b"".join(encode_address(a, i == len(addresses) - 1) for i, a in enumerate(addresses))
    if len(data) + len(info) > 330:  # no frame a TNC passes on: the link rejects it, as it should
        return None
    body = (data + b"\x03\xf0" + info.encode("latin-1"))
    body = body.replace(bytes([FESC]), bytes([FESC, TFESC])).replace(bytes([FEND]), bytes([FESC, TFEND]))
    return bytes([FEND, 0]) + body + bytes([FEND])


def units(kiss):
    if kiss:
        return [f for f in (kiss_frame(l) for l in corpus()) if f]
    return [l.encode("latin-1") + b"\r" for l in corpus()]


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
    ap.add_argument("--kiss", action="store_true", help="KISS frames instead of text lines")
    ap.add_argument("--lines", type=int, default=100000)
    ap.add_argument("--rate", type=float, default=0, help="lines per second, 0 = as fast as taken")
    ap.add_argument("--timeout", type=float, default=120)
    ap.add_argument("--settle", type=float, default=20, help="longest wait for zorp's first own packet")
    ap.add_argument("--save", help="write the bytes sent to this file (for the anchor)")
    a = ap.parse_args()
    deadline = time.monotonic() + a.timeout
    what = "frames" if a.kiss else "lines"

    srv = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    srv.bind(("127.0.0.1", 0))
    srv.listen(1)
    srv.settimeout(a.timeout)
    port = srv.getsockname()[1]
    pathlib.Path(a.port_file).write_text(str(port))
    conn, peer = srv.accept()
    srv.close()

    # zorp first sets up its TNC and then sends its own position; a text TNC's pauses around that
    # packet would fall into the measurement, so the lines wait until it has gone out.
    own_packet = re.compile(rb"\xc0\x00[^\xc0]+\xc0" if a.kiss else rb"(?i)conv\r[^\x03\r]{3,}\r")
    sent_own = threading.Event()

    def drain():  # what zorp writes to its TNC is taken and dropped, once its first packet is seen
        written = b""
        try:
            while True:
                data = conn.recv(4096)
                if not data:
                    break
                if not sent_own.is_set():
                    written = (written + data)[-65536:]
                    if own_packet.search(written):
                        sent_own.set()
        except OSError:
            pass
    threading.Thread(target=drain, daemon=True).start()

    sent_own.wait(a.settle)
    time.sleep(0.5)
    each = units(a.kiss)
    data = b"".join(each[i % len(each)] for i in range(a.lines))
    conn.settimeout(max(1.0, deadline - time.monotonic()))
    start = time.monotonic()
    if a.rate > 0:
        chunk = max(1, int(a.rate / 100))
        i = 0
        while i < a.lines and time.monotonic() < deadline:
            conn.sendall(b"".join(each[(i + k) % len(each)] for k in range(min(chunk, a.lines - i))))
            i += chunk
            wait = start + i / a.rate - time.monotonic()
            if wait > 0:
                time.sleep(wait)
    else:
        conn.sendall(data)
    sent_at = time.monotonic()
    left = None
    while time.monotonic() < deadline:
        left = unread_bytes(peer[1], port)
        if left == 0:
            break
        time.sleep(0.005)
    done = time.monotonic()
    taken = left == 0
    rate = a.lines / (done - start)
    print("%s sent %d (%.1f MB) in %.2f s; all taken from the socket after %.2f s: %s %s/s"
          % (what, a.lines, len(data) / 1e6, sent_at - start, done - start,
             "%d" % rate if taken else "n/a (timed out)", what))
    print("taken-seconds %.4f" % (done - start))
    if a.save:
        pathlib.Path(a.save).write_bytes(data)
    # The program takes its last bytes a moment before it has decoded them: the connection stays
    # open until the caller has ended it.
    time.sleep(1)
    conn.close()
    return 0 if taken else 1


if __name__ == "__main__":
    sys.exit(main())
