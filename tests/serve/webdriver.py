"""A small client of the WebDriver protocol (HTTP and JSON to chromedriver), with the standard
library only, and the headless Chromium it drives. Everything listens on loopback and is stopped by
the caller (or the context manager)."""
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Browser:
    def __init__(self, width=1300, height=760):
        self.chromium = shutil.which("chromium")
        self.driver = shutil.which("chromedriver")
        if not self.chromium or not self.driver:
            raise RuntimeError("chromium and chromedriver are needed (scripts/deps installs them)")
        self.profile = tempfile.mkdtemp(prefix="zorp-chromium-")
        self.port = free_port()
        self.proc = subprocess.Popen([self.driver, "--port=%d" % self.port, "--allowed-ips=127.0.0.1"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = "http://127.0.0.1:%d" % self.port
        deadline = time.time() + 20
        while True:
            try:
                self._call("GET", "/status")
                break
            except (urllib.error.URLError, ConnectionError):
                if time.time() > deadline:
                    self.close()
                    raise RuntimeError("chromedriver did not start")
                time.sleep(0.1)
        args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height),
                "--force-device-scale-factor=1"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        caps = {"capabilities": {"alwaysMatch": {"browserName": "chrome", "goog:chromeOptions": {
            "binary": self.chromium, "args": args}}}}
        self.session = self._call("POST", "/session", caps)["sessionId"]

    def _call(self, method, path, body=None, timeout=60):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=timeout) as r:
                return json.loads(r.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise RuntimeError("WebDriver %s %s: %s" % (method, path, e.read()[:500]))

    def cmd(self, method, path, body=None):
        return self._call(method, "/session/%s%s" % (self.session, path), body)

    def open(self, url):
        self.cmd("POST", "/url", {"url": url})

    def run(self, script, *args):
        return self.cmd("POST", "/execute/sync", {"script": script, "args": list(args)})

    def keys(self, text):
        """Types text at the focused element; WebDriver's private-use characters are special keys."""
        actions = []
        for ch in text:
            actions += [{"type": "keyDown", "value": ch}, {"type": "keyUp", "value": ch}]
        self.cmd("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})
        self.cmd("DELETE", "/actions")

    def click_at(self, css, x, y, button=0):
        """A click (button 0 left, 2 right) at (x, y) CSS pixels from the element's centre."""
        r = self.run("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                     "return [r.left + r.width / 2, r.top + r.height / 2];", css)
        at = {"type": "pointerMove", "origin": "viewport", "x": int(r[0] + x), "y": int(r[1] + y)}
        self.cmd("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                                                   "actions": [at, {"type": "pointerDown", "button": button},
                                                               {"type": "pointerUp", "button": button}]}]})
        self.cmd("DELETE", "/actions")

    def screenshot(self, path):
        import base64
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.cmd("GET", "/screenshot")))

    def close(self):
        try:
            if getattr(self, "session", None):
                self._call("DELETE", "/session/" + self.session, timeout=10)
        except Exception:
            pass
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
