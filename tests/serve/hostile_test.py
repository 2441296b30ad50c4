#!/usr/bin/env python3
"""Hostile clients against a windowless station serving its demo on loopback:

    hostile_test.py ZORP WORK_DIR

While viewers stall without reading, hundreds of connections hang half-sent, requests come huge or
malformed and secrets come wrong, a well-behaved viewer keeps receiving the picture and its keys keep
reaching the program; the station's memory stays bounded, and once the flood is gone new viewers are
served again. The station has a secret: the good viewer logged in, the bad ones never do. Everything
is on 127.0.0.1 and bounded in time.
"""
import http.client
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time

FLOOD = 300          # connections opened and left hanging
STALLED = 8          # viewers that never read
RSS_GROWTH_MB = 96   # allowed growth of the station's memory under the flood (a sanitizer build)
SECRET = "station secret 42"
BAD_LOGINS = 60


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    sys.exit(1)


def rss_mb(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
    return 0


class Reader(threading.Thread):
    """A viewer that reads the event stream and counts the pictures."""

    def __init__(self, port, cookie):
        super().__init__(daemon=True)
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=30)
        self.sock.sendall(b"GET /events HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: " + cookie.encode() + b"\r\n\r\n")
        self.events = 0
        self.alive = True

    def run(self):
        buf = b""
        try:
            while True:
                data = self.sock.recv(65536)
                if not data:
                    break
                buf += data
                while b"\n\n" in buf:
                    event, buf = buf.split(b"\n\n", 1)
                    if b"data:" in event:
                        self.events += 1
        except OSError:
            pass
        self.alive = False


def send_raw(port, data, read=True):
    """Sends data and returns the first line of the answer ("" when the connection was dropped)."""
    try:
        s = socket.create_connection(("127.0.0.1", port), timeout=10)
        s.sendall(data)
        if not read:
            return s
        got = s.recv(200)
        s.close()
        return got.split(b"\r\n")[0].decode("latin-1")
    except OSError:
        return ""


def main():
    zorp, work = sys.argv[1:3]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env["SDL_AUDIODRIVER"] = "dummy"
    home = os.path.join(work, "home")
    os.makedirs(home)
    subprocess.run([zorp, "--home", home, "--serve-secret", "operate"], input=SECRET + "\n", text=True, check=True,
                   capture_output=True, timeout=30)
    proc = subprocess.Popen([zorp, "--home", home, "--demo", "--serve", "127.0.0.1:0"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    killer = threading.Timer(120, proc.kill)
    killer.start()
    try:
        line = proc.stdout.readline()
        m = re.match(r"zorp: serving http://127\.0\.0\.1:(\d+)/", line)
        if not m:
            fail("the station did not serve: %r %s" % (line, proc.stderr.read()))
        port = int(m.group(1))
        keys = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
        keys.request("POST", "/login", body=SECRET, headers={"X-Zorp": "1"})
        answer = keys.getresponse()
        answer.read()
        cookie = (answer.getheader("Set-Cookie") or "").split(";")[0]
        if answer.status != 200 or not cookie:
            fail("the good viewer could not log in (%d)" % answer.status)
        good = Reader(port, cookie)
        good.start()
        time.sleep(2)
        base_rss = rss_mb(proc.pid)
        base_time = time.time()

        # Huge and malformed requests.
        answers = {
            "huge header": send_raw(port, b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Big: " + b"a" * 200000 + b"\r\n\r\n"),
            "huge body": send_raw(port, b"POST /paste HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Zorp: 1\r\nContent-Length: 50000000\r\n\r\n"
                                  + b"b" * 100000),
            "garbage": send_raw(port, b"\x00\xff\xfe GARBAGE \r\n\r\n"),
            "bad version": send_raw(port, b"GET / HTTP/9.9\r\nHost: 127.0.0.1\r\n\r\n"),
            "bad chunks": send_raw(port, b"POST /paste HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Zorp: 1\r\n"
                                   b"Transfer-Encoding: chunked\r\n\r\nZZZ\r\n"),
            "long url": send_raw(port, b"GET /" + b"x" * 100000 + b" HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"),
        }
        for what, first in answers.items():
            if not re.match(r"HTTP/1\.1 [45]\d\d |$", first):
                fail("%s was answered %r" % (what, first))
        if time.time() - base_time > 15:
            fail("the bad requests took %.0f s to be answered" % (time.time() - base_time))
        # Wrong secrets, many at once: one is checked and answered late, the others held off.
        started = time.time()
        refused = [send_raw(port, b"POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Zorp: 1\r\nContent-Length: 9\r\n\r\n"
                            b"wrong%04d" % i, read=False) for i in range(BAD_LOGINS)]
        firsts = []
        for s in refused:
            try:
                firsts.append(s.recv(200).split(b"\r\n")[0].decode("latin-1"))
            except (OSError, AttributeError):
                firsts.append("")
            finally:
                if hasattr(s, "close"):
                    s.close()
        if any(not re.match(r"HTTP/1\.1 (403|429) ", f) for f in firsts):
            fail("wrong secrets were answered %s" % sorted(set(firsts)))
        if time.time() - started > 15:
            fail("the wrong secrets took %.0f s" % (time.time() - started))
        keys.request("GET", "/session", headers={"Cookie": cookie})  # connected before the flood, kept alive
        session = keys.getresponse()
        if b"operate" not in session.read():
            fail("the good viewer's session was lost to the wrong secrets")
        # Viewers that never read: their picture piles up until it is dropped for the whole one.
        stalled = []
        for _ in range(STALLED):
            s = socket.create_connection(("127.0.0.1", port), timeout=10)
            s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            s.sendall(b"GET /events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
            stalled.append(s)
        # Hundreds of connections hanging half-sent, or sending nothing at all: beyond the station's
        # limit they wait unanswered until the hanging ones time out.
        hanging = []
        for i in range(FLOOD):
            try:
                s = socket.create_connection(("127.0.0.1", port), timeout=2)
                if i % 2:
                    s.sendall(b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ")
                hanging.append(s)
            except OSError:
                pass
        # The well-behaved viewer's keys still reach the program, and its picture keeps coming.
        before = good.events
        keys.request("POST", "/key?k=P&c=KeyP&m=1", headers={"X-Zorp": "1", "Cookie": cookie})
        status = keys.getresponse()
        status.read()
        if status.status != 204:
            fail("a key was answered %d during the flood" % status.status)
        deadline = time.time() + 10
        while good.events < before + 3 and time.time() < deadline:
            time.sleep(0.1)
        if good.events < before + 3 or not good.alive:
            fail("the good viewer stopped receiving during the flood (%d -> %d)" % (before, good.events))
        time.sleep(5)  # the stalled viewers' queues fill
        growth = rss_mb(proc.pid) - base_rss
        print("memory growth under the flood: %.1f MB" % growth)
        if growth > RSS_GROWTH_MB:
            fail("the station grew %.0f MB under the flood" % growth)
        if proc.poll() is not None:
            fail("the station ended: " + proc.stderr.read())

        for s in stalled + hanging:
            s.close()
        time.sleep(1)
        # Served again once the flood is gone.
        fresh = Reader(port, cookie)
        fresh.start()
        deadline = time.time() + 10
        while fresh.events < 1 and time.time() < deadline:
            time.sleep(0.1)
        if fresh.events < 1:
            fail("a new viewer got no picture after the flood")
        proc.send_signal(signal.SIGTERM)
        if proc.wait(30) != 0:
            fail("the station did not end cleanly: " + proc.stderr.read())
    finally:
        killer.cancel()
        if proc.poll() is None:
            proc.kill()
    print("ok")


if __name__ == "__main__":
    main()
