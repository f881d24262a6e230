#!/usr/bin/python3
"""Measures the window edition on a real X server (a private Xvfb).

  tools/measure_window.py [path/to/kalmeranto-fenster] [--terminal path/to/kalmeranto]
                          [--runs 5] [--idle 20]

Reports, each beside the terminal edition measured in the same run: time from
start to the window's first drawn frame (the terminal: start to its drawn title
page), CPU and wakeups while the game waits for a key with the cursor blinking
(the title page's name prompt) and with nothing blinking (the main menu), the
resident memory of both, and the time from an F1 sent with xdotool to the new
date on the screen. Needs Debian's xvfb, xdotool and python3-pyte (the terminal
side, tools/measure_terminal.py); the screen is read through libX11 directly.
"""

import argparse
import ctypes
import ctypes.util
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage = None  # a macro; the image's own function pointer frees it
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
Z_PIXMAP = 2


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def grab(dpy, window, x, y, w, h):
    """The pixels of a rectangle of the window as bytes (BGRX), or None."""
    ptr = x11.XGetImage(dpy, window, x, y, w, h, 0xFFFFFFFF, Z_PIXMAP)
    if not ptr:
        return None
    image = XImage.from_address(ptr)
    data = ctypes.string_at(image.data, image.bytes_per_line * h)
    libc.free(image.data)
    x11.XFree(ptr)
    return data


libc = ctypes.CDLL(ctypes.util.find_library("c"))
libc.free.argtypes = [ctypes.c_void_p]


def cpu_and_switches(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])
    switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as f:
            for line in f:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    switches += int(line.split()[1])
    return ticks / os.sysconf("SC_CLK_TCK"), switches


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout


def start_xvfb(screen):
    """A private X server on the first free display of KALMERANTO_TEST_DISPLAYS (20-29)."""
    first, last = (int(n) for n in os.environ.get("KALMERANTO_TEST_DISPLAYS", "20-29").split("-"))
    for number in range(first, last + 1):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", str(write_fd), "-screen", "0",
                                 screen, "-nolisten", "tcp"], pass_fds=[write_fd],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        got = os.read(read_fd, 32).decode().strip()
        os.close(read_fd)
        if got:
            return xvfb, ":" + got
        xvfb.wait()
    sys.exit("no free display for Xvfb")


def memory(pid):
    """VmRSS and VmHWM in kB, and the number of threads."""
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "VmHWM", "Threads"):
                out[key] = int(value.split()[0])
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("binary", nargs="?", default="build/release/kalmeranto-fenster")
    parser.add_argument("--terminal", default="build/release/kalmeranto",
                        help="the terminal edition, measured beside the window in the same run")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=20.0)
    args = parser.parse_args()
    sys.path.insert(0, here)
    import measure_terminal  # the terminal edition in a pseudo-terminal (python3-pyte)

    tmp = tempfile.mkdtemp(prefix="kalmeranto-measure-")
    # A player is no root, and Xlib keeps the compiled compose table of its
    # input method only for other users: as root the window runs as nobody,
    # switched to between fork and exec, so that no other program's start
    # counts against the window.
    as_player = {}
    if os.geteuid() == 0:
        os.chmod(tmp, 0o777)
        as_player = {"user": 65534, "group": 65534, "extra_groups": []}
    xvfb, display = start_xvfb("1024x768x24")
    env = dict(os.environ, DISPLAY=display, HOME=tmp, XDG_DATA_HOME=tmp, XDG_CONFIG_HOME=tmp,
               XDG_CACHE_HOME=tmp, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    env.pop("SDL_VIDEODRIVER", None)
    dpy = x11.XOpenDisplay(display.encode())
    terminal_binary = os.path.abspath(args.terminal)

    to_frame, terminal_start = [], []
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    root = x11.XDefaultRootWindow(dpy)
    game = None
    window = 0
    try:
        for run in range(args.runs):
            # The terminal's start to its drawn title page, in turn with the window's.
            t = measure_terminal.Game(terminal_binary, "xterm-256color")
            _, _, last = t.read_burst()
            terminal_start.append(last - t.started)
            t.close()
            # Where the window's top left cell comes (centred at scale 1), read
            # on the root window: no other program's start in the measured time.
            cell = (root, (1024 - 720) // 2, (768 - 400) // 2, 9, 16)
            before = grab(dpy, *cell)
            start = time.monotonic()
            game = subprocess.Popen([os.path.abspath(args.binary)], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    **as_player)
            # The first frame: the title page's shade in the top left cell.
            while True:
                pixels = grab(dpy, *cell)
                if pixels and pixels != before and any(pixels[i] for i in range(0, len(pixels), 4)):
                    break
                time.sleep(0.0005)
            to_frame.append(time.monotonic() - start)
            window = 0
            while not window:
                found = xdotool(env, "search", "--onlyvisible", "--pid", str(game.pid))
                window = int(found.split()[0]) if found.strip() else 0
            if run + 1 < args.runs:
                game.send_signal(signal.SIGTERM)
                game.wait()
        median = statistics.median
        print(f"start to first frame:       {median(to_frame) * 1000:7.1f} ms (median of {args.runs}; "
              f"the first start, before Xlib's compose table is cached: {to_frame[0] * 1000:.1f} ms)")
        print(f"terminal, start to title:   {median(terminal_start) * 1000:7.1f} ms (median of {args.runs}, "
              f"same run); window / terminal = {median(to_frame) / median(terminal_start):.2f}")

        # Both editions at their title page's name prompt, side by side: the
        # window draws the blinking cursor itself, the terminal leaves it to its terminal.
        terminal = measure_terminal.Game(terminal_binary, "xterm-256color")
        terminal.read_burst()
        time.sleep(3)  # the window's audio device rests after a while without a tone

        def cpu_seconds(pid):
            return cpu_and_switches(pid)[0]

        def idle(label):
            w0, t0 = cpu_and_switches(game.pid), cpu_seconds(terminal.pid)
            time.sleep(args.idle)
            w1, t1 = cpu_and_switches(game.pid), cpu_seconds(terminal.pid)
            print(f"idle {label}: window {100 * (w1[0] - w0[0]) / args.idle:5.2f} % CPU, "
                  f"{(w1[1] - w0[1]) / args.idle:5.1f} wakeups/s; terminal "
                  f"{100 * (t1 - t0) / args.idle:5.2f} % CPU (over {args.idle:.0f} s, same time)")

        idle("with blinking cursor (name prompt)")
        wm, tm = memory(game.pid), memory(terminal.pid)
        print(f"memory at the name prompt: window VmRSS {wm['VmRSS'] / 1024:.1f} MB "
              f"(VmHWM {wm['VmHWM'] / 1024:.1f} MB, {wm['Threads']} threads); terminal VmRSS "
              f"{tm['VmRSS'] / 1024:.1f} MB (VmHWM {tm['VmHWM'] / 1024:.1f} MB, "
              f"{tm['Threads']} threads)")
        xdotool(env, "mousemove", "--window", str(window), "360", "200")
        xdotool(env, "type", "Messfirma")
        xdotool(env, "key", "Return")
        measure_terminal.to_main_menu(terminal)
        time.sleep(3)
        idle("in the main menu (nothing blinks)     ")
        wm, tm = memory(game.pid), memory(terminal.pid)
        print(f"memory in the main menu:   window VmRSS {wm['VmRSS'] / 1024:.1f} MB "
              f"(VmHWM {wm['VmHWM'] / 1024:.1f} MB); terminal VmRSS {tm['VmRSS'] / 1024:.1f} MB "
              f"(VmHWM {tm['VmHWM'] / 1024:.1f} MB)")
        terminal.close()

        # F1 to the new date on the screen: the status line's day cells.
        waits = []
        for _ in range(5):
            before = grab(dpy, window, 13 * 9, 22 * 16, 18, 16)
            sent = time.monotonic()
            xdotool(env, "key", "F1")
            while grab(dpy, window, 13 * 9, 22 * 16, 18, 16) == before:
                time.sleep(0.0005)
            waits.append(time.monotonic() - sent)
            xdotool(env, "key", "space", "space", "space", "space")
            time.sleep(0.5)
        print(f"F1 to the new date:         {statistics.median(waits) * 1000:7.1f} ms "
              f"(median of {len(waits)}, includes xdotool's start)")
    finally:
        if game and game.poll() is None:
            game.send_signal(signal.SIGTERM)
            game.wait()
        x11.XCloseDisplay(dpy)
        xvfb.terminate()
        xvfb.wait()
        subprocess.run(["rm", "-rf", tmp])


if __name__ == "__main__":
    sys.exit(main())
