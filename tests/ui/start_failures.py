"""Starts the real program where it cannot start, or cannot start as it should, each case in a clean
environment, and checks what it does: the one line it prints, its exit status, the time it takes
(under the case's bound), its peak memory (under 1 GB), and that it leaves no process behind.

Usage: start_failures.py PROGRAM
Run on an X server of its own (scripts/with-xvfb.sh), which the cases that need a working display
use; the others bring what they need: a stopped X server, sockets that accept and never answer.
Prints a table of the cases; exits with 1 if any fails.
"""

import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

program = os.path.realpath(sys.argv[1])
work = tempfile.mkdtemp(prefix="start-failures-")
MEMORY_LIMIT_KB = 1024 * 1024
started = []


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


def free_display():
    """A display number with no X server, and its socket in Linux's abstract namespace, taken."""
    for number in range(700, 1000):
        if os.path.exists("/tmp/.X11-unix/X%d" % number):
            continue
        try:
            return number, SilentSocket("\0/tmp/.X11-unix/X%d" % number)
        except OSError:
            continue
    raise SystemExit("no free display number")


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
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--all", "--pid", str(pid), "--name", "^ShuntLine demo$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.05)
    return None


# The working display that with-xvfb.sh gave this script, for the cases that need one.
display = {"DISPLAY": os.environ["DISPLAY"], "XAUTHORITY": os.environ["XAUTHORITY"]}
runtime = os.path.join(work, "runtime")
os.mkdir(runtime, 0o700)
plain = {"PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": runtime}

dead_number, dead_display = free_display()
stopped = stopped_x_server()
silent_bus = os.path.join(work, "bus")
silent = SilentSocket(silent_bus)
layout = dict(re.findall(r'^(\w+)="([^"]*)"', open(os.path.join(os.environ["SHUNTLINE_GENERATED"], "layout.sh")).read(),
                         re.M))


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
     dict(plain, DBUS_SESSION_BUS_ADDRESS="disabled:", **display), ["-display", ":%d" % (dead_number + 1)], None, 1,
     r"^shuntline: cannot open a window: the X display :%d \(-display, on the command line\) cannot be reached"
     % (dead_number + 1), 10),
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


def run(name, env, args, first, status, line, bound):
    problems = []
    shown = None
    if first and first[0] == "xft":
        subprocess.run(["xrdb", "-merge"], input="Xft.dpi: %s\n" % first[1], text=True, env=dict(os.environ), check=True)
    begin = time.monotonic()
    process = subprocess.Popen([program, *args], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, start_new_session=True)
    clock_from = begin
    # A start that never ends is ended here, well past its bound, and fails.
    overdue = threading.Timer(bound + 10, lambda: os.killpg(process.pid, signal.SIGKILL))
    overdue.start()
    if first and first[0] == "signal":
        time.sleep(first[1])  # the signal comes while the start waits; its bound counts from here
        clock_from = time.monotonic()
        process.send_signal(first[2])
    elif first and first[0] in ("window", "timing"):
        window = window_of(process.pid, bound)
        if window is None:
            problems.append("no window within %d s" % bound)
        else:
            shown = time.monotonic() - begin
            if first[0] == "timing":
                click_timing(window)
                time.sleep(0.05)
        clock_from = time.monotonic()
        if first[0] == "window":
            bound = 1  # from here on, the signal's own bound
        process.send_signal(signal.SIGTERM)
    try:
        _, code, usage = os.wait4(process.pid, 0)
        overdue.cancel()
    finally:
        if first and first[0] == "xft":
            subprocess.run(["xrdb", "-merge"], input="Xft.dpi: 120\n", text=True, env=dict(os.environ), check=True)
    took = time.monotonic() - clock_from
    process.returncode = os.waitstatus_to_exitcode(code)
    out = process.stdout.read().decode(errors="replace")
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


try:
    print("%s %-56s %4s %8s %8s  %s" % ("    ", "case", "exit", "time", "memory", "line"))
    results = [run(*case) for case in CASES]
finally:
    for process in started:
        try:
            os.kill(process.pid, signal.SIGCONT)
        except ProcessLookupError:
            pass
        ended(process)
    subprocess.run(["rm", "-rf", work])

if not all(results):
    sys.exit(1)
print("every start that cannot be ended in a window, or ended as asked, within its bound")
