"""Works the program with the keyboard, as a blind user does, with Orca listening, and checks
what Orca says: the lines that its debug log marks SPEECH OUTPUT.

Usage: orca_session.py PROGRAM LOG
Run in a session bus of its own on an X server of its own (scripts/orca-check.sh sets them up).
Orca's whole debug log is left in LOG.
Starts a window manager, speech-dispatcher with its dummy output, Orca, and then the program, each
ended again by the process that this script started.
"""

import os
import signal
import re
import subprocess
import sys
import tempfile
import threading
import time
import tty

program, log_copy = sys.argv[1], sys.argv[2]
# A signal ends the session through its clean-up, which ends every process it started.
for number in (signal.SIGTERM, signal.SIGHUP):
    signal.signal(number, lambda received, _frame: sys.exit(128 + received))
work = tempfile.mkdtemp(prefix="orca-session-")
failures = []


def check(condition, what):
    print(("ok: " if condition else "FAIL: ") + what, file=sys.stderr if not condition else sys.stdout)
    if not condition:
        failures.append(what)
    return condition


# "12:00:00.000000 - SPEECH OUTPUT: 'text'{voice}"; key echo puts a blank before the voice, and a
# review a list of voices.
SPOKEN = re.compile(r" - SPEECH OUTPUT: '(.*)'(?: ?\[?\{[^{}]*\}\]?)?\s*$")


class OrcaLog:
    """Orca's debug log, line by line as Orca writes it. Orca buffers a log file and writes it out
    in blocks, but a terminal a line at a time: the log goes to a pseudo-terminal of ours."""

    def __init__(self):
        self._reader, writer = os.openpty()
        tty.setraw(writer)
        self.path = os.ttyname(writer)
        self._writer = writer  # held open for Orca's whole life, so the reader never sees a hang-up
        self._lines = []
        self._lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self._reader, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *complete, pending = pending.split(b"\n")
            with self._lock:
                self._lines.extend(line.decode(errors="replace") for line in complete)

    def lines(self):
        with self._lock:
            return list(self._lines)


orca_log = OrcaLog()


def spoken():
    """Everything Orca has said so far, one utterance an entry."""
    return [match.group(1) for match in map(SPOKEN.search, orca_log.lines()) if match]


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


def said_since(start, wanted, seconds=15):
    """Whether Orca says, within the time given, each of the wanted texts after the first `start`
    utterances: each an utterance of its own or a part of one."""
    def heard():
        after = spoken()[start:]
        return all(any(text in line for line in after) for text in wanted)
    return wait_for(heard, seconds)


BRAILLE = re.compile(r" - BRAILLE LINE:  '(.*)'\s*$")
STAMP = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - ")


def braille_lines(after):
    """What Orca has shown in braille since the first `after` lines of its log."""
    return [match.group(1) for match in map(BRAILLE.search, orca_log.lines()[after:]) if match]


def spoken_after(after, text):
    """When, on this machine's clock, Orca first spoke a text since the first `after` lines of its log."""
    for line in orca_log.lines()[after:]:
        match = SPOKEN.search(line)
        stamp = STAMP.match(line)
        if match and stamp and text in match.group(1):
            hours, minutes, seconds = int(stamp.group(1)), int(stamp.group(2)), float(stamp.group(3))
            midnight = time.mktime(time.localtime()[:3] + (0, 0, 0, 0, 0, -1))
            return midnight + hours * 3600 + minutes * 60 + seconds
    return float("nan")


def started(args, **kwargs):
    return subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT, **kwargs)


def end(process, seconds=10):
    """Ends a process this script started, and waits for it."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(seconds)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


# Qt 6.4 waits 100 ms for the screen reader to say whether it takes a key, and says so when the
# answer comes later, as Orca's does on a busy machine; the key then goes on to the program. When
# the late answer arrives after Qt has handed the key on, Qt finds no key waiting for it and says
# that too. Both are Qt's word on a slow answer, not a fault of the program.
LATE_KEY = ("QSpiApplication::keyEventError",
            "QSpiApplication::notifyKeyboardListenerCallback with no queued key called")


def program_output(*also_qt_own):
    """What the program has printed since the last look, but for Qt's word that a key's answer
    came late, and any other of Qt's own messages given."""
    chunks = []
    while True:
        try:
            chunk = app.stdout.read()
        except BlockingIOError:
            break
        if not chunk:
            break
        chunks.append(chunk)
    qt_own = (*LATE_KEY, *also_qt_own)
    return [line for line in b"".join(chunks).decode(errors="replace").splitlines() if not line.startswith(qt_own)]


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True)


# Speech goes to the dummy module, and any sound it makes to libao's null driver.
home = os.environ["HOME"]
config = os.path.join(work, "config")
os.makedirs(os.path.join(config, "speech-dispatcher"))
with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
    conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "libao"\n')
with open(os.path.join(home, ".libao"), "w") as conf:
    conf.write("default_driver=null\n")
os.environ.update(XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(work, "data"),
                  XDG_CACHE_HOME=os.path.join(work, "cache"))

processes = []
app = None
try:
    wm = started(["openbox", "--sm-disable"])
    processes.append(wm)
    check(wait_for(lambda: subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                                          text=True).stdout.count("window id") == 1, 20),
          "the window manager runs")
    speech = started(["speech-dispatcher", "--run-single", "--timeout", "0",
                      "--config-dir", os.path.join(config, "speech-dispatcher")])
    processes.append(speech)
    # Braille on, with no display to write to: Orca's log then shows each braille line.
    orca = started(["orca", "--enable", "braille", "--debug-file", orca_log.path])
    processes.append(orca)
    if not check(said_since(0, ["Screen reader on."], 30), "Orca starts"):
        raise SystemExit(1)

    # The program as a screen reader user starts it; Orca names the window as it appears.
    start = len(spoken())
    app = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    os.set_blocking(app.stdout.fileno(), False)
    check(said_since(start, ["ShuntLine demo frame"], 30), "Orca says the window's title")
    check(said_since(start, ["Here's some demo code"]), "Orca reads the text panel, which has the focus")

    def step(keys, wanted, what, seconds=15):
        """Presses the keys and checks that Orca says the wanted texts. A notification ("notification
        Row 3 ...") is spoken as its role and then its message, and the same message is shown in
        braille. Returns the seconds from the press to the message's speech, for a notification."""
        start = len(spoken())
        logged = len(orca_log.lines())
        messages = [text[len("notification "):] for text in wanted if text.startswith("notification ")]
        heard = [part for text in wanted for part in (["notification", text[len("notification "):]]
                                                       if text.startswith("notification ") else [text])]
        pressed = time.time()
        key(*keys)
        check(said_since(start, heard, seconds), what)
        for message in messages:
            check(wait_for(lambda: any(message in line for line in braille_lines(logged)), 5),
                  "braille shows the message too: " + message)
        return spoken_after(logged, messages[0]) - pressed if messages else None

    delays = {}
    step(["Tab"], ["table with 19 rows 5 columns", "1.", "AAAA1", "AAAA2", "AAAA3", "AAAA4"],
         "entering the grid, Orca says the table and the current row's cells")
    step(["Down"], ["2.", "BBBB1", "BBBB2", "BBBB3", "BBBB4"], "the Down arrow key reads the next row's cells")
    # A move by its key with the grid focused: one message, the new position first, and the row's
    # cells read once, by the grid, after it. Taken back at once, so that the row stands where it
    # stood for what follows.
    def first_words_and_cells(start, cell):
        """What Orca said first after the key, and how often it said the cell, since `start`."""
        said = [text for text in spoken()[start:] if not text.startswith(("left ", "right "))]
        return said[:2], sum(text.startswith(cell) for text in said)

    for keys, message, what in ((["alt+Down"], "Row 3 of 19", "Alt+Down with the grid focused"),
                                (["ctrl+z"], "Undone: Row 2 of 19", "Ctrl+Z with the grid focused")):
        start = len(spoken())
        delays[what] = step(keys, ["notification " + message, "BBBB1"], what + ": Orca says where the row went")
        time.sleep(0.5)
        first, readings = first_words_and_cells(start, "BBBB1")
        check(first == ["notification.", message + "."] and readings == 1,
              "%s: the first words name the new position, the row's cells read once: %r"
              % (what, spoken()[start:]))
    start = len(spoken())
    key("Home")
    check(said_since(start, ["1."], 5), "Home goes to the first row")
    start = len(spoken())
    step(["alt+Up"], ["notification Already at the top: row 1 of 19"],
         "Alt+Up at the top with the grid focused: Orca says that the row is already there")
    key("Down")
    check(said_since(start, ["2."], 5), "Down goes back to the second row")
    step(["Tab"], ["Down one row push button", "Moves the current row down one row (Alt+Down)"],
         "Orca names the button, and reads its tooltip with its key")
    step(["space"], ["notification Row 3 of 19: 2, BBBB1, BBBB2"], "after \"Down one row\" Orca says where the row went")
    step(["Tab"] * 5, ["Down to bottom push button"], "Orca names the last move button")
    step(["space"], ["notification Row 19 of 19: 2, BBBB1, BBBB2"],
         "after \"Down to bottom\" Orca says where the row went")
    step(["space"], ["notification Already at the bottom: row 19 of 19: 2, BBBB1, BBBB2"],
         "\"Down to bottom\" at the bottom: Orca says that the row is already there")
    step(["alt+Down"], ["notification Already at the bottom: row 19 of 19: 2, BBBB1, BBBB2"],
         "Alt+Down, \"Down one row\", at the bottom: Orca says that the row is already there")
    step(["alt+Home"], ["notification Row 1 of 19: 2, BBBB1, BBBB2"],
         "Alt+Home, with the focus on a button, moves the row to the top, and Orca says so")
    step(["alt+Up"], ["notification Already at the top: row 1 of 19: 2, BBBB1, BBBB2"],
         "Alt+Up at the top: Orca says that the row is already there")
    step(["Up"], ["Down one page push button"], "Up on \"Down to bottom\" goes to the button above it")
    step(["Down"], ["Down to bottom push button"], "Down goes back to the button below")
    step(["Tab"], ["Run timing tests push button"], "Orca names the first timing button")
    # Each run is followed by a Tab, which takes the focus to the next button.
    for run, next_button, first in (
            ("Run timing tests", "Run timing (Hide grid)", "Preallocated temp Stringlist"),
            ("Run timing (Hide grid)", "Dravel's button", "Hide grid during test. Preallocated temp Stringlist")):
        delays[run] = step(["space"], ["notification %s. 100 moves top,bottom,top, etc. = " % first],
                           "after \"%s\" Orca speaks its results, the run named first" % run)
        step(["Tab"], [next_button + " push button"], "within 5 s of a Tab after \"%s\", Orca names the next button" % run,
             seconds=5)
    delays["Dravel's button"] = step(
        ["space"], ["notification Listing written: Original row numbers x 10 were saved as objects in column 0."],
        "after \"Dravel's button\" Orca says the listing was written and reads its first line")
    # The moves taken back and done again from a button, with their keys: each step said as it is
    # undone, back to the start, and what is left to take back when nothing is.
    for keys, said, what in ((["ctrl+z"], "Undone: Row 19 of 19: 2, BBBB1, BBBB2", "Alt+Home undone"),
                             (["ctrl+z"], "Undone: Row 3 of 19: 2, BBBB1, BBBB2", "\"Down to bottom\" undone"),
                             (["ctrl+z"], "Undone: Row 2 of 19: 2, BBBB1, BBBB2", "\"Down one row\" undone"),
                             (["ctrl+z"], "Nothing to undo", "nothing left to undo"),
                             (["ctrl+y"], "Redone: Row 3 of 19: 2, BBBB1, BBBB2", "\"Down one row\" redone")):
        delays[what] = step(keys, ["notification " + said], "after Ctrl+Z or Ctrl+Y, Orca says: " + what)
    # Seconds from the press to the message's speech: the run's own time, then Orca's.
    print("from the press to Orca's speech: " + ", ".join("%s %.2f s" % item for item in delays.items()))

    printed = program_output()
    check(not printed, "the program prints nothing while it is worked: %s" % printed)

    # Orca's review of the window, to its end: the footer, which never takes the focus. Orca answers
    # the key only once it has read the whole window, half a second later; and Qt 6.4's text panel
    # warns when Orca asks where the character after its last one stands.
    step(["Insert+KP_Page_Up"], ["ShuntLine home page"], "Orca's review of the window reaches the footer")
    printed = program_output("QTextCursor::setPosition: Position ")
    check(not printed, "the program prints nothing else for the review: %s" % printed)

    check(not any("DELUGE" in line for line in orca_log.lines()), "Orca's queue never overflows")
finally:
    if app is not None:
        # Ctrl+Q closes the window, as a user ends the program from the keyboard.
        if app.poll() is None and not failures:
            key("ctrl+q")
            try:
                app.wait(15)
            except subprocess.TimeoutExpired:
                check(False, "Ctrl+Q ends the program")
        end(app)
        check(app.returncode == 0, "the program ends with exit code 0 (%s)" % app.returncode)
        printed = program_output()
        check(not printed, "the program prints nothing as it ends: %s" % printed)
    for process in reversed(processes):
        end(process)
    with open(log_copy, "w") as copy:
        copy.write("\n".join(orca_log.lines()) + "\n")
    if failures:
        print("What Orca said:\n  " + "\n  ".join(spoken()), file=sys.stderr)
        print("The end of Orca's log:\n" + "\n".join(orca_log.lines()[-30:]), file=sys.stderr)

if failures:
    sys.exit(1)
print("Orca speaks the window, the grid's rows, every move, the listing and the results")
