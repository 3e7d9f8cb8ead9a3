"""The timed series with a screen reader listening, and without.

Usage: listener_bench.py BENCH [BENCH ARGS...]
Run inside a session bus of its own on an X server. Runs BENCH (the benchmark program) five
times each way, taking turns: with accessibility off, and with it on and a listener registered
for every object, focus and window event, as a screen reader registers, taking events while the
benchmark runs. Prints the median of each timed series' medians either way, and their ratio.
"""

import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402

command = sys.argv[1:]
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)


def set_accessibility(on):
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", on))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


def run(listening):
    """The medians of the timed series, by their line's name, and the events heard."""
    heard = []
    set_accessibility(listening)
    if listening:
        pyatspi.Registry.registerEventListener(lambda event: heard.append(event.type), "object", "focus", "window")
    bench = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    context = GLib.MainContext.default()
    # Events are taken as they come, as a screen reader takes them, until the benchmark ends.
    while bench.poll() is None:
        while context.iteration(False):
            pass
        time.sleep(0.005)
    output = bench.stdout.read()
    medians = {}
    for line in output.splitlines():
        found = re.match(r"^(shown|hidden|headless)\s+(\S+, \S+(?: \S+)?)\s+[\d.]+\s+([\d.]+)\s+[\d.]+$", line)
        if found:
            medians[found.group(1) + " " + found.group(2)] = float(found.group(3))
    if bench.returncode != 0 or not medians:
        sys.exit("the benchmark failed:\n" + output)
    return medians, len(heard)


ROUNDS = 5
runs = {False: [], True: []}
events = 0
for _ in range(ROUNDS):
    for listening in (False, True):
        medians, heard = run(listening)
        runs[listening].append(medians)
        events += heard


def median_of(listening, name):
    values = sorted(m[name] for m in runs[listening])
    return values[len(values) // 2]


quiet = {name: median_of(False, name) for name in runs[False][0]}
listened = {name: median_of(True, name) for name in runs[True][0]}
print("%-36s %12s %12s %8s" % ("timed series, median ms", "no listener", "listener", "ratio"))
worst = 0.0
for name, value in quiet.items():
    ratio = listened[name] / value if value else 0
    worst = max(worst, ratio)
    print("%-36s %12.3f %12.3f %8.2f" % (name, value, listened[name], ratio))
print("events the listener heard: %d in %d runs; largest ratio %.2f (at most 1.50: %s)"
      % (events, ROUNDS, worst, "met" if worst <= 1.5 else "NOT MET"))
