#!/usr/bin/python3
"""Drives the real program through AT-SPI, as a screen reader does.

Usage: atspi_check.py PROGRAM

Runs inside a private session bus and an X server (run_atspi_check.sh sets both up).  Starts
PROGRAM, finds the program's window through the AT-SPI registry,
types keys with xdotool and presses keys through their Press action, and checks what a
screen reader reads: the display, the tape's lines and its selection, the notifications that
tell what each key wrote, the decimal buttons.
Exits 0 when every check holds; prints each failed check and exits 1 otherwise.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

STARTUP_SECONDS = 20
SETTLE_SECONDS = 5
# Far beyond what an end takes, so that a sanitizer build on a busy machine passes, yet an end
# that hangs fails.
EXIT_SECONDS = 20

# Keys pressed through their Press action by press_checks, and the tape they write in Fixed 2.
PRESSED_KEYS = [
    "Clear All",
    "1", "2", "5", "0", "Add", "3", "Decimal Point", "7", "5", "Add", "Grand Total",
    "Clear Entry",
    "9", "9", "Decimal Point", "5", "Add",
    "0", "Decimal Point", "2", "5", "Add",
    "7", "Add", "8", "Add", "6", "Add", "Grand Total",
]
PRESSED_TAPE = [
    " +   1250.00", " +   3.75", " ---------------", " GT   1253.75", "",
    " +   99.50", " +   0.25", " +   7.00", " +   8.00", " +   6.00",
    " ---------------", " GT   120.75", "",
]
# "12+3+g" typed in Fixed 2.
TYPED_TAPE = [" +   12.00", " +   3.00", " ---------------", " GT   15.00", ""]
DECIMAL_BUTTONS = ["Fixed 0", "Fixed 1", "Fixed 2", "Fixed 3", "Float"]

failures = []
events = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def descendants(accessible, depth=0):
    """Every accessible below `accessible`, depth first, to a depth of 12."""
    if accessible is None or depth > 12:
        return
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child, depth + 1)


def verdict():
    """Says how the checks went; the exit status, 0 when every check held."""
    if failures:
        print(f"{len(failures)} check(s) failed", flush=True)
        return 1
    print("all checks passed", flush=True)
    return 0


def pump(seconds=0.0):
    """Runs the event loop for `seconds`, at least once, so that events arrive."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(condition, seconds, step=0.05):
    end = time.monotonic() + seconds
    while True:
        pump()
        value = condition()
        if value or time.monotonic() >= end:
            return value
        time.sleep(step)


def end_program(process):
    """Ends the program as a desktop does (SIGTERM); its exit status, None when it hung."""
    process.terminate()
    try:
        return process.wait(timeout=EXIT_SECONDS)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return None


def on_event(event):
    try:
        source = event.source
        events.append((event.type, source.getRoleName(), source.name, event.detail1))
    except Exception:  # an item that is gone before the event is read
        events.append((event.type, None, None, event.detail1))


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name and app.childCount > 0:
            return app
    return None


def controls_of(frame):
    """The window's controls by (role, name)."""
    found = {}
    for control in frame:
        found[(control.getRole(), control.name)] = control
    return found


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def tape_lines(tape):
    return [tape.getChildAtIndex(row).name for row in range(tape.childCount)]


def selected_rows(tape):
    return [row for row in range(tape.childCount)
            if tape.getChildAtIndex(row).getState().contains(pyatspi.STATE_SELECTED)]


def press(control):
    action = control.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    return action.doAction(names.index("Press"))


def keys_to(title, command, *keys):
    """Runs xdotool `command` (type or key) with `keys` in the window titled `title`."""
    window = subprocess.run(["xdotool", "search", "--sync", "--name", f"^{title}$"], check=True,
                            capture_output=True, text=True, timeout=10).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=10)
    subprocess.run(["xdotool", command, "--delay", "30", *keys], check=True, timeout=10)


def type_keys(text):
    keys_to("Tallivo", "type", text)


def press_keys(*keys):
    keys_to("Tallivo", "key", *keys)


def notes_shown():
    """The words of each notification shown, in order."""
    return [e[2] for e in events
            if e[0].startswith("object:state-changed:showing") and e[1] == "notification"]


def last_focus():
    focused = [e for e in events if e[0].startswith("focus")]
    return focused[-1] if focused else None


def window_checks(app, frame):
    check(frame.getRole() == pyatspi.ROLE_FRAME, "the window is a frame, not a filler")
    check(frame.name == "Tallivo", "the window is named Tallivo")


def decimal_checks(controls, chosen, when):
    for name in DECIMAL_BUTTONS:
        button = controls.get((pyatspi.ROLE_RADIO_BUTTON, name))
        check(button is not None, f"the decimal button {name!r} is a radio button")
        if button is None:
            continue
        checked = button.getState().contains(pyatspi.STATE_CHECKED)
        check(checked == (name == chosen),
              f"{when}: {name!r} is {'checked' if checked else 'not checked'}")


def typing_checks(controls):
    display = controls[(pyatspi.ROLE_TEXT, "Display")]
    operator = controls[(pyatspi.ROLE_LABEL, "Operator")]
    tape = controls[(pyatspi.ROLE_LIST, "Tape")]

    type_keys("12")
    shown = wait_for(lambda: text_of(display) == "12", SETTLE_SECONDS)
    check(shown, f"the display reads 12 after typing 12 (reads {text_of(display)!r})")
    check(display.name == "Display", "the display keeps its name")
    check(any(e[0].startswith("object:text-changed:insert") and e[2] == "Display"
              for e in events), "the display reported its change")

    type_keys("+3+g")
    wait_for(lambda: tape.childCount == len(TYPED_TAPE) and text_of(display) == "15.00",
             SETTLE_SECONDS)
    check(text_of(display) == "15.00", f"the display reads 15.00 (reads {text_of(display)!r})")
    check(text_of(operator) == "GT", f"the operator indicator reads GT ({text_of(operator)!r})")
    lines = tape_lines(tape)
    check(lines == TYPED_TAPE, f"the tape reads {lines!r}")
    rows = selected_rows(tape)
    check(rows == [len(TYPED_TAPE) - 1], f"the last line is the one selected ({rows})")
    blank = tape.getChildAtIndex(len(TYPED_TAPE) - 1)
    check(blank.getRole() == pyatspi.ROLE_LIST_ITEM, "a tape line is a list item")
    check(blank.description == "blank line",
          f"an empty line is described as a blank line ({blank.description!r})")
    # The new lines are told through a notification in the status bar, each key's words
    # once; the reader's focus stays where it was, off the empty line that ends the block.
    said = wait_for(lambda: "GT 15.00" in notes_shown(), SETTLE_SECONDS)
    check(said, f"the notifications said each key's lines ({notes_shown()})")
    check(notes_shown() == ["+ 12.00", "+ 3.00", "GT 15.00"],
          f"one notification a key, none for the digits ({notes_shown()})")
    check(not any(e[0].startswith("focus") and e[1] == "list item" for e in events),
          f"typing moved no reader's focus to a line ({last_focus()})")

    # Tab reaches the display, read-only text whose description holds the indicators; back
    # to the tape, the focus comes to the selected line.
    press_keys("Tab")
    focus = wait_for(lambda: (last_focus() or (None,) * 3)[1:3] == ("text", "Display"),
                     SETTLE_SECONDS)
    check(focus, f"Tab reached the display ({last_focus()})")
    check(display.getState().contains(pyatspi.STATE_READ_ONLY), "the display is read-only")
    check(display.description == "Operator GT",
          f"the display is described by its indicators ({display.description!r})")
    press_keys("shift+Tab")
    focus = wait_for(lambda: (last_focus() or (None,) * 3)[1:3] == ("list item", ""),
                     SETTLE_SECONDS)
    check(focus, f"the focus came back to the selected line ({last_focus()})")


def press_checks(controls):
    tape = controls[(pyatspi.ROLE_LIST, "Tape")]
    display = controls[(pyatspi.ROLE_TEXT, "Display")]
    keys = [controls[(pyatspi.ROLE_PUSH_BUTTON, name)] for name in PRESSED_KEYS]
    # Only what the presses caused counts: the typing checks selected lines before.
    first_event = len(events)
    started = time.monotonic()
    for key in keys:
        press(key)
    took = time.monotonic() - started
    print(f"     {len(keys)} presses in {took * 1000:.0f} ms", flush=True)
    wait_for(lambda: tape.childCount == len(PRESSED_TAPE), SETTLE_SECONDS)
    lines = tape_lines(tape)
    check(len(lines) == len(PRESSED_TAPE),
          f"{len(keys)} quick presses wrote {len(lines)} lines, {len(PRESSED_TAPE)} expected")
    for row, (got, want) in enumerate(zip(lines, PRESSED_TAPE)):
        check(got == want, f"line {row} reads {got!r}, {want!r} expected")
    check(text_of(display) == "120.75", f"the display reads 120.75 ({text_of(display)!r})")
    rows = selected_rows(tape)
    check(rows == [len(PRESSED_TAPE) - 1], f"the last line is the one selected ({rows})")
    pump(0.5)
    selected = [e for e in events[first_event:]
                if e[0].startswith("object:state-changed:selected") and e[3] == 1]
    check(bool(selected) and selected[-1][1] == "list item",
          f"the tape reported the selection of its new line ({selected[-1:]})")


def main():
    program = sys.argv[1]
    app_process = None
    try:
        # Listening first starts the accessibility bus (by D-Bus activation) and tells the
        # program's bridge that events are wanted.
        pyatspi.Registry.registerEventListener(
            on_event, "focus:", "object:state-changed:selected", "object:state-changed:showing",
            "object:text-changed")
        app_process = subprocess.Popen([program])
        app = wait_for(lambda: find_application("Tallivo"), STARTUP_SECONDS, step=0.2)
        if app is None:
            check(False, "the program registered with the AT-SPI registry")
            return 1
        frame = app.getChildAtIndex(0)
        controls = controls_of(frame)
        window_checks(app, frame)
        decimal_checks(controls, "Float", "at start")
        # The caption "2" under the buttons chooses Fixed 2.
        press(controls[(pyatspi.ROLE_PUSH_BUTTON, "Fixed 2")])
        wait_for(lambda: controls[(pyatspi.ROLE_RADIO_BUTTON, "Fixed 2")].getState().contains(
            pyatspi.STATE_CHECKED), SETTLE_SECONDS)
        decimal_checks(controls, "Fixed 2", "after pressing the caption 2")
        typing_checks(controls)
        press_checks(controls)
    finally:
        if app_process is not None:
            status = end_program(app_process)
            check(status == 0, f"the program ended with exit status 0 ({status})")
    return verdict()


if __name__ == "__main__":
    sys.exit(main())
