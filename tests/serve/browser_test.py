#!/usr/bin/env python3
"""The station in a real browser: the program serves its demo on loopback with no display, and a
headless Chromium (through chromedriver) shows the page.

    browser_test.py ZORP SOURCE_DIR WORK_DIR [--shots DIR]

- the page's picture is, pixel for pixel, one the program saved itself (F12 typed in the page);
- P typed in the page opens the positions page, and the page shows it;
- a paste reaches the message prompt's line, and a right click on the map opens the zoom bar;
- SIGTERM ends the windowless station through the exit path;
- with a display the window opens beside the page, which still works;
- with a secret the page asks for it and shows nothing before; a wrong one is refused and slowed, a
  watch-only one may not type; and a listener on another address without a secret is refused.
Every wait is bounded; the program and the browser listen on 127.0.0.1 only.
"""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
import urllib.error
import urllib.request

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import picture  # noqa: E402
from webdriver import Browser  # noqa: E402

F12, ESC, ENTER = "\ue03c", "\ue00c", "\ue007"


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    sys.exit(1)


def wait_for(what, check, timeout=20.0, step=0.1):
    deadline = time.time() + timeout
    while time.time() < deadline:
        got = check()
        if got:
            return got
        time.sleep(step)
    fail("timed out waiting for " + what)


class Station:
    """The program with --serve and no display; its output lines collected as they come."""

    def __init__(self, zorp, home, *args, display=None):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env["SDL_AUDIODRIVER"] = "dummy"
        if display:
            env["DISPLAY"] = display
        self.proc = subprocess.Popen([zorp, "--home", home] + list(args), stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, env=env)
        self.out, self.err = [], []
        self.readers = [threading.Thread(target=lambda s=stream, i=into: [i.append(line) for line in s], daemon=True)
                        for stream, into in ((self.proc.stdout, self.out), (self.proc.stderr, self.err))]
        for r in self.readers:
            r.start()
        self.url = None

    def serving(self):
        def found():
            if self.proc.poll() is not None:
                fail("the station ended early: " + "".join(self.err))
            for line in self.out:
                m = re.match(r"zorp: serving (http://\S+)", line)
                if m:
                    return m.group(1)
            return None
        self.url = wait_for("the station to serve", found)
        return self.url

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
        try:
            code = self.proc.wait(30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            fail("the station did not end on SIGTERM")
        for r in self.readers:
            r.join(5)
        return code


def http(url, method="GET", body=None, headers=None):
    req = urllib.request.Request(url, data=body, method=method, headers=headers or {})
    try:
        with urllib.request.urlopen(req, timeout=10) as r:
            return r.status, r.read(), r.headers
    except urllib.error.HTTPError as e:
        return e.code, e.read(), e.headers


def page_rows(browser, font):
    pic = browser.run("return window.zorpPicture ? window.zorpPicture() : null;")
    if not pic:
        return []
    import base64
    return picture.text_rows(base64.b64decode(pic["indices"]), pic["height"], font)


def shows(browser, font, pattern):
    return any(re.search(pattern, row) for row in page_rows(browser, font))


def live_station(zorp, font, work, shots):
    home = os.path.join(work, "home")
    station = Station(zorp, home, "--demo", "--serve", "127.0.0.1:0")
    url = station.serving()
    with Browser() as browser:
        browser.open(url + "?history=64")
        wait_for("the first picture", lambda: shows(browser, font, r"\S"))
        time.sleep(3)  # the demo's first reports drawn
        if shots:
            browser.screenshot(os.path.join(shots, "page-map.png"))

        # F12 in the page saves the program's own picture; the page showed exactly that one.
        browser.keys(F12)
        path = wait_for("the screenshot", lambda: next((m.group(1) for line in station.out
                                                        for m in [re.match(r"zorp: screenshot (\S+)", line)] if m), None))
        height, saved = picture.png_indices(path)
        if height != 350:
            fail("the screenshot is %d lines high" % height)
        import base64
        seen = [base64.b64decode(h) for h in browser.run("return window.zorpHistory();")]
        if saved not in seen:
            best = min((sum(a != b for a, b in zip(saved, h)) for h in seen), default=-1)
            fail("no picture the page showed is the program's screenshot (closest differs in %d pixels)" % best)

        # A key typed in the page reaches the program, and its effect comes back to the page.
        started = time.time()
        browser.keys("P")
        wait_for("the positions page", lambda: shows(browser, font, r"POSITIONS"), step=0.005)
        print("P to the positions page in the page: %.0f ms" % ((time.time() - started) * 1000))
        if shots:
            browser.screenshot(os.path.join(shots, "page-positions.png"))

        # A paste reaches a line prompt: the message's addressee.
        browser.keys(ESC)
        time.sleep(0.5)
        browser.keys("S")
        wait_for("the message prompt", lambda: shows(browser, font, r"To:"))
        browser.run("const d = new DataTransfer(); d.setData('text/plain', 'N0TEST\\nSECOND');"
                    "document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: d, bubbles: true}));")
        wait_for("the pasted addressee", lambda: shows(browser, font, r"To:N0TEST_?\s"))
        browser.keys(ESC + ENTER)  # the line emptied, then no addressee: no message, the messages page
        wait_for("the messages page", lambda: shows(browser, font, r"MESSAGES") and not shows(browser, font, r"To:"))

        # A right click on the map is the mouse's: the zoom bar.
        browser.keys(" ")
        wait_for("the map again", lambda: not shows(browser, font, r"MESSAGES"))
        time.sleep(0.5)
        browser.click_at("#screen", 40, 60, button=2)
        wait_for("the zoom bar", lambda: shows(browser, font, r"ZOOM \.1 \.2 \.5"))

    # Only the page's own files.
    for path in ("/CFIG821.ZRP", "/../CFIG821.ZRP", "/serve.secrets", "/zorp.js/..", "/DEMO"):
        status, _, _ = http(url.rstrip("/") + path)
        if status != 404:
            fail("%s answered %d" % (path, status))
    # Keys need the page's own header; a name that is not this machine's gets nothing.
    if http(url + "key?k=P", "POST")[0] != 403:
        fail("a key without the page's header was taken")
    if http(url + "events", headers={"Host": "station.example.net"})[0] != 403:
        fail("the picture went to a page under another name")

    code = station.stop()
    err = "".join(station.err)
    if code != 0 or "backup saved" not in err:
        fail("SIGTERM did not end the station through the exit path (%s): %s" % (code, err))


def with_secret(zorp, font, work, shots):
    home = os.path.join(work, "home-secret")
    os.makedirs(home, exist_ok=True)
    for role, secret in (("operate", "correct horse 17"), ("watch", "only looking 17")):
        r = subprocess.run([zorp, "--home", home, "--serve-secret", role], input=secret + "\n", text=True,
                           capture_output=True, timeout=30)
        if r.returncode != 0:
            fail("--serve-secret %s: %s" % (role, r.stderr))
        if secret in r.stdout + r.stderr:
            fail("the secret was shown")
    stored = os.path.join(home, "serve.secrets")
    if os.stat(stored).st_mode & 0o077:
        fail("the secrets file may be read by others")
    if "correct horse" in open(stored).read():
        fail("the secret is kept as it is")

    # No secret, another address: refused before anything listens.
    bare = os.path.join(work, "home-bare")
    r = subprocess.run([zorp, "--home", bare, "--demo", "--serve", "0.0.0.0:0"], capture_output=True, text=True,
                       timeout=30, env={k: v for k, v in os.environ.items() if k != "DISPLAY"})
    if r.returncode == 0 or "needs a secret" not in r.stderr:
        fail("a listener on 0.0.0.0 without a secret was not refused: %s" % r.stderr)

    station = Station(zorp, home, "--demo", "--serve", "127.0.0.1:0")
    url = station.serving()
    for path, method in (("events", "GET"), ("key?k=P", "POST"), ("paste", "POST")):
        status, body, _ = http(url + path, method, b"x" if method == "POST" else None, {"X-Zorp": "1"})
        if status != 401:
            fail("%s without the secret answered %d" % (path, status))

    started = time.time()
    status, _, _ = http(url + "login", "POST", b"wrong secret", {"X-Zorp": "1"})
    if status != 403 or time.time() - started < 0.9:
        fail("a wrong secret was not refused slowly (%d in %.2f s)" % (status, time.time() - started))
    if http(url + "login", "POST", b"correct horse 17", {"X-Zorp": "1"})[0] != 429:
        fail("a second attempt at once was not held off")
    time.sleep(1.3)
    status, _, headers = http(url + "login", "POST", b"only looking 17", {"X-Zorp": "1"})
    cookie = (headers.get("Set-Cookie") or "").split(";")[0]
    if status != 200 or not cookie:
        fail("the watch secret was not taken")
    if http(url + "key?k=P", "POST", None, {"X-Zorp": "1", "Cookie": cookie})[0] != 403:
        fail("a watch-only viewer could type")

    with Browser() as browser:
        browser.open(url)
        wait_for("the login form", lambda: browser.run("return !document.getElementById('login').hidden;"))
        if shows(browser, font, r"\S"):
            fail("the page showed the station before the login")
        if shots:
            browser.screenshot(os.path.join(shots, "page-login.png"))
        browser.run("document.getElementById('secret').value = 'correct horse 17';"
                    "document.getElementById('login').requestSubmit();")
        wait_for("the picture after the login", lambda: shows(browser, font, r"\S"))
        browser.keys("P")
        wait_for("the positions page after the login", lambda: shows(browser, font, r"POSITIONS"))
    err = "".join(station.err) + "".join(station.out)
    station.stop()
    if "correct horse" in err or "only looking" in err:
        fail("a secret was written out")


def start_xvfb(xvfb):
    """An X server of our own on a display number far from the usual ones (the machine may be shared,
    and X's abstract sockets with it); (process, ":N")."""
    import random
    for _ in range(20):
        n = random.randint(300, 999)
        if os.path.exists("/tmp/.X%d-lock" % n) or os.path.exists("/tmp/.X11-unix/X%d" % n):
            continue
        server = subprocess.Popen([xvfb, ":%d" % n, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while time.time() < deadline and server.poll() is None and not os.path.exists("/tmp/.X11-unix/X%d" % n):
            time.sleep(0.05)
        if server.poll() is None and os.path.exists("/tmp/.X11-unix/X%d" % n):
            return server, ":%d" % n
        server.kill()
        server.wait()
    fail("no X server could be started")


def beside_window(zorp, font, work):
    """With a display the window opens too, and the page works beside it."""
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        fail("Xvfb is missing (scripts/deps installs it)")
    for attempt in range(3):
        server, display = start_xvfb(xvfb)
        try:
            station = Station(zorp, os.path.join(work, "home-window-%d" % attempt), "--demo", "--serve",
                              "127.0.0.1:0", display=display)
            url = station.serving()
            if any("no display" in line for line in station.out):
                # Another X server on the machine answering for this number: another one.
                station.stop()
                print("the window did not open on %s: %s" % (display, "".join(station.err).strip()))
                continue
            with Browser() as browser:
                browser.open(url)
                wait_for("the first picture beside the window", lambda: shows(browser, font, r"\S"))
                time.sleep(1)
                browser.keys("P")
                wait_for("the positions page beside the window", lambda: shows(browser, font, r"POSITIONS"))
            # Its exit status is not the point: a sanitizer build reports the display libraries' leaks.
            station.stop()
            if "backup saved" not in "".join(station.err):
                fail("the station with its window did not end through the exit path: " + "".join(station.err))
            return
        finally:
            server.terminate()
            server.wait(10)
    fail("the window did not open beside the page on three X servers")


def main():
    zorp, source, work = sys.argv[1:4]
    shots = sys.argv[5] if len(sys.argv) > 5 and sys.argv[4] == "--shots" else None
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    if shots:
        os.makedirs(shots, exist_ok=True)
    font = picture.load_font(os.path.join(source, "src/base/font_data.cpp"))
    live_station(zorp, font, work, shots)
    with_secret(zorp, font, work, shots)
    beside_window(zorp, font, work)
    print("ok")


if __name__ == "__main__":
    main()
