#!/usr/bin/python3
"""What Orca, the screen reader, says while the real program is used from the keyboard.

Usage: orca_check.py PROGRAM WORK_FOLDER

Runs inside a private X server and session bus with a home of its own (run_orca_check.sh sets
them up).  Starts the accessibility bus, a window manager and Orca with a debug file, then
PROGRAM with a damaged stored tape, types keys with xdotool and reads what Orca would have
spoken from the debug file's "SPEECH OUTPUT" lines.  Each row of the tables below gives the
keys before a last key and, as regular expressions, every utterance heard after that last
key, in order: the key echo and the words the key brought about, and nothing more before a
paste that marks the row's end.
Exits 0 when every check holds; prints each failed check and exits 1 otherwise.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

from atspi_check import end_program

HERE = os.path.dirname(os.path.abspath(__file__))
STARTUP_SECONDS = 60
HEARD_SECONDS = 30  # for the expected words, on a loaded machine
QUIET_SECONDS = 1.5  # Orca has said everything once it has been quiet this long

# After each row's key a paste of "42" (the clipboard's from the start) marks the row's end.
MARKER = r"^42\.?$"
# Orca's key echo of the modifiers held for a typed character, left out of every comparison.
MODIFIER_ECHO = re.compile(r"^(left |right )?(shift|control|alt|super)\s*$")

# A step: ("type", characters), ("key", xdotool key name) or ("press", name of a key target
# pressed through its Press action, as a screen reader's user clicks it; no key echo).
# Every row starts from a cleared tape and memory ("c" and "l").
FIXED_ROWS = [
    ("digit on an empty entry", [], ("type", "7"), [r"7"]),
    ("digit on a typed entry", [("type", "1")], ("type", "2"), [r"2"]),
    ("decimal point", [("type", "1")], ("type", "."), [r"dot|period|point|\."]),
    ("00, pressed", [("type", "12")], ("press", "00"), [r"1200"]),
    ("add", [("type", "12")], ("type", "+"), [r"plus", r"\+ 12\.00"]),
    ("subtract", [("type", "12+5")], ("type", "-"), [r"minus|dash", r"- 5\.00"]),
    ("sub total", [("type", "12+3+")], ("type", "s"), [r"s", r"ST 15\.00"]),
    ("grand total", [("type", "12+3+")], ("type", "g"), [r"g", r"GT 15\.00"]),
    # Before the first times or divide, which stay pending through Clear All.
    ("equals with nothing to work out", [("type", "12")], ("type", "="), [r"equals"]),
    ("times", [("type", "12")], ("type", "*"), [r"star|asterisk|times", r"\* 12\.00"]),
    ("divide", [("type", "12")], ("type", "/"), [r"slash|divided", r"/ 12\.00"]),
    ("equals after times", [("type", "12*3")], ("type", "="),
     [r"equals", r"\* 3\.00, = 36\.00"]),
    ("equals after divide", [("type", "12/4")], ("key", "Return"),
     [r"return|enter", r"/ 4\.00, = 3\.00"]),
    ("percent", [("type", "50")], ("type", "%"), [r"percent", r"0\.5"]),
    ("digit on a result", [("type", "12+3+g")], ("type", "4"), [r"4", r"15\.004"]),
    ("digit after a result was heard", [("type", "12+3+g4")], ("type", "5"), [r"5"]),
    ("backspace", [("type", "123")], ("key", "BackSpace"), [r"backspace", r"12"]),
    ("clear entry", [("type", "123")], ("type", "e"), [r"e", r"blank"]),
    ("memory add, memory turns on", [("type", "5")], ("type", ">"),
     [r"greater", r"blank, memory"]),
    ("memory subtract, memory stays on", [("type", "5>2")], ("type", "<"),
     [r"less", r"blank"]),
    ("memory recall", [("type", "5>")], ("type", "r"), [r"r", r"5\.00"]),
    ("memory clear", [("type", "5>")], ("type", "l"), [r"l", r"memory cleared"]),
    ("clear all", [("type", "12+")], ("type", "c"), [r"c", r"tape cleared"]),
    ("tab reads the display", [("type", "5>12+3+g")], ("key", "Tab"),
     [r"tab", r"Display read only text", r"15\.00", r"Operator GT, Memory M"]),
    # From the display, where the row above left the focus.
    ("back to the tape", [("type", "12+3+g")], ("key", "shift+Tab"),
     [r"Tape", r"List with 5 items", r"blank line"]),
    ("correction of an amount", [("type", "12+3+g"), ("key", "Home"), ("key", "F2"),
                                 ("type", "20")], ("key", "Return"),
     # The focus goes back to the corrected line, which is read with its description.
     [r"enter|return", r"\+ 20\.00, total GT 23\.00", r"\+\s+20\.00",
      r"corrected, was \+\s+12\.00"]),
    # The commands by their shortcuts, on the first line selected from the tape.
    ("change + / -", [("type", "12+3+g"), ("key", "Home")], ("key", "ctrl+shift+m"),
     [r"- 12\.00, total GT -9\.00"]),
    ("void item", [("type", "12+3+g"), ("key", "Home")], ("key", "ctrl+shift+d"),
     [r"total GT 3\.00"]),
    ("undo of a correction", [("type", "12+3+g"), ("key", "Home"), ("key", "ctrl+shift+m")],
     ("key", "ctrl+z"), [r"total GT 15\.00"]),
    ("redo of a correction",
     [("type", "12+3+g"), ("key", "Home"), ("key", "ctrl+shift+m"), ("key", "ctrl+z")],
     ("key", "ctrl+shift+z"), [r"total GT -9\.00"]),
]
FLOAT_ROWS = [
    ("add", [("type", "12")], ("type", "+"), [r"plus", r"\+ 12"]),
    ("grand total", [("type", "12+3+")], ("type", "g"), [r"g", r"GT 15"]),
    ("sub total", [("type", "1.5+3+")], ("type", "s"), [r"s", r"ST 4\.5"]),
    ("equals after times", [("type", "12*3")], ("type", "="), [r"equals", r"\* 3, = 36"]),
    ("digit on a result", [("type", "12+3+g")], ("type", "4"), [r"4", r"154"]),
    ("memory recall", [("type", "5>")], ("type", "r"), [r"r", r"5"]),
    ("backspace", [("type", "1.5")], ("key", "BackSpace"), [r"backspace", r"1\."]),
]

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


class Speech:
    """The utterances in Orca's debug file, read as the file grows."""

    START = "SPEECH OUTPUT: '"
    END = re.compile(r"'\s*\[?\{'established'.*$")

    def __init__(self, path):
        self.path = path
        self.utterances = []
        self._read = 0
        self._partial = ""
        self._open = None

    def poll(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self._read)
                data = log.read()
                self._read = log.tell()
        except FileNotFoundError:
            return
        lines = (self._partial + data).split("\n")
        self._partial = lines.pop()
        for line in lines:
            # An utterance may run over several lines; its end carries Orca's voice settings.
            if self._open is None and self.START in line:
                self._open = line[line.index(self.START) + len(self.START):]
            elif self._open is not None:
                self._open += " " + line
            else:
                continue
            if self.END.search(self._open):
                self.utterances.append(self.END.sub("", self._open).strip())
                self._open = None

    def since(self, start):
        self.poll()
        return [u for u in self.utterances[start:] if not MODIFIER_ECHO.match(u)]

    def mark(self):
        self.poll()
        return len(self.utterances)

    def wait_for(self, pattern, start, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if any(re.search(pattern, u) for u in self.since(start)):
                return True
            time.sleep(0.1)
        return False

    def wait_quiet(self, seconds=QUIET_SECONDS, longest=HEARD_SECONDS):
        end = time.monotonic() + longest
        count, since = self.mark(), time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.1)
            now = self.mark()
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= seconds:
                return


def heard_in_order(heard, patterns):
    """True when the utterances match the patterns one for one."""
    return len(heard) == len(patterns) and all(
        re.fullmatch(r"\s*(" + p + r")\s*\.?\s*", u) for p, u in zip(patterns, heard))


def contains_in_order(heard, patterns):
    rest = iter(heard)
    return all(any(re.fullmatch(r"\s*(" + p + r")\s*\.?\s*", u) for u in rest) for p in patterns)


class Program:
    def __init__(self, path):
        self.process = subprocess.Popen([path])
        self.window = None
        self.controls = None

    def find_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tallivo$"],
                               capture_output=True, text=True, timeout=10).stdout.split()
        self.window = found[0] if found else None
        return self.window

    def focus(self):
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window], timeout=10,
                       check=False, capture_output=True)

    def press_target(self, name):
        if self.controls is None:
            app = next(a for a in pyatspi.Registry.getDesktop(0)
                       if a is not None and a.name == "Tallivo")
            self.controls = {(c.getRole(), c.name): c for c in app.getChildAtIndex(0)}
        action = self.controls[(pyatspi.ROLE_PUSH_BUTTON, name)].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Press"))

    def run(self, step):
        kind, what = step
        if kind == "press":
            self.press_target(what)
            return
        self.focus()
        if kind == "type":
            subprocess.run(["xdotool", "type", "--delay", "60", what], check=True, timeout=30)
        else:
            subprocess.run(["xdotool", "key", what], check=True, timeout=30)

    def stop(self):
        status = end_program(self.process)
        check(status == 0, f"the program ended with exit status 0 ({status})")


def heard_before_marker(speech, start):
    """What was said from `start` up to the marker that run_rows pastes after a row's key.

    The program tells the reader what each key brought about in the order of the keys, and Orca
    says it in that order: whatever the row's key brought about, however late, comes before the
    entry the paste puts there (Orca echoes no key held with Control).  None when the marker
    was never heard.
    """
    if not speech.wait_for(MARKER, start, HEARD_SECONDS):
        return None
    heard = speech.since(start)
    return heard[:next(i for i, u in enumerate(heard) if re.search(MARKER, u))]


def run_rows(program, speech, mode, rows):
    for name, setup, last, patterns in rows:
        for step in [("type", "cl"), *setup]:
            program.run(step)
        speech.wait_quiet()
        start = speech.mark()
        program.run(last)
        contains = contains_in_order
        end = time.monotonic() + HEARD_SECONDS
        while not contains(speech.since(start), patterns) and time.monotonic() < end:
            time.sleep(0.1)
        speech.wait_quiet()
        program.run(("key", "ctrl+v"))
        heard = heard_before_marker(speech, start)
        check(heard is not None and heard_in_order(heard, patterns),
              f"{mode}, {name}: heard {heard!r}, expected {patterns!r}"
              + ("" if heard is not None else f" (no marker: {speech.since(start)!r})"))
    # Back to the tape for the next table.
    if program.window is not None:
        program.focus()


def prepare_home(work):
    config = os.path.join(work, "config", "Tallivo")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "Tallivo.conf"), "w", encoding="ascii") as conf:
        conf.write("[Set]\nDP=2\nKeepTape=true\n")
    data = os.path.join(work, "data", "Tallivo", "Tallivo")
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "session"), "w", encoding="ascii") as session:
        session.write("not a stored tape\n")


def main():
    program_path, work = sys.argv[1], sys.argv[2]
    prepare_home(work)
    helpers = [subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"]),
               subprocess.Popen(["openbox"], stderr=subprocess.DEVNULL)]
    subprocess.run(["gsettings", "set", "org.gnome.desktop.a11y.applications",
                    "screen-reader-enabled", "true"], check=False, timeout=30)
    debug_file = os.path.join(work, "orca.debug")
    orca = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "run_orca.py"),
                             f"--debug-file={debug_file}"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    speech = Speech(debug_file)
    program = None
    try:
        if not speech.wait_for(r"Screen reader on", 0, STARTUP_SECONDS):
            check(False, "Orca started")
            return 1
        start = speech.mark()
        program = Program(program_path)
        # The stored tape is damaged: the message that says so is read when it shows.
        check(speech.wait_for(r"stored tape could not be brought back", start, STARTUP_SECONDS),
              f"the stored-tape message was read (heard {speech.since(start)!r})")
        subprocess.run(["xdotool", "key", "Return"], check=True, timeout=10)
        speech.wait_quiet()
        check(program.find_window() is not None, "the window is there")
        if program.window is None:
            return 1
        program.focus()
        speech.wait_quiet()

        # A paste from an empty clipboard is refused, with a note below the display.
        start = speech.mark()
        program.run(("key", "ctrl+v"))
        check(speech.wait_for(r"Nothing to paste", start, HEARD_SECONDS),
              f"the paste note was read (heard {speech.since(start)!r})")
        # A paste that works says the new entry.
        program.run(("type", "cl42"))
        program.run(("key", "ctrl+c"))
        program.run(("type", "e"))
        speech.wait_quiet()
        start = speech.mark()
        program.run(("key", "ctrl+v"))
        check(speech.wait_for(r"^42\.?$", start, HEARD_SECONDS),
              f"the pasted entry was read (heard {speech.since(start)!r})")

        run_rows(program, speech, "Fixed 2", FIXED_ROWS)
        program.press_target("Float")
        speech.wait_quiet()
        run_rows(program, speech, "Float", FLOAT_ROWS)
    finally:
        if program is not None:
            program.stop()
        orca.send_signal(2)  # SIGINT: Orca finishes its debug file
        try:
            orca.wait(timeout=20)
        except subprocess.TimeoutExpired:
            orca.kill()
        for helper in helpers:
            helper.terminate()
    if failures:
        print(f"{len(failures)} check(s) failed", flush=True)
        return 1
    print("all checks passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
