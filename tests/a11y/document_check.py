#!/usr/bin/python3
"""A saved tape as a screen reader meets it.

Usage: document_check.py PROGRAM

Runs inside a private session bus and an X server (run_atspi_check.sh sets both up).  Starts
PROGRAM on a file it must refuse, then on a saved tape, and checks through AT-SPI that the
refusal is an alert naming the file and its reason, that the window's name is the tape's
title and changes, with an event and a notification a reader hears, as the tape changes and
is saved, and that
the question before unsaved changes go is an alert with its three answers.
Exits 0 when every check holds; prints each failed check and exits 1 otherwise.
"""

import os
import subprocess
import sys

import pyatspi

from atspi_check import (SETTLE_SECONDS, STARTUP_SECONDS, check, descendants, end_program,
                         find_application, keys_to, notes_shown, on_event, pump, verdict,
                         wait_for)

# The example of the format's page: 12.5 + and 4 - typed, then a subtotal, in Fixed 2.
SAVED_TAPE = """Tallivo tape 1
decimals 0
pattern ""
pending none
total 0x0000000000000000 0
first 0x0000000000000000 0
second 0x0000000000000000 0
result 0x0000000000000000 0
memory 0x0000000000000000 0
entry ""
operator ""
memory-indicator ""
memory-tooltip ""
base-selection none
set-decimals 2
key 1
key 2
key .
key 5
key +
note 0 "rent \\"May\\""
selected 0
key 4
key -
mark 0 " +   4.00"
key SubTotal
mark 1 " ST   16.50"
end
"""

renamed = []


def on_name_change(event):
    try:
        if event.source.getRole() == pyatspi.ROLE_FRAME:
            renamed.append(event.source.name)
    except Exception:  # a window that is gone before the event is read
        pass


def alert(app):
    """The alert shown over the window: its words and its buttons by name, or None."""
    for window in app:
        if window is None or window.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            continue
        words, buttons = [window.name], {}
        for part in descendants(window):
            if part.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                buttons[part.name] = part
            else:
                words.append(part.name)
        return " ".join(w for w in words if w), buttons, window.getRole()
    return None


def answer(app, button_name):
    shown = alert(app)
    if shown is None or button_name not in shown[1]:
        return False
    action = shown[1][button_name].queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))
    return wait_for(lambda: alert(app) is None, SETTLE_SECONDS)


def start(program, path):
    process = subprocess.Popen([program, path])
    app = wait_for(lambda: find_application("Tallivo"), STARTUP_SECONDS, step=0.2)
    check(app is not None, f"{os.path.basename(path)}: the program registered with AT-SPI")
    return process, app


def stop(process):
    status = end_program(process)
    check(status == 0, f"the program ended with exit status 0 ({status})")
    wait_for(lambda: find_application("Tallivo") is None, SETTLE_SECONDS, step=0.2)


def refused_file(program, folder):
    path = os.path.join(folder, "broken.tallivo")
    with open(path, "w", encoding="utf-8") as f:
        f.write("Tallivo tape 1\nbogus\n")
    process, app = start(program, path)
    try:
        if app is None:
            return
        shown = wait_for(lambda: alert(app), SETTLE_SECONDS)
        check(shown is not None and shown[2] == pyatspi.ROLE_ALERT,
              f"the refused file is told in an alert ({shown and shown[2]!r})")
        if shown is None:
            return
        check("broken.tallivo" in shown[0] and "Line 2" in shown[0],
              f"the alert names the file and the line ({shown[0]!r})")
        check(answer(app, "OK"), "OK closes the alert")
        frame = app.getChildAtIndex(0)
        check(frame.name == "Tallivo", f"the window stays untitled ({frame.name!r})")
    finally:
        stop(process)


def saved_tape(program, folder):
    path = os.path.join(folder, "rent.tallivo")
    with open(path, "w", encoding="utf-8") as f:
        f.write(SAVED_TAPE)
    process, app = start(program, path)
    try:
        if app is None:
            return
        frame = app.getChildAtIndex(0)
        titled = wait_for(lambda: frame.name == "rent.tallivo – Tallivo", SETTLE_SECONDS)
        check(titled, f"the window is named after the tape ({frame.name!r})")
        renamed.clear()
        keys_to("rent.tallivo – Tallivo", "type", "3+")
        changed = wait_for(lambda: "rent.tallivo* – Tallivo" in renamed, SETTLE_SECONDS)
        check(changed, f"a change is heard in the window's name ({renamed!r})")
        said = wait_for(lambda: "rent.tallivo* – Tallivo" in notes_shown(), SETTLE_SECONDS)
        check(said, f"the new title is said ({notes_shown()[-3:]!r})")

        keys_to("rent.tallivo\\* – Tallivo", "key", "ctrl+n")
        shown = wait_for(lambda: alert(app), SETTLE_SECONDS)
        check(shown is not None and shown[2] == pyatspi.ROLE_ALERT,
              f"New Tape asks in an alert ({shown and shown[2]!r})")
        if shown is not None:
            check("rent.tallivo" in shown[0], f"the question names the tape ({shown[0]!r})")
            check({"Save", "Discard", "Cancel"} <= set(shown[1]),
                  f"the question offers Save, Discard and Cancel ({sorted(shown[1])!r})")
            check(answer(app, "Cancel"), "Cancel closes the question")
        check(frame.name == "rent.tallivo* – Tallivo",
              f"Cancel keeps the tape and its changes ({frame.name!r})")

        renamed.clear()
        keys_to("rent.tallivo\\* – Tallivo", "key", "ctrl+s")
        saved = wait_for(lambda: "rent.tallivo – Tallivo" in renamed, SETTLE_SECONDS)
        check(saved, f"the save is heard in the window's name ({renamed!r})")
        said = wait_for(lambda: notes_shown()[-1:] == ["rent.tallivo – Tallivo"], SETTLE_SECONDS)
        check(said, f"the saved title is said ({notes_shown()[-3:]!r})")
    finally:
        stop(process)


def main():
    program = sys.argv[1]
    folder = subprocess.run(["mktemp", "-d", "-p", os.environ.get("TMPDIR", "/tmp")],
                            check=True, capture_output=True, text=True).stdout.strip()
    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing")
    try:
        refused_file(program, folder)
        saved_tape(program, folder)
    finally:
        subprocess.run(["rm", "-rf", folder], check=False)
    pump(0.1)
    return verdict()


if __name__ == "__main__":
    sys.exit(main())
