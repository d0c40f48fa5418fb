"""Drives the real program through AT-SPI, as a screen reader does, on the session bus it is
given: turns the bus's accessibility status on only once the window shows, checks every
control's role, name and description, presses keys and Calculate through their actions, reads
the boxes through the Text interface as a line reader does, and listens for the events and
notifications that a screen reader speaks. Keys that no action reaches (Tab, Return, Ctrl+Z)
go to the window through the X server.
    atspi_check.py PROGRAM OPENED-FILE
The program's links go to an xdg-open on PATH that writes each address to OPENED-FILE."""

import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# The line reader asks for the text at an offset as Orca 43 does, through calls that later
# versions of the library mark as old.
warnings.filterwarnings("ignore", category=DeprecationWarning)

# Polls have a generous limit: a loaded machine may take long, but a condition that holds ends
# the wait at once. ATSPI_WAIT_LIMIT shortens it where every check is expected to fail.
LIMIT_SECONDS = float(os.environ.get("ATSPI_WAIT_LIMIT", "60"))
APP_NAME = "example.tallywick.Tallywick"

failures = []
program_process = None


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)


def wait_for(what, probe, soft=False):
    """Runs the main loop, so that events arrive, until probe() returns something true. Past
    the limit a soft wait counts a failure and returns None; any other ends the check."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + LIMIT_SECONDS
    while True:
        if program_process.poll() is not None:
            raise SystemExit(f"FAIL: the program ended with {program_process.returncode} "
                             f"while waiting for {what}")
        while context.pending():
            context.iteration(False)
        try:
            found = probe()
        except GLib.Error:
            found = None  # the program's tree is still being built
        if found:
            return found
        if time.monotonic() > deadline:
            if soft:
                check(False, f"gave up waiting for {what}")
                return None
            raise SystemExit(f"FAIL: gave up waiting for {what}")
        time.sleep(0.05)


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def walk(node):
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child)


def find(root, role, name):
    return next((n for n in walk(root) if n.get_role_name() == role and n.get_name() == name), None)


def actions(node):
    return [node.get_action_name(i) for i in range(node.get_n_actions())]


def press(node):
    names = actions(node)
    check("Press" in names, f"{node.get_name()!r} has no Press action: {names}")
    node.do_action(names.index("Press"))


def text_of(node):
    return node.get_text(0, node.get_character_count())


def application():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app is not None and app.get_name() == APP_NAME and app.get_child_count() > 0:
            return app
    return None


# The controls of the main window that no table lists: role, name and description.
OTHER_CONTROLS = [
    ("label", "Expression", ""),
    ("text", "Expression", ""),
    ("label", "Function", ""),
    ("list", "Function", ""),
    ("panel", "Result", ""),
    ("text", "Result", ""),
    ("notification", "Expression", ""),
    ("notification", "Result", ""),
]


def read_tables(path):
    """The function list's entries and the buttons (role, name, description), as the window's
    tables give them."""
    functions, buttons = [], []
    with open(path, encoding="utf-8") as tables:
        for line in tables:
            kind, *fields = line.rstrip("\n").split("\t")
            if kind == "function":
                functions.append(fields[0])
            elif kind == "button":
                buttons.append(("push button", fields[0], fields[1]))
    return functions, buttons


def dump(root, out):
    for node in walk(root):
        depth = 0
        parent = node.get_parent()
        while parent is not None and parent != root.get_parent():
            depth += 1
            parent = parent.get_parent()
        out.write(f"{'  ' * depth}{node.get_role_name()} {node.get_name()!r} "
                  f"{node.get_description()!r} {actions(node) if node.get_n_actions() else ''}\n")


def set_status(enabled):
    """Sets the accessibility status on the bus, as a screen reader does when it starts."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled",
                                         GLib.Variant("b", enabled))),
                  None, Gio.DBusCallFlags.NONE, 30000, None)


def x_window(name):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                           capture_output=True, text=True, timeout=30)
    return found.stdout.split()[0] if found.returncode == 0 and found.stdout.strip() else None


def activate(window_name):
    """Gives the named window the keyboard, as a window manager does for the window clicked."""
    window = wait_for(f"the X window {window_name!r}", lambda: x_window(window_name))
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=30)


def keys(window_name, *names):
    """Types keys into the named window through the X server, as a user does."""
    activate(window_name)
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=True, timeout=30)


def focus(window_name, node):
    activate(window_name)
    node.grab_focus()
    wait_for(f"the focus on {node.get_name()!r}",
             lambda: node.get_state_set().contains(Atspi.StateType.FOCUSED))


def read_like_a_line_reader(box, expected, label):
    """Every attribute run holds the character asked about, and the line at each offset, put
    together run by run as a screen reader reads it, is the whole text."""
    text = wait_for(f"{label} to read {expected!r}", lambda: text_of(box) == expected and expected)
    check(box.get_text(0, -1) == expected, f"{label}: the whole text reads {box.get_text(0, -1)!r}")
    runs, lines = {}, {}
    for offset in range(len(text)):
        _, start, end = box.get_attribute_run(offset, False)
        if not start <= offset < end:
            runs[offset] = (start, end)
        line = box.get_text_at_offset(offset, Atspi.TextBoundaryType.LINE_START)
        gathered, at = "", line.start_offset
        while at < line.end_offset:
            _, _, end = box.get_attribute_run(at, False)
            if end <= at:
                break
            gathered += box.get_text(at, min(end, line.end_offset))
            at = min(end, line.end_offset)
        if gathered.rstrip("\n") != text or line.content.rstrip("\n") != text:
            lines[offset] = (line.content, gathered)
    check(not runs, f"{label} {text!r}: the attribute runs that miss their offset: {runs}")
    check(not lines, f"{label} {text!r}: the lines that read short, whole and run by run: {lines}")


class Listener:
    """The events a screen reader acts on, as they arrive."""
    KINDS = ("object:text-changed:delete", "object:state-changed:showing",
             "object:state-changed:focused")

    def __init__(self):
        self.events = []
        self.listener = Atspi.EventListener.new(self.record)
        for kind in self.KINDS:
            self.listener.register(kind)

    def record(self, event):
        try:
            self.events.append((event.type, event.source.get_role_name(),
                                event.source.get_name(), event.detail1, event.any_data))
        except GLib.Error:
            pass  # from an object that is gone already, as a closed box's

    def showings(self, name):
        return [e for e in self.events if e[0] == "object:state-changed:showing" and
                e[1] == "notification" and e[2] == name and e[3] == 1]


def heard(listener, notification, action, expected, what):
    """After action, the notification shows anew and says expected."""
    del listener.events[:]
    action()
    if notification is None:
        check(False, f"{what}: no notification to hear it through")
        return
    said = wait_for(f"{what} to be heard as {expected!r}", lambda: listener.showings(
        notification.get_name()) and notification.get_description() == expected and expected,
        soft=True)
    check(said == expected, f"{what} was heard as {notification.get_description()!r}")


def check_main_window(app, window, functions, buttons):
    with open(os.environ.get("ATSPI_DUMP", os.devnull), "w") as out:
        dump(app, out)
    check([n.get_role_name() for n in children(app)] == ["frame"],
          "the program's top level is not one frame")
    for role, name, description in OTHER_CONTROLS + buttons:
        node = find(window, role, name)
        check(node is not None, f"no {role} named {name!r}")
        if node is not None:
            check(node.get_description() == description,
                  f"{role} {name!r} is described as {node.get_description()!r}, "
                  f"not {description!r}")
    entries = [n.get_name() for n in children(find(window, "list", "Function"))]
    check(functions and entries == functions, f"the function list holds {entries}")


def type_with_keys(window, entry, listener, captions):
    """Each key's caption goes into the entry box and is heard."""
    edits = find(window, "notification", "Expression")
    typed = entry.get_text(0, -1)
    for caption in captions:
        # A press clicks its button a moment later; a second press of the same button within
        # that moment would click it once, so each press waits for its key's text.
        heard(listener, edits, lambda: press(find(window, "push button", caption)), caption,
              f"the key {caption}")
        typed += caption
        wait_for(f"the text {typed!r}", lambda: text_of(entry) == typed)


def check_calculation(window, entry, listener):
    result = find(window, "text", "Result")
    type_with_keys(window, entry, listener, "12+3*43")
    edits = find(window, "notification", "Expression")
    heard(listener, edits, lambda: press(find(window, "push button", "Backspace")), "3 deleted",
          "Backspace")
    wait_for("Backspace", lambda: text_of(entry) == "12+3*4")
    read_like_a_line_reader(entry, "12+3*4", "the entry box")
    press(find(window, "push button", "Calculate"))
    wait_for("the result", lambda: text_of(result) == "24")
    read_like_a_line_reader(result, "24", "the Result box")

    # The deleted character is reported as itself, not as a blank.
    deletions = wait_for("the deletion's event", lambda: [
        e for e in listener.events if e[0] == "object:text-changed:delete" and
        e[2] == "Expression"])
    check(deletions[0][4] == "3", f"Backspace reported deleting {deletions[0][4]!r}")
    # The result shows as a notification, which a screen reader speaks wherever the focus is.
    shown = wait_for("the result's notification", lambda: listener.showings("Result"))
    check(shown[-1][2] == "Result" and shown[-1][3] == 1,
          f"the result's notification showed as {shown[-1]}")
    notification = find(window, "notification", "Result")
    check(notification.get_description() == "24",
          f"the notification says {notification.get_description()!r}")

    # Results of every kind read whole, to their last character.
    for expression, shows in (("7/2", "3.5"), ("1/0", "Can not calculate the expression")):
        press(find(window, "push button", "Clear"))
        wait_for("Clear", lambda: text_of(entry) == "")
        type_with_keys(window, entry, listener, expression)
        press(find(window, "push button", "Calculate"))
        read_like_a_line_reader(result, shows, "the Result box")


def check_list_and_undo(window, entry, listener):
    edits = find(window, "notification", "Expression")
    function_list = find(window, "list", "Function")
    heard(listener, edits, lambda: press(find(window, "push button", "Clear")), "cleared", "Clear")
    cleared = wait_for("the clearing's event", lambda: [
        e for e in listener.events if e[0] == "object:text-changed:delete" and
        e[2] == "Expression"])
    check("".join(e[4] for e in cleared) == "1/0",
          f"Clear reported deleting {[e[4] for e in cleared]}")

    # Tabbing into the list names its current entry, the first time and again later.
    for time_in in ("first", "second"):
        focus("Tallywick", find(window, "push button", "Insert"))
        del listener.events[:]
        keys("Tallywick", "Tab")
        # Qt reports the list itself after any entry; a screen reader speaks the last report.
        wait_for(f"the list's focus, {time_in} time", lambda: [
            e for e in listener.events if e[0] == "object:state-changed:focused" and
            e[3] == 1 and e[1] == "list"])
        wait_for(f"its current entry's focus after it, {time_in} time", lambda: [
            e for e in listener.events if e[0] == "object:state-changed:focused" and
            e[3] == 1][-1][1:3] == ("list item", "abs()"), soft=True)
        # Return in the list inserts its entry, as Insert does, and both are heard.
        heard(listener, edits, lambda: keys("Tallywick", "Return"), "abs()", "Return in the list")
    heard(listener, edits, lambda: press(find(window, "push button", "Insert")), "abs()",
          "the Insert button")
    wait_for("three insertions", lambda: text_of(entry) == "abs()abs()abs()")

    # Undo and redo from a button, away from the entry box, say the expression they restore.
    heard(listener, edits, lambda: press(find(window, "push button", "Clear")), "cleared", "Clear")
    focus("Tallywick", find(window, "push button", "Clear"))
    heard(listener, edits, lambda: keys("Tallywick", "ctrl+z"), "abs()abs()abs()", "Ctrl+Z")
    heard(listener, edits, lambda: keys("Tallywick", "ctrl+shift+z"), "Expression empty",
          "Ctrl+Shift+Z")
    check(text_of(entry) == "", f"redo left {text_of(entry)!r}")


def check_syntax_error(app, window, entry, listener):
    """The character that a syntax error selects is heard once its box has closed."""
    edits = find(window, "notification", "Expression")
    type_with_keys(window, entry, listener, "2+")
    press(find(window, "push button", "Calculate"))
    box = wait_for("the Syntax Error box", lambda: find(app, "alert", "Syntax Error") or
                   find(app, "dialog", "Syntax Error"))
    heard(listener, edits, lambda: press(find(box, "push button", "OK")),
          "Character 2 selected: +", "the error's position")


def check_about(app, window, listener, opened_file):
    # About says the program's name and version as it opens; its link is a link that opens
    # the web address through its action, and says so.
    del listener.events[:]
    press(find(window, "push button", "About"))
    dialog = wait_for("the About dialog", lambda: find(app, "dialog", "About Tallywick"))
    about = wait_for("About's notification", lambda: find(dialog, "notification", "About"),
                     soft=True)
    title = next(n.get_name() for n in walk(dialog) if n.get_role_name() == "label" and
                 n.get_name().startswith("Tallywick "))
    wait_for("the name and version to be heard", lambda: about is not None and
             listener.showings("About") and about.get_description() == title, soft=True)
    check(title == "Tallywick 1.0", f"About's title is {title!r}")
    link = wait_for("the link", lambda: find(dialog, "link", "tallywick.example"))
    check(link.get_description() == "https://tallywick.example/",
          f"the link is described as {link.get_description()!r}")
    heard(listener, about, lambda: press(link),
          "Web address handed to the browser: https://tallywick.example/", "the link")
    wait_for("the opened address", lambda: os.path.exists(opened_file) and
             open(opened_file).read().split() == ["https://tallywick.example/"])
    press(find(dialog, "push button", "OK"))
    wait_for("the dialog to close", lambda: find(app, "dialog", "About Tallywick") is None)


def main():
    program, opened_file = sys.argv[1], sys.argv[2]
    functions, buttons = read_tables(sys.argv[3])
    # A screen reader that starts after the program turns the status on: the window shows
    # with the status off, and only then is it turned on. The listeners are there from the
    # start, so that the program knows of them as it joins the bus, whenever it does.
    set_status(False)
    Atspi.init()
    listener = Listener()
    global program_process
    process = program_process = subprocess.Popen([program])
    try:
        wait_for("the window on the X server", lambda: x_window("Tallywick"))
        set_status(True)

        app = wait_for("the program on the accessibility bus", application)
        window = wait_for("the main window", lambda: find(app, "frame", "Tallywick"))
        entry = wait_for("the entry box", lambda: find(window, "text", "Expression"))
        check_main_window(app, window, functions, buttons)
        check_calculation(window, entry, listener)
        check_list_and_undo(window, entry, listener)
        check_syntax_error(app, window, entry, listener)
        check_about(app, window, listener, opened_file)
    finally:
        process.terminate()
        try:
            process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

    if failures:
        raise SystemExit(f"{len(failures)} AT-SPI check(s) failed")
    print("PASS")


main()
