"""Drives the real program under a private Xvfb with real pointer and key events (xdotool).

A scenario is a function run(s) that gets a Session: the program is started on a fresh
data root under a fresh X server of 1280x1024, and everything is torn down on every way out
(success, failure, time-out, signal). The program notes each window it shows (main window,
dialogs, message boxes) in an event log named by TOLLVANE_EVENT_LOG, with the window's X id,
class, title, message text and the places of its controls; the driver waits on that log and
clicks at those places. Nothing reads glyph pixels.

Helpers for scenarios (see Session and Window):
    main = s.start()                       # the main window, once it is on screen
    main.click_text("新規作成")             # a real click on the control showing that text
    w = s.wait_window("NewFordaForm")      # a dialog by class name (or title)
    w.type_text("abc"); w.press("F12")
    w.click_at(x, y)                       # pixels from the window's top-left corner
    s.expect_message("入力を開始できます。", answer="Ok")
    s.wait_closed(w); s.close_window(main); s.wait_exit()
    s.root / "Tollvane" / ...              # the data root (pathlib.Path)
"""

import ctypes
import ctypes.util
import json
import os
import pathlib
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77
DEFAULT_WAIT = 30.0     # seconds for one wait (a window, a message, a file)
SCENARIO_LIMIT = 150.0  # seconds for a whole scenario, start-up included


class ScenarioFailed(Exception):
    pass


class ScenarioTimeout(ScenarioFailed):
    pass


def _die_with_parent():
    # Children get SIGKILL when the driver dies, however it dies.
    try:
        libc = ctypes.CDLL(ctypes.util.find_library("c") or "libc.so.6", use_errno=True)
        libc.prctl(1, int(signal.SIGKILL), 0, 0, 0)  # PR_SET_PDEATHSIG
    except Exception:
        pass


def missing_tools():
    return [t for t in ("Xvfb", "xdotool", "xclip", "xwininfo") if shutil.which(t) is None]


# --- Small helpers for checks ---------------------------------------------------------------

def read_cp932_lines(path):
    """The lines of a CP932 text file, each without its CR LF."""
    data = pathlib.Path(path).read_bytes()
    text = data.decode("cp932")
    lines = text.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def check(condition, what):
    if not condition:
        raise ScenarioFailed(what)


def twips(t):
    """Pixels of a position given in twips (15 to the pixel), as the windows place controls."""
    return int(t) // 15


def encode_png(width, height, rgb_rows):
    """A PNG of 8-bit RGB rows (each width * 3 bytes)."""
    raw = b"".join(b"\0" + bytes(r) for r in rgb_rows)

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def make_png(width, height, pixel):
    """A small RGB PNG: pixel(x, y) -> (r, g, b)."""
    return encode_png(width, height, [b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height)])


def _x11():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    return x11


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


# --- Windows ------------------------------------------------------------------------------

class Window:
    """A window the program noted as shown. Coordinates are pixels from its top-left corner."""

    def __init__(self, session, event):
        self.s = session
        self.event = event
        self.id = event["window"]
        self.kind = event.get("kind", "")
        self.cls = event.get("class", "")
        self.title = event.get("title", "")
        self.text = event.get("text", "")
        self.controls = event.get("controls", [])

    def __repr__(self):
        return "<%s %s %r %s>" % (self.kind, self.cls, self.title, self.id)

    def control(self, text=None, name=None):
        for c in self.controls:
            if (text is None or c["text"] == text) and (name is None or c["name"] == name):
                return c
        raise ScenarioFailed("%r has no control text=%r name=%r; it has: %s" % (
            self, text, name, [(c["name"], c["text"]) for c in self.controls]))

    def click_at(self, x, y, button=1):
        self.s.xdo("mousemove", "--window", self.id, str(int(x)), str(int(y)), "click", str(button))
        self.s.settle()

    def double_click_at(self, x, y):
        self.s.xdo("mousemove", "--window", self.id, str(int(x)), str(int(y)),
                   "click", "--repeat", "2", "--delay", "80", "1")
        self.s.settle()

    def click_control(self, text=None, name=None, dx=None, dy=None):
        """Clicks a control by its text or object name: at its centre, or dx/dy into it."""
        x, y, w, h = self.control(text, name)["rect"]
        self.click_at(x + (w // 2 if dx is None else dx), y + (h // 2 if dy is None else dy))

    def click_text(self, text):
        self.click_control(text=text)

    def click_in(self, name, x, y, button=1):
        """Clicks x, y pixels from the top-left corner of the control of that object name."""
        cx, cy, _, _ = self.control(name=name)["rect"]
        self.click_at(cx + x, cy + y, button)

    def move_to(self, x, y):
        """Moves the pointer (hover, rubber bands) without a click."""
        self.s.xdo("mousemove", "--window", self.id, str(int(x)), str(int(y)))
        self.s.settle()

    def drag(self, x1, y1, x2, y2, button=1, steps=5):
        """Presses at (x1, y1), moves in steps to (x2, y2) and lets go there."""
        self.s.xdo("mousemove", "--window", self.id, str(int(x1)), str(int(y1)), "mousedown", str(button))
        for i in range(1, steps + 1):
            x = x1 + (x2 - x1) * i / steps
            y = y1 + (y2 - y1) * i / steps
            self.s.xdo("mousemove", "--window", self.id, str(int(x)), str(int(y)))
            self.s.settle(0.05)
        self.s.xdo("mouseup", str(button))
        self.s.settle()

    def focus(self):
        self.s.xdo("windowfocus", self.id)
        self.s.settle()

    def type_text(self, text):
        self.focus()
        self.s.xdo("type", "--delay", "40", "--", text)
        self.s.settle()

    def press(self, *keys):
        self.focus()
        self.s.xdo("key", "--delay", "60", *keys)
        self.s.settle()


# --- The session --------------------------------------------------------------------------

class Session:
    def __init__(self, program, keep=False):
        self.program = os.path.abspath(program)
        self.keep = keep
        self.tmp = pathlib.Path(tempfile.mkdtemp(prefix="tollvane-e2e-"))
        self.root = self.tmp / "root"
        self.home = self.tmp / "home"
        self.log_path = self.tmp / "events.log"
        for d in (self.root, self.home, self.tmp / "bin", self.tmp / "runtime"):
            d.mkdir(parents=True)
        os.chmod(self.tmp / "runtime", 0o700)
        self.opened_documents = self.tmp / "opened.txt"
        # Documents the program opens (the manual) are noted here instead of starting a viewer.
        stub = self.tmp / "bin" / "xdg-open"
        stub.write_text('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % self.opened_documents)
        stub.chmod(0o755)
        self.xvfb = None
        self.proc = None
        self.helpers = []
        self.display = None
        self.events = []
        self.cursor = 0
        self._log_offset = 0
        self._log_rest = b""
        self.started = time.monotonic()
        self._exit_expected = False

    # -- lifetime
    def __enter__(self):
        self._start_xvfb()
        return self

    def __exit__(self, *exc):
        self.cleanup()
        return False

    def env(self):
        # Nothing of the developer's desktop: no session bus, session manager or X cookie.
        dropped = ("QT_", "WAYLAND", "XDG_", "DBUS_", "SESSION_MANAGER", "XAUTHORITY", "DESKTOP_SESSION",
                   "GNOME_", "KDE_")
        env = {k: v for k, v in os.environ.items() if not k.startswith(dropped)}
        env["NO_AT_BRIDGE"] = "1"
        env.update({
            "DISPLAY": self.display,
            "HOME": str(self.home),
            "XDG_CONFIG_HOME": str(self.home / ".config"),
            "XDG_RUNTIME_DIR": str(self.tmp / "runtime"),
            # A session bus that isn't there: without an address the D-Bus library would try
            # to launch one for the display, and leaks what it read when that fails.
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + str(self.tmp / "runtime" / "no-bus"),
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "PATH": str(self.tmp / "bin") + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
            "TOLLVANE_EVENT_LOG": str(self.log_path),
        })
        env.pop("TOLLVANE_ROOT", None)
        return env

    def _start_xvfb(self):
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(w,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=open(self.tmp / "xvfb.log", "wb"), preexec_fn=_die_with_parent)
        os.close(w)
        number = b""
        deadline = time.monotonic() + DEFAULT_WAIT
        os.set_blocking(r, False)
        while not number.endswith(b"\n"):
            if self.xvfb.poll() is not None:
                raise ScenarioFailed("Xvfb ended at start (%s)" % (self.tmp / "xvfb.log").read_text(errors="replace")[-500:])
            if time.monotonic() > deadline:
                raise ScenarioTimeout("Xvfb gave no display number")
            try:
                part = os.read(r, 64)
                if part == b"":
                    time.sleep(0.05)
                number += part
            except BlockingIOError:
                time.sleep(0.05)
        os.close(r)
        self.display = ":" + number.decode().strip()

    def cleanup(self):
        for p in [self.proc] + self.helpers + [self.xvfb]:
            if p is None or p.poll() is not None:
                continue
            p.terminate()
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait(timeout=5)
        if self.keep:
            print("kept for inspection: %s" % self.tmp, file=sys.stderr)
        else:
            shutil.rmtree(self.tmp, ignore_errors=True)

    def report(self):
        """What helps to see why a scenario failed."""
        out = ["display %s, root %s" % (self.display, self.root)]
        out.append("events:")
        for e in self.events:
            e = dict(e)
            if "controls" in e:
                e["controls"] = "[%d]" % len(e["controls"])
            out.append("  " + json.dumps(e, ensure_ascii=False))
        err = self.tmp / "program.err"
        if err.exists():
            out.append("program stderr (tail):")
            out.append(err.read_text(errors="replace")[-2000:])
        return "\n".join(out)

    # -- tools
    def xdo(self, *args):
        self.tool(["xdotool"] + list(args))

    def tool(self, argv, input=None, timeout=15):
        try:
            return subprocess.run(argv, env=self.env(), input=input, capture_output=True,
                                  timeout=timeout, check=True).stdout
        except subprocess.CalledProcessError as e:
            raise ScenarioFailed("%s failed: %s" % (" ".join(argv), e.stderr.decode(errors="replace")))
        except subprocess.TimeoutExpired:
            raise ScenarioTimeout("%s hung" % " ".join(argv))

    def settle(self, seconds=0.15):
        time.sleep(seconds)

    # -- the program
    def start(self, *args):
        """Starts the program on the data root and gives its main window once it is shown."""
        self._exit_expected = False
        self.proc = subprocess.Popen(
            [self.program, "--root", str(self.root)] + list(args), env=self.env(),
            stdin=subprocess.DEVNULL, stdout=open(self.tmp / "program.out", "wb"),
            stderr=open(self.tmp / "program.err", "wb"), cwd=str(self.tmp), preexec_fn=_die_with_parent)
        return self.wait_window(kind="main")

    def spawn(self, *args):
        """Another copy of the program with the same environment (its own process, not waited
        for by the other helpers); ended with the session."""
        p = subprocess.Popen([self.program] + list(args), env=self.env(), stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=open(self.tmp / "spawned.err", "ab"),
                             cwd=str(self.tmp), preexec_fn=_die_with_parent)
        self.helpers.append(p)
        return p

    def wait_exit(self, timeout=DEFAULT_WAIT):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise ScenarioTimeout("the program did not end within %gs" % timeout)

    def close_window(self, window):
        """Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW)."""
        x11 = _x11()

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                        ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

        dpy = x11.XOpenDisplay(self.display.encode())
        check(dpy, "cannot open display %s" % self.display)
        try:
            ev = ClientMessage()
            ev.type = 33  # ClientMessage
            ev.window = int(window.id)
            ev.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
            ev.format = 32
            ev.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
            ev.data[1] = 0  # CurrentTime
            check(x11.XSendEvent(dpy, int(window.id), 0, 0, ctypes.byref(ev)), "XSendEvent failed")
            x11.XFlush(dpy)
        finally:
            x11.XCloseDisplay(dpy)
        self.settle()

    def screenshot(self, path):
        """The whole screen as a PNG, for a person to look at when a scenario fails."""
        x11 = _x11()
        dpy = x11.XOpenDisplay(self.display.encode())
        if not dpy:
            return False
        try:
            ptr = x11.XGetImage(dpy, x11.XDefaultRootWindow(dpy), 0, 0, 1280, 1024, 0xFFFFFFFF, 2)  # ZPixmap
            if not ptr:
                return False
            img = _XImage.from_address(ptr)
            if img.bits_per_pixel != 32:
                return False
            rows = []
            for y in range(img.height):
                src = ctypes.string_at(img.data + y * img.bytes_per_line, img.width * 4)
                out = bytearray(img.width * 3)
                out[0::3], out[1::3], out[2::3] = src[2::4], src[1::4], src[0::4]
                rows.append(out)
            pathlib.Path(path).write_bytes(encode_png(img.width, img.height, rows))
            return True
        finally:
            x11.XCloseDisplay(dpy)

    def put_on_clipboard(self, data, mime):
        """Owns the CLIPBOARD with data of that type (through xclip) until the program takes it."""
        path = self.tmp / ("clip-%d" % len(self.helpers))
        path.write_bytes(data)
        p = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-t", mime, "-i", str(path)],
                             env=self.env(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, preexec_fn=_die_with_parent)
        self.helpers.append(p)
        def offered():
            r = subprocess.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"], env=self.env(),
                               capture_output=True, timeout=10)
            return r.returncode == 0 and mime in r.stdout.decode(errors="replace")
        self.poll(offered, "the clipboard to offer %s" % mime)

    # -- waiting
    def remaining(self):
        return SCENARIO_LIMIT - (time.monotonic() - self.started)

    def poll(self, predicate, what, timeout=DEFAULT_WAIT, interval=0.1):
        deadline = time.monotonic() + min(timeout, max(self.remaining(), 0.1))
        while True:
            value = predicate()
            if value:
                return value
            if self.proc is not None and self.proc.poll() is not None and not self._exit_expected:
                raise ScenarioFailed("the program ended (code %s) while waiting for %s" % (self.proc.returncode, what))
            if time.monotonic() > deadline:
                if self.remaining() <= 0:
                    raise ScenarioTimeout("the scenario ran out of its %gs while waiting for %s" % (SCENARIO_LIMIT, what))
                raise ScenarioTimeout("waited %gs for %s" % (timeout, what))
            time.sleep(interval)

    def _read_events(self):
        try:
            with open(self.log_path, "rb") as f:
                f.seek(self._log_offset)
                chunk = f.read()
        except FileNotFoundError:
            return
        self._log_offset += len(chunk)
        data = self._log_rest + chunk
        lines = data.split(b"\n")
        self._log_rest = lines.pop()
        for line in lines:
            if line.strip():
                self.events.append(json.loads(line.decode("utf-8")))

    def wait_event(self, match, what, timeout=DEFAULT_WAIT):
        """The first event after the ones already taken that matches; later waits start after it."""
        def find():
            self._read_events()
            for i in range(self.cursor, len(self.events)):
                if match(self.events[i]):
                    self.cursor = i + 1
                    return self.events[i]
            return None
        return self.poll(find, what, timeout)

    def _viewable(self, window):
        out = self.tool(["xwininfo", "-id", window.id]).decode(errors="replace")
        return "IsViewable" in out

    def wait_window(self, name=None, kind=None, timeout=DEFAULT_WAIT):
        """A window shown after the last one waited for: by class name or title, or by kind."""
        def match(e):
            return (e.get("event") == "shown" and (kind is None or e.get("kind") == kind)
                    and (name is None or name in (e.get("class"), e.get("title"))))
        w = Window(self, self.wait_event(match, "window %s" % (name or kind), timeout))
        self.poll(lambda: self._viewable(w), "%r to be mapped" % w, timeout)
        self.settle(0.2)
        return w

    def wait_closed(self, window, timeout=DEFAULT_WAIT):
        return self.wait_event(lambda e: e.get("event") == "closed" and e.get("window") == window.id,
                               "%r to close" % window, timeout)

    def expect_message(self, text, title=None, answer="Ok", timeout=DEFAULT_WAIT):
        """Waits for the next message box, checks its text (a string, or a compiled pattern that
        must match all of it) and title, and clicks the answer button."""
        box = self.wait_window(kind="message", timeout=timeout)
        same = text.fullmatch(box.text) if isinstance(text, re.Pattern) else box.text == text
        if not same or (title is not None and box.title != title):
            raise ScenarioFailed("message %r (title %r), expected %r (title %r)" % (box.text, box.title, text, title))
        buttons = box.event.get("buttons", {})
        check(answer in buttons, "message %r has no %s button (has %s)" % (text, answer, list(buttons)))
        x, y, w, h = buttons[answer]
        box.click_at(x + w // 2, y + h // 2)
        closed = self.wait_closed(box, timeout)
        check(closed.get("answer") == answer, "message %r answered %s, not %s" % (text, closed.get("answer"), answer))
        return box

    def expect_quiet(self, seconds=1.0):
        """Checks that no window or message comes up within seconds (an action that does nothing)."""
        time.sleep(seconds)
        self._read_events()
        shown = [e for e in self.events[self.cursor:] if e.get("event") == "shown"]
        check(not shown, "unexpected: %s" % ["%s %r" % (e.get("class"), e.get("text", e.get("title"))) for e in shown])

    def expect_exit(self, code=0, timeout=DEFAULT_WAIT):
        self._exit_expected = True
        got = self.wait_exit(timeout)
        check(got == code, "the program ended with code %s, expected %s" % (got, code))


# --- Running one scenario -----------------------------------------------------------------

def run_scenario(run, program, keep=False):
    """Runs run(session); 0 when it passes, 1 when it fails, SKIP when the tools are missing."""
    missing = missing_tools()
    if missing:
        print("skipped: missing %s (scripts/setup.sh installs them)" % ", ".join(missing))
        return SKIP
    if not os.access(program, os.X_OK):
        print("FAILED: no program at %s" % program)
        return 1

    def on_signal(signum, frame):
        if signum == signal.SIGALRM:
            raise ScenarioTimeout("the scenario took longer than %gs" % (SCENARIO_LIMIT + 20))
        raise ScenarioFailed("stopped by signal %d" % signum)

    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGALRM):
        signal.signal(sig, on_signal)
    # A last guard besides the bounded waits: nothing may run on for ever.
    signal.alarm(int(SCENARIO_LIMIT) + 20)
    started = time.monotonic()
    session = None
    try:
        with Session(program, keep=keep) as session:
            try:
                run(session)
            except BaseException:
                print(session.report(), file=sys.stderr)
                # What was on screen and on disk stays for a person to look at.
                session.keep = True
                try:
                    if session.display and session.screenshot(session.tmp / "screen.png"):
                        print("screen: %s" % (session.tmp / "screen.png"), file=sys.stderr)
                except Exception as e:
                    print("no screenshot: %s" % e, file=sys.stderr)
                raise
        print("passed in %.1fs" % (time.monotonic() - started))
        return 0
    except ScenarioFailed as e:
        print("FAILED: %s" % e)
        return 1
    except Exception as e:
        import traceback
        traceback.print_exc()
        print("FAILED: %s: %s" % (type(e).__name__, e))
        return 1
    finally:
        signal.alarm(0)
