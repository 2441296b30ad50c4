#!/usr/bin/env python3
"""What web viewers cost a windowless demo station, and how soon a key typed in the page shows.

    bench/serve_cost.py [build-bench/zorp] [seconds]

Three runs on fresh demo homes, each settled for a few seconds and then measured for `seconds`
(default 60): no viewer; five viewers reading the picture stream (loopback sockets, as a browser's
stream reads it); and a headless Chromium whose page is typed P and Space in turn, timed from the
key event in the page to the first picture in the page that shows the positions page's title row
(the title's pixels, taken once beforehand). Only the station's own CPU is counted (user + system
from /proc). Everything listens on 127.0.0.1.
"""
import os
import re
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "serve"))
from webdriver import Browser  # noqa: E402

SETTLE = 5
TCK = os.sysconf("SC_CLK_TCK")


def ticks(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def start(zorp, home):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    proc = subprocess.Popen([zorp, "--home", home, "--demo", "--serve", "127.0.0.1:0"], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, env=env)
    m = re.match(r"zorp: serving (http://127\.0\.0\.1:(\d+)/)", proc.stdout.readline())
    if not m:
        proc.kill()
        sys.exit("the station did not serve")
    return proc, m.group(1), int(m.group(2))


def stop(proc):
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(30)
    except subprocess.TimeoutExpired:
        proc.kill()


class Reader(threading.Thread):
    def __init__(self, port):
        super().__init__(daemon=True)
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=30)
        self.sock.sendall(b"GET /events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
        self.bytes = 0

    def run(self):
        try:
            while True:
                data = self.sock.recv(65536)
                if not data:
                    return
                self.bytes += len(data)
        except OSError:
            return


def cpu_run(zorp, seconds, viewers):
    home = tempfile.mkdtemp(prefix="zorp-serve-bench-")
    proc, _, port = start(zorp, home)
    readers = [Reader(port) for _ in range(viewers)]
    for r in readers:
        r.start()
    time.sleep(SETTLE)
    t0, c0, b0 = time.time(), ticks(proc.pid), [r.bytes for r in readers]
    time.sleep(seconds)
    t1, c1 = time.time(), ticks(proc.pid)
    rates = [(r.bytes - b) / (t1 - t0) for r, b in zip(readers, b0)]
    stop(proc)
    shutil.rmtree(home, ignore_errors=True)
    return 100.0 * (c1 - c0) / TCK / (t1 - t0), rates


TIMED_KEY = """
const [key, code, shift, reference, done] = arguments;
const top = 14, rows = 14;
const matches = () => {
  const pic = window.zorpPicture();
  const all = atob(pic.indices);
  return all.substr(top * 640, rows * 640) === reference;
};
if (matches()) { done(-2); return; }
const t0 = performance.now();
window.zorpOnFrame = () => {
  if (matches()) { window.zorpOnFrame = null; done(performance.now() - t0); }
};
document.dispatchEvent(new KeyboardEvent('keydown', {key, code, shiftKey: shift, bubbles: true}));
setTimeout(() => done(-1), 5000);
"""


def latency_run(zorp, presses):
    home = tempfile.mkdtemp(prefix="zorp-serve-bench-")
    proc, url, _ = start(zorp, home)
    times = []
    with Browser() as b:
        b.open(url)
        time.sleep(SETTLE)
        b.keys("P")
        time.sleep(1)
        reference = b.run("return atob(window.zorpPicture().indices).substr(14 * 640, 14 * 640);")
        b.keys(" ")  # the map again
        for _ in range(presses):
            time.sleep(0.7)
            got = b.cmd("POST", "/execute/async", {"script": TIMED_KEY, "args": ["P", "KeyP", True, reference]})
            if got is not None and got >= 0:
                times.append(got)
            b.keys(" ")
    stop(proc)
    shutil.rmtree(home, ignore_errors=True)
    return times


def main():
    zorp = sys.argv[1] if len(sys.argv) > 1 else "build-bench/zorp"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    idle, _ = cpu_run(zorp, seconds, 0)
    watched, rates = cpu_run(zorp, seconds, 5)
    print("CPU of the station, demo, no viewer:   %.2f %% of a core" % idle)
    print("CPU of the station, demo, five viewers: %.2f %% of a core (%+.2f)" % (watched, watched - idle))
    print("bytes per viewer: %s B/s (mean %.0f B/s)" % (", ".join("%.0f" % r for r in rates), statistics.mean(rates)))
    times = latency_run(zorp, 10)
    if times:
        print("key to picture in the page: median %.0f ms, worst %.0f ms over %d presses"
              % (statistics.median(times), max(times), len(times)))
    else:
        print("key to picture in the page: not measured (no press showed its page)")


if __name__ == "__main__":
    main()
