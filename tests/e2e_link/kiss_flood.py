#!/usr/bin/env python3
"""A KISS TNC on 127.0.0.1 that sends FRAMES frames as fast as the socket takes them to the program
in its window (SDL's dummy video driver: no display needed). The program may take them no faster
than it decodes them, but it may lose none: its own count of the lines it heard, printed when it
ends, must be every frame sent, and the backup it saves on the way out must hold each station's
last report.

    kiss_flood.py ZORP WORK [FRAMES]

Everything is bounded in time (the run fails after DEADLINE seconds) and listens on loopback only.
"""
import os
import pathlib
import re
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time

FEND, FESC, TFEND, TFESC = 0xC0, 0xDB, 0xDC, 0xDD
DEADLINE = 100
STATIONS = 80  # fewer than the table holds, so that none is pushed out


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    sys.exit(1)


def address(call, last):
    name, _, ssid = call.partition("-")
    return bytes(ord(c) << 1 for c in name.ljust(6)) + bytes([0x60 | (int(ssid or 0) << 1) | (1 if last else 0)])


def frame(source, info):
    data = address("ZORP", False) + address(source, False) + address("WIDE2-1", True) + b"\x03\xf0" + info
    body = data.replace(bytes([FESC]), bytes([FESC, TFESC])).replace(bytes([FEND]), bytes([FESC, TFEND]))
    return bytes([FEND, 0]) + body + bytes([FEND])


def call_of(n):
    return "N0T%03d" % (n % STATIONS)


def report(n):
    """Frame n: a position that moves (so each is stored and plotted), every fifth a status."""
    if n % 5 == 4:
        return frame(call_of(n), b">flood status %d" % n)
    lat, lon = 3800 + (n // STATIONS) % 60, 9010 + n % STATIONS % 50
    return frame(call_of(n), b"!%04d.%02dN/%05d.%02dW-flood %d" % (lat, n % 100, lon, n % 97, n))


def unread_bytes(peer_port, listen_port):
    local, remote = "0100007F:%04X" % peer_port, "0100007F:%04X" % listen_port
    for row in pathlib.Path("/proc/net/tcp").read_text().splitlines()[1:]:
        f = row.split()
        if f[1] == local and f[2] == remote:
            return int(f[4].split(":")[1], 16)
    return None


def environment():
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER="software")
    # The display libraries' own allocations are not the program's: a sanitizer build would fail
    # the run on them at the end.
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    return env


def demo_home(zorp, home, until):
    """A demo home as --demo writes it; the demo itself is ended once it has written it."""
    p = subprocess.Popen([zorp, "--home", home, "--demo"], env=environment(),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    config = os.path.join(home, "CFIG821.ZRP")
    while not os.path.exists(config) and time.monotonic() < until and p.poll() is None:
        time.sleep(0.1)
    time.sleep(0.5)
    p.kill()
    p.wait()
    if not os.path.exists(config):
        fail("--demo wrote no configuration")
    return config


def main():
    zorp, work = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 200000
    until = time.monotonic() + DEADLINE
    shutil.rmtree(work, ignore_errors=True)
    home = os.path.join(work, "home")
    os.makedirs(home)
    config = demo_home(zorp, home, until)

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(20)
    port = listener.getsockname()[1]
    text = pathlib.Path(config).read_bytes()
    if b'"sim:"' not in text:
        fail("the demo's configuration names no simulated TNC")
    pathlib.Path(config).write_bytes(text.replace(b'"sim:"', b'"kiss:tcp:127.0.0.1:%d"' % port))

    p = subprocess.Popen([zorp, "--home", home], env=environment(),
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        conn, peer = listener.accept()
    except OSError as e:
        p.kill()
        fail("the program did not connect: %s" % e)
    listener.close()
    # The program sets up its TNC, then sends its own position: the flood begins after that.
    own_frame = threading.Event()

    def drain():
        written = b""
        try:
            while True:
                data = conn.recv(4096)
                if not data:
                    return
                written = (written + data)[-65536:]
                if re.search(rb"\xc0\x00[^\xc0]+\xc0", written):
                    own_frame.set()
        except OSError:
            pass
    threading.Thread(target=drain, daemon=True).start()
    own_frame.wait(20)

    blob = b"".join(report(n) for n in range(count))
    conn.settimeout(max(1.0, until - time.monotonic()))
    start = time.monotonic()
    try:
        conn.sendall(blob)
    except OSError as e:
        p.kill()
        fail("sending: %s" % e)
    # Everything is taken once the program's receive queue stays empty; what it holds by then is
    # decoded long before the second is over.
    quiet_since = None
    while time.monotonic() < until:
        left = unread_bytes(peer[1], port)
        if left == 0:
            quiet_since = quiet_since or time.monotonic()
            if time.monotonic() - quiet_since >= 1:
                break
        else:
            quiet_since = None
        time.sleep(0.02)
    took = time.monotonic() - start
    p.send_signal(signal.SIGTERM)
    try:
        _, err = p.communicate(timeout=max(5, until - time.monotonic()))
    except subprocess.TimeoutExpired:
        p.kill()
        fail("the program did not end after SIGTERM")
    conn.close()
    err = err.decode(errors="replace")
    m = re.search(r"zorp: (\d+) lines heard on the TNC port", err)
    if not m:
        fail("the program did not say how many lines it heard:\n" + err)
    heard = int(m.group(1))
    # The emulated TNC's own prompts around the program's first packet are lines too: a few.
    if not count <= heard <= count + 10:
        fail("%d frames sent, %d lines heard" % (count, heard))
    backup = pathlib.Path(home, "BAKS", "BACKUP.BK").read_bytes().decode("latin-1")
    for n in range(count - STATIONS, count):
        last = ("flood status %d" if n % 5 == 4 else "flood %d") % n
        if last not in backup:
            fail("%s's last report (%s) is not in the backup" % (call_of(n), last))
    print("ok: %d frames, %d lines heard, taken in %.1f s" % (count, heard, took))


if __name__ == "__main__":
    main()
