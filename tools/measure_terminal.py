#!/usr/bin/python3
"""Measures the game in a pseudo-terminal of 80x25, the way a player's terminal sees it.

  tools/measure_terminal.py [path/to/kalmeranto] [--term xterm-256color] [--runs 10]

Reports: bytes sent for F1 on a quiet day, bytes of the whole title page against
its minimal encoding, time from start to the drawn title page, peak memory
(VmHWM), CPU and wakeups while waiting for a key, and how fast a lone Escape is
answered. Needs python3-pyte (Debian) to read the screen back.
"""

import argparse
import fcntl
import os
import select
import signal
import statistics
import struct
import sys
import termios
import time

import pyte


class Game:
    def __init__(self, binary, term):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = {"PATH": "/usr/bin:/bin", "TERM": term, "LANG": "C.UTF-8"}
        # posix_spawn: the least a launcher can add to the measured start.
        actions = [(os.POSIX_SPAWN_DUP2, slave, fd) for fd in (0, 1, 2)]
        self.started = time.perf_counter()
        self.pid = os.posix_spawn(binary, [binary], env, file_actions=actions, setsid=True)
        os.close(slave)
        self.fd = master
        self.screen = pyte.Screen(80, 25)
        self.stream = pyte.ByteStream(self.screen)

    def read_burst(self, quiet=0.3, limit=10.0):
        """Everything the game writes until it is quiet; (bytes, first, last) times."""
        data = b""
        first = last = None
        deadline = time.perf_counter() + limit
        while time.perf_counter() < deadline:
            r, _, _ = select.select([self.fd], [], [], quiet)
            if not r:
                if data:
                    break
                continue
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                break
            now = time.perf_counter()
            first = first or now
            last = now
            data += chunk
        self.stream.feed(data)
        return data, first, last

    def send(self, data):
        os.write(self.fd, data)
        return time.perf_counter()

    def cells(self):
        return [[self.screen.buffer[y][x] for x in range(80)] for y in range(25)]

    def text(self, y):
        return "".join(c.data for c in self.cells()[y - 1])

    def status(self, key):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return line.split(":", 1)[1].strip()
        return ""

    def cpu_and_switches(self):
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        ticks = int(fields[11]) + int(fields[12])  # utime + stime
        return ticks, int(self.status("voluntary_ctxt_switches")), int(
            self.status("nonvoluntary_ctxt_switches"))

    def wait(self):
        _, status = os.waitpid(self.pid, 0)
        self.pid = None
        return os.waitstatus_to_exitcode(status)

    def close(self):
        if self.pid is not None:
            os.kill(self.pid, signal.SIGTERM)
            self.wait()
        os.close(self.fd)


def sgr_cost(old, new):
    """Bytes of the shortest SGR that turns attributes `old` into `new`."""
    def params(state, base):
        p = []
        fg, bg, bold, blink, reverse = state
        bfg, bbg, bbold, bblink, breverse = base
        if fg != bfg:
            p.append(3 if fg.startswith("bright") and fg != "default" else 2)
        if bg != bbg:
            p.append(3 if bg.startswith("bright") else 2)
        if bold != bbold:
            p.append(1 if bold else 2)
        if blink != bblink:
            p.append(1 if blink else 2)
        if reverse != breverse:
            p.append(1 if reverse else 2)
        return p

    if old == new:
        return 0
    default = ("default", "default", False, False, False)
    best = None
    for base, prefix in ((old, []), (default, [1])):  # incremental, or "0;" reset first
        p = prefix + params(new, base)
        cost = 3 + sum(p) + max(0, len(p) - 1)  # ESC [ ... m with ';' separators
        best = cost if best is None else min(best, cost)
    return best


def attrs(c):
    return (c.fg, c.bg, c.bold, getattr(c, "blink", False), c.reverse)


def minimal_encoding(cells):
    """A lower bound for drawing `cells` on a cleared screen: the glyphs in UTF-8,
    the shortest attribute change between runs, a cursor jump over long runs of
    untouched blanks and a CR LF where a row's rest is untouched."""
    default = ("default", "default", False, False, False)
    total = 3  # cursor home
    state = default
    for row in cells:
        untouched = [c.data == " " and attrs(c) == default for c in row]
        end = len(row)
        while end > 0 and untouched[end - 1]:
            end -= 1
        x = 0
        while x < end:
            if untouched[x]:
                run = x
                while run < end and untouched[run]:
                    run += 1
                n = run - x
                total += min(n + sgr_cost(state, default), len(f"\x1b[{n}C"))
                if n + sgr_cost(state, default) <= len(f"\x1b[{n}C"):
                    state = default
                x = run
                continue
            c = row[x]
            total += sgr_cost(state, attrs(c))
            state = attrs(c)
            total += len(c.data.encode("utf-8"))
            x += 1
        if end < len(row):
            total += 2
    return total


def changed_cells(before, after):
    out = []
    for y in range(25):
        for x in range(80):
            a, b = before[y][x], after[y][x]
            if a.data != b.data or attrs(a) != attrs(b):
                out.append((x + 1, y + 1, a.data, b.data))
    return out


def report_f1(g, f1, scheme):
    """F1, day after day: the bytes of the days on which only the date changes."""
    quiet_days = []
    sample = None
    for _ in range(12):
        before = g.cells()
        g.send(f1)
        data, _, _ = g.read_burst(quiet=0.6)
        changes = changed_cells(before, g.cells())
        if changes and all(y == 23 and 13 <= x <= 22 for x, y, _old, _new in changes):
            quiet_days.append(len(data))
            sample = sample or (data, changes)
        while "Weiter mit [SPACE]" in g.text(25):
            g.send(b" ")
            g.read_burst(quiet=0.6)
    if quiet_days:
        print(f"F1 on a quiet day, {scheme}: {min(quiet_days)}..{max(quiet_days)} bytes over "
              f"{len(quiet_days)} quiet days; e.g. {sample[0]!r} for {len(sample[1])} "
              f"changed cell(s)")
    else:
        print(f"F1, {scheme}: no quiet day in 12 days")


def to_main_menu(game):
    game.send(b"Test\r")
    game.read_burst()


def measure(binary, term, runs):
    print(f"binary {binary}, TERM={term}, LANG=C.UTF-8, 80x25\n")

    # Start to the drawn title page, and its size against the minimal encoding.
    starts = []
    for i in range(runs):
        g = Game(binary, term)
        data, _, last = g.read_burst()
        starts.append((last - g.started) * 1000)
        if i == 0:
            assert "NAME IHRES UNTERNEHMENS" in g.text(19), g.text(19)
            minimal = minimal_encoding(g.cells())
            body = data[data.find(b"\xe2\x96\x91"):]  # from the first drawn cell on
            print(f"title page: {len(data)} bytes in all, {len(body)} from the first cell on; "
                  f"minimal encoding {minimal} bytes; ratio {len(data) / minimal:.3f} "
                  f"(drawing alone {len(body) / minimal:.3f})")
        g.close()
    baseline = []
    for _ in range(runs):
        g = Game("/bin/echo", term)
        _, first, _ = g.read_burst(quiet=0.1)
        baseline.append((first - g.started) * 1000)
        g.wait()
        os.close(g.fd)
    print(f"start of /bin/echo to its output, for comparison: median "
          f"{statistics.median(baseline):.2f} ms")
    print(f"start to drawn title page: median {statistics.median(starts):.2f} ms, "
          f"min {min(starts):.2f} ms, max {max(starts):.2f} ms over {runs} starts")

    g = Game(binary, term)
    g.read_burst()
    to_main_menu(g)
    assert "HAUPTMENU" in g.text(6), g.text(6)

    # Waiting for a key.
    ticks0, vol0, invol0 = g.cpu_and_switches()
    idle = 3.0
    time.sleep(idle)
    ticks1, vol1, invol1 = g.cpu_and_switches()
    print(f"waiting {idle:.0f} s for a key: {ticks1 - ticks0} CPU ticks "
          f"(utime+stime), {vol1 - vol0} voluntary and {invol1 - invol0} involuntary "
          f"context switches")

    f1 = b"\x1bOP" if term.startswith("xterm") else b"\x1b[11~"
    report_f1(g, f1, "monochrome scheme (the default)")

    # A lone Escape: from the key to the first byte of the answer.
    latencies = []
    for _ in range(runs):
        g.send(b"\r")  # EI00
        g.read_burst()
        sent = g.send(b"\x1b")
        _, first, _ = g.read_burst()
        if first:
            latencies.append((first - sent) * 1000)
        assert "HAUPTMENU" in g.text(6), g.text(6)
    print(f"lone Escape answered after: median {statistics.median(latencies):.1f} ms, "
          f"max {max(latencies):.1f} ms over {len(latencies)} presses")

    # The colour scheme, switched on in the options (SY50).
    g.send(b"\x1b[F\r")
    g.read_burst()
    g.send(b"sy50\r")
    g.read_burst()
    g.send(b"\x1b[B")
    g.read_burst()
    g.send(b"\r")
    g.read_burst()
    g.send(b"\x1b")
    g.read_burst()
    assert "HAUPTMENU" in g.text(6), g.text(6)
    report_f1(g, f1, "colour scheme")

    print(f"peak memory: VmHWM {g.status('VmHWM')}, VmRSS {g.status('VmRSS')}")

    g.send(b"\x1b[F\r")
    g.read_burst()
    g.send(b"exit\r")
    g.read_burst()
    rc = g.wait()
    print(f"exit through DIREKTWAHL: exit code {rc}")
    os.close(g.fd)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("binary", nargs="?",
                        default=os.path.join(here, "..", "build", "release", "kalmeranto"))
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    measure(os.path.abspath(args.binary), args.term, args.runs)


if __name__ == "__main__":
    sys.exit(main())
