"""Reads the running program as a screen reader does, over AT-SPI, and uses it the same way.

Usage: screen_reader.py PROGRAM ASKED_FILE
Run inside a session bus of its own on an X server. Turns accessibility on for the session,
starts PROGRAM, finds its window, reads the table, the buttons and the text panel, presses
"Down one row" and the footer link through their actions, and checks what changed and what
was announced. ASKED_FILE is where the stub browser on PATH writes the address it is given.
"""

import os
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402

program, asked_file = sys.argv[1], sys.argv[2]
# A signal ends the session through its clean-up, which ends every process it started.
for number in (signal.SIGTERM, signal.SIGHUP):
    signal.signal(number, lambda received, _frame: sys.exit(128 + received))


def project_facts():
    """The facts the build writes for the scripts: NAME='value' lines."""
    facts = {}
    with open(os.path.join(os.environ["SHUNTLINE_GENERATED"], "project.sh")) as lines:
        for line in lines:
            if "=" in line and not line.startswith("#"):
                name, value = line.strip().split("=", 1)
                facts[name] = value.strip("'")
    return facts


PROJECT = project_facts()
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, file=sys.stderr)
    return condition


def pump(seconds=0.0):
    """Lets events arrive, for at least the given time."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(condition, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        try:
            if condition():
                return True
        except GLib.Error:
            pass  # the program is still building its tree
        time.sleep(0.05)
    return False


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def find(root, role, name=None):
    for node in descendants(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


# A screen reader turns accessibility on for the session; the program then joins the bus.
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
              GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
              None, Gio.DBusCallFlags.NONE, -1, None)

heard = []
pyatspi.Registry.registerEventListener(lambda event: heard.append(event), "object:state-changed:selected")
# Every event the program sends, to see that it sends them in proportion to what changed.
everything = []
pyatspi.Registry.registerEventListener(lambda event: everything.append(event), "object", "focus", "window")

app = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
frame = None
try:
    def window():
        global frame
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            found = find(desktop.getChildAtIndex(i), pyatspi.ROLE_FRAME, "ShuntLine demo")
            if found is not None:
                frame = found
                return True
        return False

    if not check(wait_for(window, 30), "a frame named \"ShuntLine demo\" appears"):
        raise SystemExit(1)

    # The table, its headers and its cells.
    grid = find(frame, pyatspi.ROLE_TABLE)
    check(grid is not None and grid.name == "Demonstration grid", "the grid is a table named Demonstration grid")
    table = grid.queryTable()
    check((table.nRows, table.nColumns) == (19, 5), "the table has 19 rows of 5 columns")
    check(table.getColumnDescription(0) == "Column 1", "column 1 is headed Column 1")
    check(table.getAccessibleAt(0, 0).name == "1" and table.getAccessibleAt(18, 4).name == "SSSS4",
          "the cells read 1 ... SSSS4")
    check(table.isRowSelected(0) and not table.isRowSelected(1), "the first row is selected")
    showing = [table.getAccessibleAt(row, 0).getState().contains(pyatspi.STATE_SHOWING) for row in (0, 8, 15)]
    check(showing == [True, True, False], "rows in view are showing and rows out of view are not: %s" % showing)

    # The buttons and the text panel.
    buttons = {node.name: node for node in descendants(frame) if node.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    for caption in ("Down one row", "Up one row", "Down one page", "Up one page", "Up to top", "Down to bottom",
                    "Run timing tests", "Run timing (Hide grid)", "Dravel's button"):
        check(caption in buttons, "a button reads \"%s\"" % caption)
    panel = find(frame, pyatspi.ROLE_TEXT, "Output")
    check(panel is not None and panel.queryText().getText(0, 21) == "Here's some demo code",
          "the text panel reads the explanation")

    # "Down one row" through its action: the selection follows the row, and is announced.
    heard.clear()
    buttons["Down one row"].queryAction().doAction(0)
    check(wait_for(lambda: table.isRowSelected(1) and not table.isRowSelected(0)), "the second row is selected")
    check(table.getAccessibleAt(1, 0).name == "1", "the moved row reads 1 in its new place")

    def announced():
        return any(event.detail1 == 1 and event.source.name == "1" for event in heard)
    check(wait_for(announced, 5), "the moved row's current cell says it is selected")

    def events_of(press, settle=1.0):
        """The events the program sends for one press of a button, once they have settled."""
        pump(0.3)
        everything.clear()
        buttons[press].queryAction().doAction(0)
        pump(settle)
        return list(everything)

    moved = events_of("Down one row")
    check(0 < len(moved) <= 6, "one \"Down one row\" sends at most 6 events, not %d" % len(moved))
    timed = events_of("Run timing tests", 3.0)
    check(len(timed) <= 50, "one \"Run timing tests\" sends at most 50 events, not %d" % len(timed))
    hidden = events_of("Run timing (Hide grid)", 3.0)

    def from_a_cell(event):
        try:
            return event.source.getRole() in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_COLUMN_HEADER)
        except Exception:
            return False
    # The figures the runs printed, read as a screen reader reads them, for the record.
    output = panel.queryText()
    for line in output.getText(0, output.characterCount).splitlines():
        if line.endswith(" ms"):
            print("printed with a listener: " + line)
    cells = [event for event in hidden if from_a_cell(event)]
    shown_cells = [event for event in timed if from_a_cell(event)]
    print("events: %d for Down one row, %d for a timing run (%d from cells), %d for a hidden one (%d from cells)"
          % (len(moved), len(timed), len(shown_cells), len(hidden), len(cells)))
    # Each run tells of the grid once, as it ends; a hidden grid once it is shown again.
    check(1 <= len(cells) <= max(1, len(shown_cells)),
          "\"Run timing (Hide grid)\" tells of the grid's cells once it is shown again, as the shown run does: "
          "%d events, the shown run %d" % (len(cells), len(shown_cells)))

    # Entering the grid, the focus ends on the current cell, after the table's own focus, so that
    # a screen reader says which row it is in. The window takes the keyboard first, as a click
    # would give it.
    window_ids = subprocess.run(["xdotool", "search", "--all", "--pid", str(app.pid), "--name", "^ShuntLine demo$"],
                                capture_output=True, text=True).stdout.split()
    if window_ids:
        subprocess.run(["xdotool", "windowfocus", "--sync", window_ids[0]], check=False)
    pump(0.5)
    everything.clear()
    grid.queryComponent().grabFocus()
    pump(1.0)
    focused = [event.source for event in everything if event.type.startswith("object:state-changed:focused")
               and event.detail1 == 1]
    check(focused and focused[-1].getRole() == pyatspi.ROLE_TABLE_CELL,
          "entering the grid, the focus ends on a cell: %s" % [node.getRoleName() for node in focused])

    # The grid's menu, as a screen reader finds it: by the Menu key, Shift+F10 and a right-click,
    # its entries with their keys, those that would do nothing off, at rows 1, 10 and 19.
    def key(*names):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)

    def open_menu(*opener):
        """Opens the menu with the keys or the click given, then goes to its first entry with Down,
        as a keyboard user does: the menu, and each entry's (name, key, enabled). Qt shows a popup
        menu to assistive technology through its events alone, not among the application's
        windows, so the menu is found as the parent of the entry that takes the focus."""
        pump(0.3)
        everything.clear()
        opener[0]()
        pump(0.3)
        key("Down")

        def entry():
            for event in everything:
                try:
                    if (event.type.startswith("object:state-changed:focused") and event.detail1 == 1
                            and event.source.getRole() == pyatspi.ROLE_MENU_ITEM):
                        return event.source
                except Exception:
                    continue
            return None
        if not wait_for(lambda: entry() is not None, 5):
            return None, [], []
        menu = entry().parent
        items = [node for node in descendants(menu) if node.getRole() == pyatspi.ROLE_MENU_ITEM]
        return menu, [(item.name, item.queryAction().getKeyBinding(0) if item.queryAction().nActions else "",
                       item.getState().contains(pyatspi.STATE_ENABLED)) for item in items], items

    moves = ["Up one row", "Down one row", "Up one page", "Down one page", "Up to top", "Down to bottom"]
    for row, keys, off in ((1, ["Home"], {"Up one row", "Up one page", "Up to top"}),
                           (10, ["Home"] + ["Down"] * 9, set()),
                           (19, ["End"], {"Down one row", "Down one page", "Down to bottom"})):
        key(*keys)
        check(wait_for(lambda: table.isRowSelected(row - 1), 5), "row %d is current" % row)
        for opener in (["Menu"], ["shift+F10"]):
            menu, entries, _ = open_menu(lambda: key(*opener))
            names = [name for name, _, _ in entries]
            check(names == moves + ["Copy", "Undo", "Redo"],
                  "at row %d, %s opens the grid's menu with the six commands, Copy, Undo and Redo: %s"
                  % (row, opener[0], names))
            for name, binding, enabled in entries:
                if name in moves:
                    check(enabled == (name not in off), "at row %d, \"%s\" is %s" % (row, name,
                                                                                 "on" if name not in off else "off"))
            check(any(name == "Down one row" and "Alt" in binding for name, binding, _ in entries),
                  "the menu shows \"Down one row\" with its key: %s" % entries[1:2])
            key("Escape")
            check(menu is not None and wait_for(lambda: not menu.getState().contains(pyatspi.STATE_SHOWING), 2)
                  and table.isRowSelected(row - 1), "Escape closes the menu with nothing changed")
    # A right-click on row 15, in view beside the current row 19, leaves the current row where it
    # is; "Down one row" from the menu moves it as the button does.
    cell = table.getAccessibleAt(14, 1).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    menu, entries, items = open_menu(lambda: subprocess.run(
        ["xdotool", "mousemove", str(cell.x + cell.width // 2), str(cell.y + cell.height // 2), "click", "3"],
        check=True))
    check(menu is not None and table.isRowSelected(18) and not table.isRowSelected(14),
          "a right-click opens the menu and leaves the current row: %s, rows selected %s"
          % ([name for name, _, _ in entries], [r for r in range(19) if table.isRowSelected(r)]))
    key("Escape")
    check(menu is not None and wait_for(lambda: not menu.getState().contains(pyatspi.STATE_SHOWING), 2),
          "Escape closes the menu")
    key("Home")
    check(wait_for(lambda: table.isRowSelected(0), 5), "row 1 is current again")
    first = table.getAccessibleAt(0, 1).name
    menu, entries, items = open_menu(lambda: key("Menu"))
    if check(menu is not None, "the Menu key opens the menu again"):
        next(item for item in items if item.name == "Down one row").queryAction().doAction(0)
        check(wait_for(lambda: table.isRowSelected(1) and table.getAccessibleAt(1, 1).name == first, 5),
              "\"Down one row\" chosen from the menu moves the row down one, as its button does")
        # An entry's action leaves the menu open, as a screen reader's does; Escape closes it.
        key("Escape")
        check(wait_for(lambda: not menu.getState().contains(pyatspi.STATE_SHOWING), 2), "Escape closes the menu")

    # The text panel's Ctrl+Z takes back what was typed there and never what the program wrote:
    # after a listing and after a timing run, five presses leave every line the program wrote.
    text = panel.queryText()
    if window_ids:
        subprocess.run(["xdotool", "windowfocus", "--sync", window_ids[0]], check=False)

    def panel_text():
        return text.getText(0, text.characterCount)
    for press in ("Dravel's button", "Run timing tests"):
        buttons[press].queryAction().doAction(0)
        pump(1.0)
        written = panel_text()
        panel.queryComponent().grabFocus()
        check(wait_for(lambda: panel.getState().contains(pyatspi.STATE_FOCUSED), 5), "the text panel takes the focus")
        for _ in range(5):
            key("ctrl+z")
        pump(0.5)
        check(panel_text() == written, "after \"%s\", five presses of Ctrl+Z leave every line the program wrote"
              % press)
    key("ctrl+End")
    subprocess.run(["xdotool", "type", "--delay", "20", " typed"], check=True)
    check(wait_for(lambda: panel_text().endswith(" typed"), 5), "what is typed reaches the panel: %r"
          % panel_text()[-40:])
    key("ctrl+z")
    check(wait_for(lambda: panel_text() == written, 5), "Ctrl+Z takes back what was typed, and only that")
    key("ctrl+shift+z")
    check(wait_for(lambda: panel_text().endswith(" typed"), 5), "Ctrl+Shift+Z types it again")

    # The panel is a panel, so that a review of the window reaches the footer; every header has
    # extents on the screen.
    check(find(frame, pyatspi.ROLE_PANEL, "Commands") is not None, "the controls' panel is a panel")
    check(find(frame, pyatspi.ROLE_FRAME) is frame and
          not any(node.getRole() == pyatspi.ROLE_FRAME for node in descendants(frame) if node is not frame),
          "the window is the one frame")
    for column in range(5):
        header = table.getColumnHeader(column)
        extents = header.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) if header else None
        check(extents is not None and extents.width > 0 and extents.height > 0,
              "the header of column %d reports its extents" % (column + 1))

    # The footer is a link that never takes the focus; its action opens the site.
    link = find(frame, pyatspi.ROLE_LINK)
    if check(link is not None, "the footer is a link"):
        check(link.name == "ShuntLine home page: " + PROJECT["SHUNTLINE_SITE_HOST"], "the link reads the footer's text")
        check(not link.getState().contains(pyatspi.STATE_FOCUSABLE), "the link never takes the focus")
        check(link.description == PROJECT["SHUNTLINE_SITE_URL"], "the link's tooltip is its address: %r" % link.description)
        action = link.queryAction()
        check(action.nActions == 1, "the link has one action")
        action.doAction(0)

        def opened():
            return os.path.exists(asked_file) and open(asked_file).read().strip() == PROJECT["SHUNTLINE_SITE_URL"]
        check(wait_for(opened), "the link's action hands the web site to the browser")
finally:
    app.terminate()
    output, _ = app.communicate(timeout=30)
    check(app.returncode == 0, "the program ends with exit code 0, not %s" % app.returncode)
    check(not output, "the program prints nothing: %s" % output.decode(errors="replace"))

# In German, where the locale and Qt's translations are installed, Qt's own words are German: the
# text panel's menu, read as a screen reader reads it.
german = "de_DE.UTF-8"
has_locale = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().count("de_de.utf8") > 0
has_translations = os.path.exists("/usr/share/qt6/translations/qtbase_de.qm")
if not (has_locale and has_translations):
    print("skipped: the panel's menu in German (the de_DE.UTF-8 locale and qt6-translations-l10n, which "
          "scripts/setup.sh installs, are needed)")
else:
    app = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           env=dict(os.environ, LANG=german, LC_ALL=german, LANGUAGE="de"))
    try:
        frame = None
        if check(wait_for(window, 30), "the program starts in German"):
            panel = find(frame, pyatspi.ROLE_TEXT, "Output")
            box = panel.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            menu, entries, _ = open_menu(lambda: subprocess.run(
                ["xdotool", "mousemove", str(box.x + 40), str(box.y + 40), "click", "3"], check=True))
            names = [name.replace("&", "").split("\t")[0] for name, _, _ in entries]
            check("Rückgängig" in names and "Alles auswählen" in names and "Undo" not in names,
                  "the text panel's menu is in German: %s" % names)
            key("Escape")
    finally:
        app.terminate()
        output, _ = app.communicate(timeout=30)
        check(app.returncode == 0, "the German program ends with exit code 0, not %s" % app.returncode)

if failures:
    sys.exit(1)
print("a screen reader reads the window, follows a move and opens the link")
