"""Drives the real program through AT-SPI, as a screen reader does, on the session bus it is
given: checks every control's role, name and description, presses keys and Calculate through
their actions, reads the boxes through the Text interface, and listens for the events that a
screen reader speaks.
    atspi_check.py PROGRAM OPENED-FILE
The program's links go to an xdg-open on PATH that writes each address to OPENED-FILE."""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# Polls have a generous limit: a loaded machine may take long, but a condition that holds ends
# the wait at once.
LIMIT_SECONDS = 60
APP_NAME = "example.tallywick.Tallywick"

failures = []
program_process = None


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)


def wait_for(what, probe):
    """Runs the main loop, so that events arrive, until probe() returns something true."""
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


def main():
    program, opened_file = sys.argv[1], sys.argv[2]
    functions, buttons = read_tables(sys.argv[3])
    # A screen reader turns the toolkits' accessibility on through the bus's status property.
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 30000, None)
    Atspi.init()

    events = []

    def record(event):
        events.append((event.type, event.source.get_role_name(), event.source.get_name(),
                       event.detail1, event.any_data))

    listener = Atspi.EventListener.new(record)
    for kind in ("object:text-changed:delete", "object:state-changed:showing"):
        listener.register(kind)

    global program_process
    process = program_process = subprocess.Popen([program])
    try:
        app = wait_for("the program on the accessibility bus", application)
        window = wait_for("the main window", lambda: find(app, "frame", "Tallywick"))
        entry = wait_for("the entry box", lambda: find(window, "text", "Expression"))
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

        result = find(window, "text", "Result")
        # A press clicks its button a moment later; a second press of the same button within
        # that moment would click it once, so each press waits for its key's text.
        typed = ""
        for caption in "12+3*43":
            press(find(window, "push button", caption))
            typed += caption
            wait_for(f"the text {typed!r}", lambda: text_of(entry) == typed)
        press(find(window, "push button", "Backspace"))
        wait_for("Backspace", lambda: text_of(entry) == "12+3*4")
        press(find(window, "push button", "Calculate"))
        wait_for("the result", lambda: text_of(result) == "24")

        # The deleted character is reported as itself, not as a blank.
        deletions = wait_for("the deletion's event", lambda: [
            e for e in events if e[0] == "object:text-changed:delete" and e[2] == "Expression"])
        check(deletions[0][4] == "3", f"Backspace reported deleting {deletions[0][4]!r}")
        # The result shows as a notification, which a screen reader speaks wherever the focus is.
        shown = wait_for("the result's notification", lambda: [
            e for e in events if e[0] == "object:state-changed:showing" and e[1] == "notification"])
        check(shown[-1][2] == "Result" and shown[-1][3] == 1,
              f"the result's notification showed as {shown[-1]}")
        notification = find(window, "notification", "Result")
        check(notification.get_description() == "24",
              f"the notification says {notification.get_description()!r}")

        del events[:]
        press(find(window, "push button", "Clear"))
        wait_for("Clear", lambda: text_of(entry) == "" and text_of(result) == "")
        cleared = wait_for("the clearing's event", lambda: [
            e for e in events if e[0] == "object:text-changed:delete" and e[2] == "Expression"])
        check("".join(e[4] for e in cleared) == "12+3*4",
              f"Clear reported deleting {[e[4] for e in cleared]}")

        # The About link is a link that opens the web address through its action.
        press(find(window, "push button", "About"))
        dialog = wait_for("the About dialog", lambda: find(app, "dialog", "About Tallywick"))
        link = wait_for("the link", lambda: find(dialog, "link", "tallywick.example"))
        check(link.get_description() == "https://tallywick.example/",
              f"the link is described as {link.get_description()!r}")
        press(link)
        wait_for("the opened address", lambda: os.path.exists(opened_file) and
                 open(opened_file).read().split() == ["https://tallywick.example/"])
        press(find(dialog, "push button", "OK"))
        wait_for("the dialog to close", lambda: find(app, "dialog", "About Tallywick") is None)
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
