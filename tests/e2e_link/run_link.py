#!/usr/bin/env python3
"""Plays the same monitored traffic over two links and compares what the program made of it.

    run_link.py ZORP DIR WORK MODE      (MODE: tcp, pty, net or reconnect)

First run: the headless player's scripted text-mode TNC, the lines of DIR/traffic.txt injected at
their times. Second run: the same program on a "kiss:tcp:", "kiss:pty" or "net:" port, with this
script as the TNC (a KISS server on 127.0.0.1, the far side of a pseudo-terminal, or a feed server
with a login line and comments) sending the same traffic at the same moments. The dumps must be the
same (stations, paths, histories, messages, bulletins, and the packets the program gave its TNC), and
the frames the program sent over KISS must decode to exactly the packets the text TNC was given.
In the reconnect mode the KISS server hangs up in the middle of a frame and takes the program's
next connection: the cut frame is counted, the port comes back, and what the program sends then
still carries the call and path it gave before.
Everything here is bounded in time and listens on loopback only.
"""
import os
import re
import select
import shutil
import socket
import subprocess
import sys
import threading
import time
import termios
import tty

FEND, FESC, TFEND, TFESC = 0xC0, 0xDB, 0xDC, 0xDD
END_AT = 30.0           # the run's last dump, seconds after start
ZORP_TIMEOUT = 60       # a run never takes longer
COMPARED = ["stations.txt", "paths.txt", "hist.txt", "beacons.txt", "traffic.txt", "msgin.txt",
            "msgout.txt", "bulletins.txt", "traflist.txt"]
LOGIN = "LOGIN {MYCALL} zorp-test"


def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    sys.exit(1)


# --- AX.25 and KISS, written for the test from the address rules -----------------------------

def encode_address(text, last):
    repeated = text.endswith("*")
    text = text.rstrip("*")
    call, _, ssid = text.partition("-")
    raw = bytes((ord(c) << 1) for c in call.ljust(6))
    b = 0x60 | (int(ssid or 0) << 1) | (1 if last else 0) | (0x80 if repeated else 0)
    return raw + bytes([b])


def encode_frame(line):
    header, _, info = line.partition(":")
    source, _, path = header.partition(">")
    calls = path.split(",")
    addresses = [calls[0] + "*", source] + calls[1:]  # the destination's command bit
    data = b"".join(encode_address(a, i == len(addresses) - 1) for i, a in enumerate(addresses))
    return data + b"\x03\xf0" + info.encode("latin-1")


def kiss(data, command=0):
    body = data.replace(bytes([FESC]), bytes([FESC, TFESC])).replace(bytes([FEND]), bytes([FESC, TFEND]))
    return bytes([FEND, command]) + body + bytes([FEND])


def deframe(stream):
    frames, cur, inframe = [], bytearray(), False
    i = 0
    while i < len(stream):
        c = stream[i]
        if c == FEND:
            if inframe and cur:
                frames.append(bytes(cur))
            cur, inframe = bytearray(), True
        elif inframe:
            if c == FESC and i + 1 < len(stream):
                i += 1
                cur.append(FEND if stream[i] == TFEND else FESC)
            else:
                cur.append(c)
        i += 1
    return frames


def decode_frame(data):
    addresses, at = [], 0
    while True:
        chunk = data[at:at + 7]
        call = "".join(chr(b >> 1) for b in chunk[:6]).rstrip()
        ssid = (chunk[6] >> 1) & 0x0F
        addresses.append((call + ("-%d" % ssid if ssid else ""), bool(chunk[6] & 0x80)))
        at += 7
        if chunk[6] & 1:
            break
    assert data[at:at + 2] == b"\x03\xf0", data
    digis = addresses[2:]
    last = max([i for i, (_, h) in enumerate(digis) if h], default=-1)
    path = "".join("," + c + ("*" if i == last else "") for i, (c, _) in enumerate(digis))
    return addresses[1][0] + ">" + addresses[0][0] + path + ":" + data[at + 2:].decode("latin-1")


# --- the scripts -------------------------------------------------------------------------------

def read_traffic(path):
    events = []
    for line in open(path, encoding="latin-1"):
        line = line.rstrip("\r\n")
        if not line or line.startswith("#"):
            continue
        at, _, text = line.partition(" ")
        events.append((float(at), text))
    return events


HEADER = """CLOCK 2026-12-22 14:30:00
SET TimeZone -5
CALL N0CALL
OWN 4230.00N/07130.00W-Link test
"""


# The operator's keys, the same in both runs: a status text (status reports go out), and an area
# query through XMT.
KEYS = [(1.0, "KEY I\nKEY M\nKEY S\nTYPE Listening on the link\n"), (20.0, "KEY X\nKEY Q\nTYPE 30\n")]


def script(settings, events):
    timed = sorted([(at, "TNC " + line.replace("\\", "\\\\") + "\n") for at, line in events] + KEYS,
                   key=lambda e: e[0])
    out = HEADER + settings
    for at, commands in timed:
        out += "AT %.2f\n%s" % (at, commands)
    return out + "AT %.2f\nDUMP end\nQUIT\n" % END_AT


def script_text(events, kind):
    # The same TNC kind as the link's, so that both runs send the same INIT file.
    return script("SET TNCtype %d\n" % kind, events)


def script_link(port, extra):
    return script("SET TNCport %s\n%s" % (port, extra), [])


def run_zorp(zorp, work, script, on_start=None):
    os.makedirs(os.path.join(work, "home"), exist_ok=True)
    path = os.path.join(work, "script.zs")
    with open(path, "w", encoding="latin-1") as f:
        f.write(script)
    p = subprocess.Popen([zorp, "--home", os.path.join(work, "home"), "--headless", "--script", path,
                          "--dump", os.path.join(work, "dump")],
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if on_start:
        on_start(p)
    try:
        _, err = p.communicate(timeout=ZORP_TIMEOUT)
    except subprocess.TimeoutExpired:
        p.kill()
        fail("zorp did not end in time")
    if p.returncode != 0:
        fail("zorp exited with %d: %s" % (p.returncode, err.decode(errors="replace")))
    return err.decode(errors="replace")


# --- the far sides -----------------------------------------------------------------------------

class Peer:
    """Sends the traffic at its times after the link comes up and keeps what the program sends."""

    def __init__(self, events, encode):
        self.events, self.encode = events, encode
        self.received = bytearray()
        self.error = None

    def serve(self, send, recv_ready, recv, before=None):
        start = time.monotonic()
        if before:
            before()
        pending = list(self.events)
        while time.monotonic() - start < END_AT + 3:
            now = time.monotonic() - start
            while pending and pending[0][0] <= now:
                send(self.encode(pending.pop(0)[1]))
            if recv_ready(0.01):
                data = recv()
                if not data:
                    break
                self.received += data


def tcp_server(peer, timeout=20):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(timeout)

    def run():
        try:
            conn, _ = listener.accept()
        except OSError as e:
            peer.error = "no connection: %s" % e
            return
        with conn:
            ready = lambda t: select.select([conn], [], [], t)[0]
            before = peer.before(conn) if hasattr(peer, "before") else None
            peer.serve(conn.sendall, ready, lambda: conn.recv(4096), before)
        listener.close()

    thread = threading.Thread(target=run, daemon=True)
    thread.start()
    return listener.getsockname()[1], thread


# --- what the text TNC was given ----------------------------------------------------------------

def packets_given(tnc_out):
    """The packets a text TNC sends for the lines in a tnc-out.txt: MYCALL>UNPROTO:converse line."""
    mode, mycall, unproto, packets = "conv", "NOCALL", "CQ", []
    for raw in tnc_out.splitlines():
        text = re.sub(r"\\x([0-9A-F]{2})", lambda m: chr(int(m.group(1), 16)), raw.partition(" ")[2])
        while text.startswith("\x03"):
            mode, text = "cmd", text[1:]
        if mode == "cmd":
            words = text.split()
            word = words[0].upper() if words else ""
            if word in ("CONV", "CONVERSE", "K"):
                mode = "conv"
            elif word.startswith("MY") and not word.startswith("MYA"):
                mycall = words[1].upper()
            elif "UNPROTO".startswith(word) and len(words) > 1:
                dest, via = words[1].upper(), [w.upper() for w in re.split(r"[ ,]+", " ".join(words[3:])) if w]
                unproto = dest + "".join("," + v for v in via)
        elif text:
            packets.append(mycall + ">" + unproto + ":" + text.rstrip())
    return packets


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def without_guesses(text):
    # A station heard only through a digipeater, or only by its grid square, is placed at random
    # near it (its position has blanks for the hundredths): the two runs draw their random numbers at
    # slightly different moments, so such a guess is not compared.
    guess = re.compile(r"^.{18}\d{4}\.  [NS]")
    return "\n".join(line[:18] + "?" * 18 + line[36:] if guess.match(line) else line for line in text.split("\n"))


def compare_dumps(a, b):
    bad = False
    for name in COMPARED:
        x, y = without_guesses(read(os.path.join(a, name))), without_guesses(read(os.path.join(b, name)))
        if x != y:
            print("differs: %s\n--- text TNC\n%s\n--- link\n%s" % (name, x, y), file=sys.stderr)
            bad = True
    # The TNC check differs by nature (a scripted TNC never answers "cmd:"); the packets may not.
    x, y = packets_given(read(os.path.join(a, "tnc-out.txt"))), packets_given(read(os.path.join(b, "tnc-out.txt")))
    if x != y:
        print("differs: the packets the program gave its TNC\n--- text TNC\n%s\n--- link\n%s" % (x, y),
              file=sys.stderr)
        bad = True
    if bad:
        fail("the two runs differ")


def reconnect(zorp, events, work):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(20)
    got = [bytearray(), bytearray()]
    errors = []

    def run():
        try:
            for n in range(2):
                conn, _ = listener.accept()
                start = time.monotonic()
                with conn:
                    # First connection: two frames once the start-up is over (it discards what
                    # came before), then half of one and the hang-up at 5 s. Second: one frame,
                    # then listening until the end.
                    if n == 0:
                        time.sleep(3)
                    frames = [e[1] for e in events[:2]] if n == 0 else [events[2][1]]
                    for line in frames:
                        conn.sendall(kiss(encode_frame(line)))
                    if n == 0:
                        conn.sendall(kiss(encode_frame(events[3][1]))[:20])
                    while time.monotonic() - start < (5 if n == 0 else END_AT):
                        if select.select([conn], [], [], 0.05)[0]:
                            data = conn.recv(4096)
                            if not data:
                                break
                            got[n] += data
        except OSError as e:
            errors.append(str(e))
        listener.close()

    thread = threading.Thread(target=run, daemon=True)
    thread.start()
    link_dir = os.path.join(work, "link")
    run_zorp(zorp, link_dir, script_link("kiss:tcp:127.0.0.1:%d" % listener.getsockname()[1], "SET TNCtype 5\n"))
    thread.join(5)
    if errors:
        fail("server: " + errors[0])
    dump = os.path.join(link_dir, "dump", "end")
    state = read(os.path.join(dump, "state.txt")).splitlines()
    for want in ("TncOpens=2", "Link.cut=1", "Link.heard=3"):
        if want not in state:
            fail("%s expected: %s" % (want, [l for l in state if l.startswith(("Link.", "TncOpens"))]))
    stations = read(os.path.join(dump, "stations.txt"))
    for call in (events[0][1], events[1][1], events[2][1]):
        if call.partition(">")[0] not in stations:
            fail("%s was not heard" % call.partition(">")[0])
    after = [decode_frame(f[1:]) for f in deframe(bytes(got[1])) if f[0] == 0]
    if not after or not all(p.startswith("N0CALL>ZRP830,WIDE:") for p in after):
        fail("after the reconnect the program sent %s" % after)
    if not any("?ZORP?" in p for p in after):
        fail("the query did not go out after the reconnect: %s" % after)


def main():
    zorp, case, work, mode = sys.argv[1:5]
    if mode == "reconnect":
        shutil.rmtree(work, ignore_errors=True)
        reconnect(zorp, read_traffic(os.path.join(case, "traffic.txt")), work)
        print("ok: reconnect")
        return
    events = read_traffic(os.path.join(case, "traffic.txt"))
    text_dir, link_dir = os.path.join(work, "text"), os.path.join(work, "link")
    shutil.rmtree(work, ignore_errors=True)

    run_zorp(zorp, text_dir, script_text(events, 6 if mode == "net" else 5))
    text_dump = os.path.join(text_dir, "dump", "end")
    stations = read(os.path.join(text_dump, "stations.txt"))
    for call in ("N0CLWX", "N0MICE-9", "AIDSTA1", "FINISH", "N0GRID", "N0DRIV-9"):
        if call not in stations:
            fail("the text TNC run did not decode %s: the traffic is not what this test expects" % call)
    given = packets_given(read(os.path.join(text_dump, "tnc-out.txt")))
    if not all(any(want in p for p in given) for want in (":ack12", "?ZORP?", "LISTENING ON THE LINK", "=4230.00N")):
        fail("the text TNC run sent too little to compare: %s" % given)

    if mode in ("tcp", "pty"):
        # Between the frames, what a KISS link can also bring: garbage, a connected-mode frame, a
        # command frame, a frame with a lower-case call and one over 330 bytes. All are dropped.
        faults = (b"junk" + kiss(encode_frame("K1ABC>ZORP:x")[:14] + b"\x3f") + kiss(b"\x1e", 1) +
                  kiss(encode_frame("K1ABC>ZORP:x").replace(b"\x96", b"\xd6", 1)) +
                  kiss(encode_frame("K1ABC>ZORP:" + "x" * 320)))
        peer = Peer(sorted(events + [(5.8, None)], key=lambda e: e[0]), lambda line: faults if line is None else kiss(encode_frame(line)))
        settings = "SET TNCtype 5\nSET KissTxDelay 30\nSET KissDigipeat -1\n"
        if mode == "tcp":
            port, thread = tcp_server(peer)
            run_zorp(zorp, link_dir, script_link("kiss:tcp:127.0.0.1:%d" % port, settings))
        else:
            thread = None

            def attach(p):
                nonlocal thread
                line = b""
                deadline = time.monotonic() + 10
                while b"pseudo-terminal" not in line and time.monotonic() < deadline:
                    if select.select([p.stderr], [], [], 0.5)[0]:
                        line += os.read(p.stderr.fileno(), 256)
                m = re.search(rb"pseudo-terminal (/dev/\S+)", line)
                if not m:
                    p.kill()
                    fail("zorp did not name its pseudo-terminal")
                fd = os.open(m.group(1), os.O_RDWR | os.O_NOCTTY)
                tty.setraw(fd, termios.TCSANOW)  # not TCSAFLUSH: what was sent before must stay
                ready = lambda t: select.select([fd], [], [], t)[0]
                thread = threading.Thread(
                    target=peer.serve, args=(lambda b: os.write(fd, b), ready, lambda: os.read(fd, 4096)),
                    daemon=True)
                thread.start()

            run_zorp(zorp, link_dir, script_link("kiss:pty", settings), on_start=attach)
        thread.join(5)
        if peer.error:
            fail(peer.error)
        stream = bytes(peer.received)
        if not stream.startswith(kiss(b"\x1e", 1)):
            fail("the TXDELAY setting was not the first thing sent: %r" % stream[:8])
        frames = [decode_frame(f[1:]) for f in deframe(stream) if f[0] == 0]
        # The program digipeats the frame that names its alias as the next digipeater.
        wanted = list(given)
        repeat = "N0TUGB>ZORP,RELAY*,WIDE2-1:!3845.38N/09010.44Ws169/008/Towboat downbound"
        if sorted(frames) != sorted(wanted + [repeat]):
            fail("frames sent:\n  %s\nthe text TNC was given:\n  %s" % ("\n  ".join(frames), "\n  ".join(wanted)))
        state = read(os.path.join(link_dir, "dump", "end", "state.txt")).splitlines()
        counts = {"Link.heard": len(events), "Link.sent": len(wanted), "Link.digipeated": 1, "Link.notUi": 1,
                  "Link.commands": 1, "Link.malformed": 1, "Link.overLong": 1, "Link.garbage": 1}
        for name, value in counts.items():
            if "%s=%d" % (name, value) not in state:
                fail("%s is not %d: %s" % (name, value, [l for l in state if l.startswith("Link.")]))
    else:
        comments = "# feed-test 1.0\r\n"

        class FeedPeer(Peer):
            def before(self, conn):
                def login():
                    deadline = time.monotonic() + 5
                    got = b""
                    while b"\n" not in got and time.monotonic() < deadline:
                        if select.select([conn], [], [], 0.1)[0]:
                            got += conn.recv(256)
                    self.login = got
                    conn.sendall(comments.encode() + b"# login N0CALL accepted, server TEST\r\n")
                return login

        events_net = events + [(END_AT - 4, "# last comment before the end")]
        peer = FeedPeer(sorted(events_net, key=lambda e: e[0]), lambda line: (line + "\r\n").encode("latin-1"))
        peer.login = b""
        port, thread = tcp_server(peer)
        run_zorp(zorp, link_dir, script_link("net:127.0.0.1:%d" % port,
                                             "SET TNCtype 6\nSET NetLogin %s\n" % LOGIN))
        thread.join(5)
        if peer.error:
            fail(peer.error)
        if peer.login != b"LOGIN N0CALL zorp-test\r\n":
            fail("login line: %r" % peer.login)
        # What follows the call in the login may be a passcode: no dump file may hold it.
        secret = LOGIN.split("{MYCALL}", 1)[1].strip().encode()
        for top, _dirs, names in os.walk(os.path.join(link_dir, "dump")):
            for name in names:
                with open(os.path.join(top, name), "rb") as f:
                    if secret in f.read():
                        fail("the login's secret stands in the dump file %s" % os.path.join(top, name))
        if peer.received:
            fail("a feed is listened to, but the program sent %r" % bytes(peer.received))
        screen = read(os.path.join(link_dir, "dump", "end", "screen.txt"))
        if "last comment before the end" not in screen:
            fail("the server's comment is not on the screen:\n" + screen)
        if "last comment" in read(os.path.join(link_dir, "dump", "end", "stations.txt")):
            fail("a comment was decoded")
    compare_dumps(text_dump, os.path.join(link_dir, "dump", "end"))
    print("ok: %s" % mode)


if __name__ == "__main__":
    main()
