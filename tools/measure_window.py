#!/usr/bin/python3
"""Measures the window edition on a real X server (a private Xvfb).

  tools/measure_window.py [path/to/kalmeranto-fenster] [--runs 5] [--idle 30]

Reports: time from start to the window and to its first drawn frame, CPU and
wakeups (context switches) while the game waits for a key with the cursor
blinking (the title page's name prompt) and with nothing blinking (the main
menu), and the time from an F1 sent with xdotool to the new date on the screen.
Needs Debian's xvfb and xdotool; the screen is read through libX11 directly.
SDL's own variables choose the drawing path, e.g. SDL_RENDER_DRIVER=software
SDL_FRAMEBUFFER_ACCELERATION=0 for the one without OpenGL.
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary", nargs="?", default="build/release/kalmeranto-fenster")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=30.0)
    args = parser.parse_args()

    tmp = tempfile.mkdtemp(prefix="kalmeranto-measure-")
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=[write_fd],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    display = ":" + os.read(read_fd, 32).decode().strip()
    env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=tmp, SDL_AUDIODRIVER="dummy")
    dpy = x11.XOpenDisplay(display.encode())

    to_window, to_frame = [], []
    game = None
    window = 0
    try:
        for run in range(args.runs):
            start = time.monotonic()
            game = subprocess.Popen([args.binary], env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            window = 0
            while not window:
                found = xdotool(env, "search", "--onlyvisible", "--name", "^KALMERANTO 1993$")
                window = int(found.split()[0]) if found.strip() else 0
            to_window.append(time.monotonic() - start)
            # The first frame: the title page's shade in the top left cell is not black.
            while True:
                pixels = grab(dpy, window, 0, 0, 9, 16)
                if pixels and any(pixels[i] for i in range(0, len(pixels), 4)):
                    break
                time.sleep(0.001)
            to_frame.append(time.monotonic() - start)
            if run + 1 < args.runs:
                game.send_signal(signal.SIGTERM)
                game.wait()
        print(f"start to window:       {statistics.median(to_window) * 1000:7.1f} ms (median of {args.runs})")
        print(f"start to first frame:  {statistics.median(to_frame) * 1000:7.1f} ms (median of {args.runs})")

        def idle(label):
            cpu0, sw0 = cpu_and_switches(game.pid)
            time.sleep(args.idle)
            cpu1, sw1 = cpu_and_switches(game.pid)
            print(f"idle {label}: {100 * (cpu1 - cpu0) / args.idle:5.2f} % CPU, "
                  f"{(sw1 - sw0) / args.idle:5.1f} wakeups/s over {args.idle:.0f} s")

        # The audio device opened at the start rests after a while without a tone.
        time.sleep(3)
        idle("with blinking cursor (name prompt)")
        xdotool(env, "mousemove", "--window", str(window), "360", "200")
        xdotool(env, "type", "Messfirma")
        xdotool(env, "key", "Return")
        time.sleep(3)
        idle("in the main menu (nothing blinks)     ")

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
        print(f"F1 to the new date:    {statistics.median(waits) * 1000:7.1f} ms "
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
