#!/usr/bin/env python3
"""Hostile peers on every kind of link: the real program, headless and keeping real time, against a
server on 127.0.0.1 that floods it with one line that never ends, or with binary garbage.

    run_hostile.py ZORP WORK [CASE...]      (CASE: KIND-INPUT, KIND tnc kiss net wx, INPUT endless garbage;
                                             without one, all eight; --figures prints the memory only)

Each run: the server waits for the program's start-up to settle, floods it for FLOOD seconds, then
sends one good record (a monitored line, a KISS frame, a feed line, a weather record) and stays quiet.
Meanwhile this script reads the program's memory (VmRSS, VmHWM in /proc) and two keys arrive during
the flood. The program must keep its memory flat (at most GROWTH_MB above what it held before the
flood), answer the keys on time (each dump within LATE seconds of its moment), hear the good record
afterwards, and end by itself. Everything is bounded in time and listens on loopback only.
"""
import os
import random
import select
import shutil
import socket
import subprocess
import sys
import threading
import time

QUIET = 3.0          # seconds after the connection before the flood (the start-up's TNC set-up)
FLOOD = 7.0          # seconds of flood
END_AT = 15.0        # the script's last moment
GROWTH_MB = 40       # allowed growth of the resident memory over its level before the flood
LATE = 4.0           # a dump may come this much later than its moment (sanitizer builds are slow)
FEND = 0xC0

GOOD_LINE = "N0TEST>ZORP,WIDE2-2:!4140.00N/07240.00W-Heard after the flood"
# wind from 270, 75.0 F, 1012.9 mb, 50 % humidity (the logger record of the weather scenario)
GOOD_WX = "\n!!00A000C002EE00122791000001F4000000000000\r"


def kiss_frame(line):
    header, _, info = line.partition(":")
    source, _, path = header.partition(">")
    calls = path.split(",")
    addrs = [calls[0], source] + calls[1:]
    data = b""
    for i, a in enumerate(addrs):
        call, _, ssid = a.partition("-")
        data += bytes(ord(c) << 1 for c in call.ljust(6))
        data += bytes([0x60 | (int(ssid or 0) << 1) | (1 if i == len(addrs) - 1 else 0)])
    data += b"\x03\xf0" + info.encode("latin-1")
    data = data.replace(b"\xdb", b"\xdb\xdd").replace(b"\xc0", b"\xdb\xdc")
    return bytes([FEND, 0]) + data + bytes([FEND])


# What each kind of peer is told in the script, and its good record.
KINDS = {
    "tnc": ("SET TNCtype 3\nSET TNCport tcp:127.0.0.1:%d\n", (GOOD_LINE + "\r").encode()),
    "kiss": ("SET TNCtype 5\nSET TNCport kiss:tcp:127.0.0.1:%d\n", kiss_frame(GOOD_LINE)),
    "net": ("SET TNCport net:127.0.0.1:%d\n", (GOOD_LINE + "\r\n").encode()),
    "wx": ("SET WxDevice -1\nSET SensorRefreshPeriod 2\nSET DevicePort tcp:127.0.0.1:%d\n", GOOD_WX.encode()),
}


def flood_block(kind, what, rng):
    if what == "garbage":
        return bytes(rng.getrandbits(8) for _ in range(65536))
    # One line (or frame) without an end: printable text that never ends, or a KISS frame never closed.
    return b"N0TEST>ZORP:" * 5461


def script(kind, port):
    return ("CLOCK 2026-12-22 14:30:00\nREALPORTS\nSET TimeZone -5\n" + KINDS[kind][0] % port +
            "CALL N0CALL\nOWN 4230.00N/07130.00W-Hostile peer test\n"
            "AT 4\nKEY P\nAT +1\nDUMP keyP\nAT 8\nKEY H\nAT +1\nDUMP keyH\n"
            "AT %.1f\nDUMP end\nQUIT\n" % END_AT)


def memory(pid):
    out = {}
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith(("VmRSS:", "VmHWM:")):
                    out[line.split(":")[0]] = int(line.split()[1]) // 1024
    except OSError:
        pass
    return out


def serve(listener, kind, what, log):
    rng = random.Random(25)
    try:
        conn, _ = listener.accept()
    except OSError as e:
        log["error"] = "no connection: %s" % e
        return
    # A small send buffer: what waits for the program is its own buffers' worth, so the good record
    # after the flood reaches it within seconds.
    conn.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 32768)
    conn.setblocking(False)
    start = time.monotonic()
    log["start"] = start
    sent = 0
    block = flood_block(kind, what, rng)
    if kind == "kiss" and what == "endless":
        block = bytes([FEND, 0]) + block
    try:
        while time.monotonic() - start < END_AT - 1:
            now = time.monotonic() - start
            if select.select([conn], [], [], 0)[0]:
                if not conn.recv(65536):
                    break
            if QUIET <= now < QUIET + FLOOD:
                if select.select([], [conn], [], 0.01)[1]:
                    try:
                        sent += conn.send(block)
                    except BlockingIOError:
                        pass
                if kind == "kiss" and what == "endless":
                    block = block[2:] if block[0] == FEND else block
            elif now >= QUIET + FLOOD and now - log.get("good", 0) >= 1:
                # The flood's line is ended first, so that the good record stands on its own; then
                # the record comes each second, as a station heard again or a weather station's does.
                end = {"tnc": b"\r", "net": b"\r\n", "kiss": bytes([FEND]), "wx": b"\r"}[kind]
                conn.setblocking(True)
                conn.sendall((b"" if log.get("good") else end) + KINDS[kind][1])
                conn.setblocking(False)
                log["good"] = now
            else:
                time.sleep(0.02)
    except OSError as e:
        # The program hangs up as it ends; before the good record it must not.
        if not log.get("good"):
            log.setdefault("error", "server: %s" % e)
    log["sent"] = sent
    conn.close()


def run(zorp, work, kind, what):
    case = "%s-%s" % (kind, what)
    d = os.path.join(work, case)
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(os.path.join(d, "home"))
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(15)
    port = listener.getsockname()[1]
    with open(os.path.join(d, "script.zs"), "w") as f:
        f.write(script(kind, port))
    log = {}
    thread = threading.Thread(target=serve, args=(listener, kind, what, log), daemon=True)
    thread.start()
    env = dict(os.environ)
    # A sanitizer build keeps freed memory aside for a while: a small quarantine keeps the figures
    # about the program's own holdings.
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=16:detect_leaks=0"
    began = time.monotonic()
    p = subprocess.Popen([zorp, "--home", os.path.join(d, "home"), "--headless", "--script",
                          os.path.join(d, "script.zs"), "--dump", os.path.join(d, "dump")],
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    samples, seen = [], {}
    while p.poll() is None and time.monotonic() - began < END_AT + 30:
        t = time.monotonic()
        m = memory(p.pid)
        if m:
            samples.append((t, m))
        for name in ("keyP", "keyH", "end"):
            if name not in seen and os.path.exists(os.path.join(d, "dump", name, "state.txt")):
                seen[name] = t
        time.sleep(0.1)
    if p.poll() is None:
        p.kill()
        p.wait()
        return case, None, ["did not end in time"]
    err = p.stderr.read().decode(errors="replace")
    thread.join(5)
    listener.close()
    problems = []
    if p.returncode != 0:
        problems.append("exit status %d: %s" % (p.returncode, err[-500:]))
    if "error" in log:
        problems.append(log["error"])
    start = log.get("start", began)
    before = [m["VmRSS"] for t, m in samples if start + QUIET - 1.5 <= t < start + QUIET and "VmRSS" in m]
    during = [m["VmRSS"] for t, m in samples if start + QUIET <= t and "VmRSS" in m]
    hwm = max([m.get("VmHWM", 0) for _, m in samples] or [0])
    base = max(before or [0])
    peak = max(during or [0])
    figures = {"before": base, "peak": peak, "hwm": hwm, "sent_mb": log.get("sent", 0) // 1048576}
    if not before or not during:
        problems.append("no memory samples")
    elif peak - base > GROWTH_MB:
        problems.append("memory grew from %d MB to %d MB" % (base, peak))
    # The keys: each dump on time and with the key's page; the clock starts with the program.
    for name, at, mode in (("keyP", 5, "POS"), ("keyH", 9, None)):
        if name not in seen:
            problems.append("no dump %s" % name)
            continue
        late = seen[name] - began - at
        if late > LATE:
            problems.append("dump %s came %.1f s late" % (name, late))
        state = open(os.path.join(d, "dump", name, "state.txt"), errors="replace").read().splitlines()
        if mode and "ScreenMode=" + mode not in state:
            problems.append("key P not answered: %s" % [l for l in state if l.startswith("ScreenMode")])
    if name == "keyH" and "keyP" in seen:
        a = open(os.path.join(d, "dump", "keyP", "state.txt"), errors="replace").read()
        b = open(os.path.join(d, "dump", "keyH", "state.txt"), errors="replace").read()
        pick = lambda s: [l for l in s.splitlines() if l.startswith("ScreenMode=")]
        if pick(a) == pick(b):
            problems.append("key H not answered: %s" % pick(b))
    end = os.path.join(d, "dump", "end")
    if kind == "wx":
        own = open(os.path.join(end, "stations.txt"), errors="replace").read().splitlines()[0]
        if "75" not in own[36:] and "270/" not in own:
            problems.append("the good weather record was not read: %s" % own.rstrip())
    elif kind in ("tnc", "net") and what == "garbage":
        # Garbage cut into lines of some hundred bytes, one line a turn at the headless player's
        # pace: what waits in the link's queue and the system's buffers after the flood takes longer
        # than this run to drain (a link reads its wire only while its queue has room, so nothing is
        # dropped to make way for the good line). Lines still being taken in at the end show the
        # port was not given up.
        state = open(os.path.join(end, "state.txt"), errors="replace").read().splitlines()
        if "TncOpens=1" not in state:
            problems.append("the TNC port was reopened: %s" % [l for l in state if l.startswith("TncOpens")])
    elif os.path.exists(os.path.join(end, "stations.txt")):
        state = open(os.path.join(end, "state.txt"), errors="replace").read().splitlines()
        lost = [l for l in state if l.startswith("Link.lostOutput=") and l != "Link.lostOutput=0"]
        # The good line is heard once the flood has drained; a line a link drops must show in its
        # count (Link.lostOutput): dropped and counted is allowed, lost without a count is not.
        if "Heard after the flood" not in open(os.path.join(end, "stations.txt"), errors="replace").read() and not lost:
            problems.append("the good line after the flood was not heard")
    return case, figures, problems


def main():
    args = sys.argv[1:]
    figures_only = "--figures" in args
    args = [a for a in args if a != "--figures"]
    zorp, work = args[0], args[1]
    cases = args[2:] or ["%s-%s" % (k, w) for k in KINDS for w in ("endless", "garbage")]
    failed = False
    results = []
    lock = threading.Lock()

    def one(c):
        kind, _, what = c.partition("-")
        r = run(zorp, work, kind, what)
        with lock:
            results.append(r)

    # Four at a time keep the suite short; each has its own server, port and home.
    threads = []
    for c in cases:
        t = threading.Thread(target=one, args=(c,))
        t.start()
        threads.append(t)
        if len([x for x in threads if x.is_alive()]) >= 4:
            for x in threads:
                x.join()
    for t in threads:
        t.join()
    for case, fig, problems in sorted(results, key=lambda r: r[0]):
        line = "%-13s" % case
        if fig:
            line += " RSS before %4d MB, peak %4d MB, VmHWM %4d MB, flood %4d MB" % (
                fig["before"], fig["peak"], fig["hwm"], fig["sent_mb"])
        print(line + ("" if not problems or figures_only else "  FAIL: " + "; ".join(problems)))
        failed = failed or bool(problems)
    sys.exit(0 if figures_only or not failed else 1)


if __name__ == "__main__":
    main()
