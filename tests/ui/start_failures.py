"""Starts the real program where it cannot start, or cannot start as it should, each case in a clean
environment, and checks what it does: the one line it prints, its exit status, the time it takes
(under the case's bound), its peak memory (under 1 GB), and that it leaves no process behind.

Usage: start_failures.py PROGRAM
Run on an X server of its own (scripts/with-xvfb.sh), which the cases that need a working display
use; the others bring what they need: a stopped X server, sockets that accept and never answer.
Prints a table of the cases; exits with 1 if any fails.
"""

import atexit
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

program = os.path.realpath(sys.argv[1])
MEMORY_LIMIT_KB = 1024 * 1024
# What this check starts and takes, ended and given back as it exits, however it exits.
started = []
taken = []
work = tempfile.mkdtemp(prefix="start-failures-")


@atexit.register
def clean_up():
    for process in started:
        # Not yet waited for, so its PID is still the server's.
        if process.poll() is None:
            os.kill(process.pid, signal.SIGCONT)
        ended(process)
    for number in taken:
        number.release()
    subprocess.run(["rm", "-rf", work])


def ended(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


# A signal ends the check through its clean-up, which ends what it started.
for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
    signal.signal(number, lambda received, _frame: sys.exit(128 + received))


class SilentSocket:
    """A socket that accepts every connection and never says a word."""

    def __init__(self, address):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.bind(address)
        self.socket.listen(16)
        self.held = []
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                connection, _ = self.socket.accept()
            except OSError:
                return
            self.held.append(connection)


class DisplayNumber:
    """A display number taken as X servers take one, by its lock file, with no server behind it."""

    def __init__(self):
        for number in range(700, 1000):
            lock = "/tmp/.X%d-lock" % number
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                continue
            try:
                fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW, 0o444)
            except OSError:
                continue
            # As the X server writes it: a server that starts later sees a live owner and passes by.
            os.write(fd, b"%10d\n" % os.getpid())
            os.close(fd)
            self.number, self.lock = number, lock
            taken.append(self)
            return
        raise SystemExit("no free display number")

    def release(self):
        os.unlink(self.lock)


def silent_display():
    """A display number of its own whose socket, in Linux's abstract namespace, never answers."""
    while True:
        number = DisplayNumber()
        try:
            return number, SilentSocket("\0/tmp/.X11-unix/X%d" % number.number)
        except OSError:
            pass  # another program listens there without a lock; this number stays taken, unused


def stopped_x_server():
    """An X server of its own, stopped: it takes connections and never answers them."""
    reader, writer = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-nolisten", "tcp", "-auth", "/dev/null"],
                              pass_fds=(writer,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    started.append(server)
    os.close(writer)
    number = os.read(reader, 32).decode().strip()
    os.close(reader)
    os.kill(server.pid, signal.SIGSTOP)
    return ":" + number


def own_processes(group):
    """Processes left in the program's own process group."""
    left = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[2]) == group and fields[0] != "Z":
                left.append(entry)
    return left


def window_of(pid, seconds):
    """The window of the program with that PID, or of the one program on this display."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--all", *(["--pid", str(pid)] if pid else []),
                                "--name", "^ShuntLine demo$"], capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.05)
    return None


# The working display that with-xvfb.sh gave this script, for the cases that need one.
display = {"DISPLAY": os.environ["DISPLAY"], "XAUTHORITY": os.environ["XAUTHORITY"]}
runtime = os.path.join(work, "runtime")
os.mkdir(runtime, 0o700)
plain = {"PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": runtime}
silent_bus = os.path.join(work, "bus")
layout = dict(re.findall(r'^(\w+)="([^"]*)"', open(os.path.join(os.environ["SHUNTLINE_GENERATED"], "layout.sh")).read(),
                         re.M))
dead_taken, dead_display = silent_display()
no_display = DisplayNumber()
dead_number = dead_taken.number
stopped = stopped_x_server()
silent = SilentSocket(silent_bus)


def click_timing(window):
    x, y = layout["TimingBtn_CENTRE"].split()
    subprocess.run(["xdotool", "mousemove", "--window", window, x, y, "click", "1"], check=True)


# name, environment, arguments, what happens first (a window, and then a signal, or a signal at
# a time), the exit status, the line (a regular expression; None for no line), the bound in seconds.
HUNG_X = r"^shuntline: cannot open a window: the X display %s \(DISPLAY, from the environment\) did not answer within 5 s$"
SILENT_A11Y = r"^shuntline: the accessibility bus did not answer \(%s\); screen readers will not see the window$"
RANGE = r"^shuntline: %s=%s is out of range"
CASES = [
    ("an X server that is stopped", dict(plain, DISPLAY=stopped), [], None, 1, HUNG_X % stopped, 10),
    ("an X socket that accepts and never answers", dict(plain, DISPLAY=":%d" % dead_number), [], None, 1,
     HUNG_X % (":%d" % dead_number), 10),
    ("SIGTERM while the stopped X server is waited for", dict(plain, DISPLAY=stopped), [], ("signal", 2, signal.SIGTERM),
     0, None, 1),
    ("SIGINT while the silent X socket is waited for", dict(plain, DISPLAY=":%d" % dead_number), [],
     ("signal", 2, signal.SIGINT), 0, None, 1),
    ("a session bus that accepts and never answers", dict(plain, DBUS_SESSION_BUS_ADDRESS="unix:path=" + silent_bus,
                                                           **display), [], ("window",), 0,
     SILENT_A11Y % re.escape("the session bus unix:path=" + silent_bus), 5),
    ("an accessibility bus that accepts and never answers", dict(plain, AT_SPI_BUS_ADDRESS="unix:path=" + silent_bus,
                                                                  DBUS_SESSION_BUS_ADDRESS="disabled:", **display),
     [], ("window",), 0, SILENT_A11Y % re.escape("AT_SPI_BUS_ADDRESS=unix:path=" + silent_bus), 5),
    ("SIGHUP while the silent session bus is waited for",
     dict(plain, DBUS_SESSION_BUS_ADDRESS="unix:path=" + silent_bus, **display), [], ("signal", 1, signal.SIGHUP), 0,
     None, 1),
    ("SIGTERM while the silent accessibility bus is waited for",
     dict(plain, AT_SPI_BUS_ADDRESS="unix:path=" + silent_bus, DBUS_SESSION_BUS_ADDRESS="disabled:", **display), [],
     ("signal", 1, signal.SIGTERM), 0, None, 1),
    ("SIGTERM during a timing run", dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", **display), [], ("timing",), 0,
     None, 1),
    ("-display naming no display, beside a working DISPLAY",
     dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", **display), ["-display", ":%d" % no_display.number], None, 1,
     r"^shuntline: cannot open a window: the X display :%d \(-display, on the command line\) cannot be reached"
     % no_display.number, 10),
    ("Qt's -visual option, which only Qt's X11 platform reads", dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:",
                                                                       **display), ["-visual", "0x21"], ("window",), 0,
     None, 5),
    ("--bogus, which neither Qt nor the program reads", dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", **display),
     ["--bogus"], None, 1, r"^shuntline: unknown option '--bogus'$", 10),
    ("-platform naming no platform", dict(plain, **display), ["-platform", "nowhere"], None, 1,
     r'^shuntline: cannot open a window: Qt has no platform plugin "nowhere" \(-platform, on the command line\); '
     r"it has: .*\bxcb\b", 10),
    ("QT_QPA_PLATFORM=wayland with no runtime folder", {"PATH": "/usr/bin:/bin", "QT_QPA_PLATFORM": "wayland",
                                                         "WAYLAND_DISPLAY": "wayland-0"}, [], None, 1,
     r"^shuntline: cannot open a window: Qt's \"wayland\" platform \(QT_QPA_PLATFORM, from the environment\) could "
     r"not start: .*XDG_RUNTIME_DIR", 10),
    # Qt's own warnings about options it passes by are held back: the program's line comes alone.
    ("a bad -style beside a refused option", dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", **display),
     ["-style", "nosuchstyle", "--bogus"], None, 1, r"^shuntline: unknown option '--bogus'$", 10),
    ("-widgetcount beside a refused option", dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", **display),
     ["-widgetcount", "--bogus"], None, 1, r"^shuntline: unknown option '--bogus'$", 10),
    ("-plugin naming no plugin, with a window too large", dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", **display),
     ["-plugin", "nosuchplugin", "-geometry", "20000x20000"], None, 1,
     r"^shuntline: -geometry 20000x20000 is out of range", 10),
    ("a refused argument with a newline and an escape byte", dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", **display),
     ["a\nb\x1b[2Jc"], None, 1, r"^shuntline: unexpected argument 'a\\nb\\x1b\[2Jc'$", 10),
]
for variable, value in (("QT_FONT_DPI", "100000"), ("QT_FONT_DPI", "2000"), ("QT_FONT_DPI", "0"), ("QT_FONT_DPI", "x"),
                        ("QT_SCALE_FACTOR", "0"), ("QT_SCALE_FACTOR", "nan"), ("QT_SCALE_FACTOR", "inf"),
                        ("QT_SCALE_FACTOR", "1e30"), ("QT_SCALE_FACTOR", "-2"), ("QT_SCREEN_SCALE_FACTORS", "0"),
                        ("QT_SCREEN_SCALE_FACTORS", "40")):
    CASES.append(("%s=%s" % (variable, value), dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", **display,
                                                    **{variable: value}), [], None, 1,
                  RANGE % (variable, re.escape(value)), 10))
CASES.append(("Xft.dpi: 100000", dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", **display), [], ("xft", "100000"),
              1, RANGE % ("Xft.dpi", "100000"), 10))

# Bounded below as well: text too small to read, a window too small to hold anything. And what
# is not a number, where Qt itself would pass it by.
for variable, value in (("QT_SCALE_FACTOR", "0.0004"), ("QT_SCALE_FACTOR", "0.001"), ("QT_SCALE_FACTOR", "0.2"),
                        ("QT_SCREEN_SCALE_FACTORS", "0.001"), ("QT_FONT_DPI", "4")):
    CASES.append(("%s=%s" % (variable, value), dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", **display,
                                                    **{variable: value}), [], None, 1,
                  RANGE % (variable, re.escape(value)), 10))
for value in ("abc", "0", "-5", "4"):
    CASES.append(("Xft.dpi: %s" % value, dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", **display), [],
                  ("xft", value), 1, RANGE % ("Xft.dpi", re.escape(value)), 10))
for option, value in (("-geometry", "20000x20000"), ("-qwindowgeometry", "30000x30000"), ("-geometry", "10x10"),
                      ("-geometry", "0x0"), ("-qwindowgeometry", "abc")):
    CASES.append(("%s %s" % (option, value), dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", **display),
                  [option, value], None, 1, r"^shuntline: %s %s is out of range" % (option, re.escape(value)), 10))


def resolution_range():
    """The range of resolutions that the program's refusal line names on this screen."""
    refused = subprocess.run([program], env=dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", QT_FONT_DPI="100000",
                                                 **display), capture_output=True, text=True, timeout=30).stderr
    found = re.search(r"it must be from (\d+) to (\d+),", refused)
    if not found:
        raise SystemExit("no range in %r" % refused)
    return int(found.group(1)), int(found.group(2))


# The range that a refusal names holds at both its edges: inside it a window, a step past it a
# refusal, as a resolution and as the X resource.
lowest, highest = resolution_range()
for value, window in ((lowest, True), (lowest - 1, False), (highest, True), (highest + 1, False)):
    CASES.append(("QT_FONT_DPI=%d, at the edge of its range" % value,
                  dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", QT_FONT_DPI=str(value), **display), [],
                  ("window",) if window else None, 0 if window else 1,
                  None if window else RANGE % ("QT_FONT_DPI", value), 10))
for value, window in ((highest, True), (highest + 1, False)):
    CASES.append(("Xft.dpi: %d, at the edge of its range" % value, dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:",
                                                                         **display), [],
                  ("xft-window" if window else "xft", str(value)), 0 if window else 1,
                  None if window else RANGE % ("Xft.dpi", value), 10))

# A start paused for longer than it may wait, by SIGSTOP at several points or by a debugger, is
# no display that did not answer; a display that does not answer still is, paused or not.
for at in (0.05, 0.3, 1.0):
    CASES.append(("SIGSTOP for 6 s at %.2f s into the start, then SIGCONT" % at,
                  dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", **display), [], ("pause", at, 6), 0, None, 5))
CASES.append(("SIGSTOP for 6 s while the stopped X server is waited for", dict(plain, DISPLAY=stopped), [],
              ("pause", 1, 6), 1, HUNG_X % stopped, 10))
if shutil.which("gdb"):
    # LeakSanitizer, where the program is built with it, cannot work under a debugger.
    CASES.append(("held 6 s in gdb as it connects to its display",
                  dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", ASAN_OPTIONS="detect_leaks=0", **display), [],
                  ("gdb",), 0, None, 10))
else:
    print("skipped: the start held in gdb (gdb is not installed; scripts/setup.sh installs it)")


def held_in_gdb(env, args, errors):
    """The program under gdb, held for 6 s as it first connects to its display, then let go."""
    script = os.path.join(work, "hold.gdb")
    with open(script, "w") as commands:
        commands.write("set pagination off\nhandle SIGTERM nostop noprint pass\ncatch syscall connect\nrun %s 2>%s\ndelete\nshell sleep 6\ncontinue\n"
                       % (" ".join(args), errors))
    return subprocess.Popen(["gdb", "-q", "-nx", "-batch", "-x", script, program], env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)


def run(name, env, args, first, status, line, bound):
    problems = []
    shown = None
    kind = first[0] if first else None
    if kind in ("xft", "xft-window"):
        subprocess.run(["xrdb", "-merge"], input="Xft.dpi: %s\n" % first[1], text=True, env=dict(os.environ), check=True)
    begin = time.monotonic()
    errors = os.path.join(work, "gdb-stderr")
    if kind == "gdb":
        process = held_in_gdb(env, args, errors)
    else:
        process = subprocess.Popen([program, *args], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, start_new_session=True)
    clock_from = begin
    # A start that never ends is ended here, well past its bound, and fails.
    overdue = threading.Timer(bound + 20, lambda: os.killpg(process.pid, signal.SIGKILL))
    overdue.start()
    if kind == "signal":
        time.sleep(first[1])  # the signal comes while the start waits; its bound counts from here
        clock_from = time.monotonic()
        process.send_signal(first[2])
    elif kind == "pause":
        # Stopped as a shell's Ctrl+Z or a debugger stops it, for longer than the start may wait.
        time.sleep(first[1])
        process.send_signal(signal.SIGSTOP)
        time.sleep(first[2])
        process.send_signal(signal.SIGCONT)
        clock_from = time.monotonic()
    if kind in ("window", "timing", "xft-window", "gdb") or (kind == "pause" and status == 0 and line is None):
        window = window_of(None if kind == "gdb" else process.pid, bound + (7 if kind == "gdb" else 0))
        if window is None:
            problems.append("no window within %d s" % bound)
        else:
            shown = time.monotonic() - begin
            if kind == "timing":
                click_timing(window)
                time.sleep(0.05)
        clock_from = time.monotonic()
        if kind != "timing":
            bound = 1  # from here on, the signal's own bound
        if kind == "gdb" and window is not None:
            pid = subprocess.run(["xdotool", "getwindowpid", window], capture_output=True, text=True).stdout.strip()
            os.kill(int(pid), signal.SIGTERM)
            bound = 5  # gdb's own end as well
        else:
            process.send_signal(signal.SIGTERM)
    try:
        _, code, usage = os.wait4(process.pid, 0)
        overdue.cancel()
    finally:
        if kind in ("xft", "xft-window"):
            subprocess.run(["xrdb", "-merge"], input="Xft.dpi: 120\n", text=True, env=dict(os.environ), check=True)
    took = time.monotonic() - clock_from
    process.returncode = os.waitstatus_to_exitcode(code)
    out = process.stdout.read().decode(errors="replace")
    if kind == "gdb":
        # gdb's own words on stdout; the program's stderr in its file, its end in gdb's words.
        err = open(errors).read() if os.path.exists(errors) else ""
        process.returncode = 0 if "exited normally" in out else 1
        out = ""
    else:
        err = process.stderr.read().decode(errors="replace")
    lines = err.splitlines()
    if process.returncode != status:
        problems.append("exit status %s, not %s" % (process.returncode, status))
    if line is None:
        if err:
            problems.append("printed %r" % err)
    elif len(lines) != 1 or not re.search(line, lines[0]):
        problems.append("printed %r" % err)
    if out:
        problems.append("wrote %r on stdout" % out)
    if took > bound:
        problems.append("took %.1f s, over %d s" % (took, bound))
    if usage.ru_maxrss > MEMORY_LIMIT_KB:
        problems.append("peak memory %d MB" % (usage.ru_maxrss // 1024))
    left = own_processes(process.pid)
    if left:
        problems.append("left processes %s" % left)
        for pid in left:
            os.kill(int(pid), signal.SIGKILL)
    verdict = "ok  " if not problems else "FAIL"
    print("%s %-56s %4s %6.2f s %5d MB  %s%s" % (verdict, name, process.returncode, took, usage.ru_maxrss // 1024,
                                                "" if shown is None else "window after %.2f s, then SIGTERM; " % shown,
                                                (lines[0] if lines else "")[:110]))
    for problem in problems:
        print("       " + problem)
    return not problems


print("%s %-56s %4s %8s %8s  %s" % ("    ", "case", "exit", "time", "memory", "line"))
results = [run(*case) for case in CASES]

if not all(results):
    sys.exit(1)
print("every start that cannot be ended in a window, or ended as asked, within its bound")
