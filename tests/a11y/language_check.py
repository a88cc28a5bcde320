#!/usr/bin/python3
"""The real program in German, French and English, as a screen reader sees it.

Usage: language_check.py PROGRAM

Runs inside a private session bus and an X server (run_atspi_check.sh sets both up).  Starts
PROGRAM three times, with LANG=de_DE.UTF-8, LANG=fr_FR.UTF-8 and LANG=C, whether or not those
locales are installed, and checks through AT-SPI that the context menu, the Save Tape As
dialog with Qt's own buttons, the note of a refused paste and a key's name and description are
in that language; that the same keys, typed with the language's decimal comma, leave the tape,
the entry and the indicators exactly as in English; and that LANG=C keeps every one English.
Exits 0 when every check holds; prints each failed check and exits 1 otherwise.
"""

import os
import subprocess
import sys

import pyatspi

from atspi_check import (SETTLE_SECONDS, STARTUP_SECONDS, check, controls_of, descendants, end_program, find_application, keys_to, notes_shown, on_event, press_keys,
                         pump, tape_lines, text_of, type_keys, verdict, wait_for)

# Per language: the decimal mark typed, what the window's own words are, and Qt's own word on
# a dialog's button.
LANGUAGES = {
    "de_DE.UTF-8": {
        "mark": ",", "add": "Plus", "add tip": " Plus ", "tape": "Streifen",
        "display": "Anzeige", "operator": "Operator", "memory": "Speicher",
        "menu": ["Rückgängig", "Wiederherstellen", "Kopieren", "Streifen kopieren", "Einfügen",
                 "Beträge einfügen", "Betrag ändern …", "Vorzeichen + / − wechseln",
                 "Posten stornieren", "Posten davor einfügen …", "Notiz hinzufügen …",
                 "Neuer Streifen", "Streifen öffnen …", "Zuletzt geöffnete Streifen",
                 "Streifen speichern", "Streifen speichern unter …", "Drucken …",
                 "Immer im Vordergrund", "Streifen bis zum nächsten Start aufbewahren"],
        "save title": "Streifen speichern unter", "cancel": "Abbrechen",
        "paste note": "Nichts zum Einfügen",
        "sign changed": "- 4.50, Summe ST 10.50", "undone": "Summe ST 19.50",
    },
    "fr_FR.UTF-8": {
        "mark": ",", "add": "Plus", "add tip": " Plus ", "tape": "Bande",
        "display": "Affichage", "operator": "Opérateur", "memory": "Mémoire",
        "menu": ["Annuler", "Rétablir", "Copier", "Copier la bande", "Coller",
                 "Coller des montants", "Modifier le montant…", "Changer le signe + / −",
                 "Supprimer l'article", "Insérer un article avant…", "Ajouter une note…",
                 "Nouvelle bande", "Ouvrir une bande…", "Bandes récentes", "Enregistrer la bande",
                 "Enregistrer la bande sous…", "Imprimer…", "Toujours au premier plan",
                 "Conserver la bande d'une session à l'autre"],
        "save title": "Enregistrer la bande sous", "cancel": "Annuler",
        "paste note": "Rien à coller",
        "sign changed": "- 4.50, total ST 10.50", "undone": "total ST 19.50",
    },
    "C": {
        "mark": ".", "add": "Add", "add tip": " Add ", "tape": "Tape",
        "display": "Display", "operator": "Operator", "memory": "Memory",
        "menu": ["Undo", "Redo", "Copy", "Copy Tape", "Paste", "Paste Amounts", "Edit Amount…",
                 "Change + / −", "Void Item", "Insert Item Before…", "Add Note…", "New Tape",
                 "Open Tape…", "Recent Tapes", "Save Tape", "Save Tape As…", "Print…",
                 "Keep on Top", "Keep Tape Between Runs"],
        "save title": "Save Tape As", "cancel": "Cancel",
        "paste note": "Nothing to paste",
        "sign changed": "- 4.50, total ST 10.50", "undone": "total ST 19.50",
    },
}
# An amount with the decimal mark (D), the memory, a sub total, and an entry left showing.
KEYS = "4D5+>12+3+se7"


popups = []


def on_popup(event):
    """Keeps each popup menu that shows: a menu is a window of its own, apart from the frame."""
    try:
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
            popups.append(event.source)
    except Exception:  # a menu that is gone before the event is read
        pass


def menu_items():
    """The entries of the popup menu shown last, separators left out."""
    if not popups:
        return None
    return [item.name for item in popups[-1]
            if item is not None and item.getRole() != pyatspi.ROLE_SEPARATOR]


def find_dialog(app, title):
    for window in app:
        if window is not None and window.name == title and window.getRole() in (
                pyatspi.ROLE_DIALOG, pyatspi.ROLE_FILE_CHOOSER, pyatspi.ROLE_FRAME):
            return window
    return None


def panel_state(controls, words):
    tape = controls[(pyatspi.ROLE_LIST, words["tape"])]
    display = controls[(pyatspi.ROLE_TEXT, words["display"])]
    operator = controls[(pyatspi.ROLE_LABEL, words["operator"])]
    memory = controls[(pyatspi.ROLE_LABEL, words["memory"])]
    return {"tape": tape_lines(tape), "entry": text_of(display),
            "operator": text_of(operator), "memory": text_of(memory)}


def run_in(language, program, scratch):
    """Starts PROGRAM in `language`, checks its words, and gives what its panel showed."""
    words = LANGUAGES[language]
    environment = dict(os.environ, LANG=language,
                       XDG_CONFIG_HOME=os.path.join(scratch, language, "config"),
                       XDG_DATA_HOME=os.path.join(scratch, language, "data"))
    for variable in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
        environment.pop(variable, None)
    os.makedirs(environment["XDG_CONFIG_HOME"])
    os.makedirs(environment["XDG_DATA_HOME"])
    os.makedirs(os.path.join(environment["XDG_CONFIG_HOME"], "Tallivo"))
    with open(os.path.join(environment["XDG_CONFIG_HOME"], "Tallivo", "Tallivo.conf"), "w") as f:
        f.write("[Set]\nDP=2\n")
    process = subprocess.Popen([program], env=environment)
    try:
        app = wait_for(lambda: find_application("Tallivo"), STARTUP_SECONDS, step=0.2)
        if app is None:
            check(False, f"{language}: the program registered with the AT-SPI registry")
            return None
        frame = app.getChildAtIndex(0)
        check(frame.name == "Tallivo", f"{language}: the window is named Tallivo ({frame.name!r})")
        controls = controls_of(frame)
        add = controls.get((pyatspi.ROLE_PUSH_BUTTON, words["add"]))
        check(add is not None, f"{language}: the key + is named {words['add']!r}")
        if add is not None:
            check(add.description == words["add tip"],
                  f"{language}: the key + is described as {add.description!r}")
        for part in ("tape", "display", "operator", "memory"):
            found = any(name == words[part] for _, name in controls)
            check(found, f"{language}: a control is named {words[part]!r}")
        if not all(any(name == words[p] for _, name in controls)
                   for p in ("tape", "display", "operator", "memory")):
            return None

        type_keys(KEYS.replace("D", words["mark"]))
        tape = controls[(pyatspi.ROLE_LIST, words["tape"])]
        wait_for(lambda: tape.childCount >= 5 and
                 text_of(controls[(pyatspi.ROLE_TEXT, words["display"])]) == "7", SETTLE_SECONDS)
        shown = panel_state(controls, words)

        # The context menu, from the keyboard.
        popups.clear()
        press_keys("shift+F10")
        items = wait_for(menu_items, SETTLE_SECONDS)
        check(items == words["menu"], f"{language}: the context menu reads {items!r}")
        press_keys("Escape")
        wait_for(lambda: not popups[-1].getState().contains(pyatspi.STATE_SHOWING)
                 if popups else True, SETTLE_SECONDS)

        # A dialog: Save Tape As, with Qt's own buttons in the same language.
        press_keys("ctrl+s")
        dialog = wait_for(lambda: find_dialog(app, words["save title"]), SETTLE_SECONDS)
        check(dialog is not None, f"{language}: the save dialog is titled {words['save title']!r}"
              f" ({[w.name for w in app if w is not None]!r})")
        if dialog is not None:
            buttons = [b.name for b in descendants(dialog)
                       if b.getRole() == pyatspi.ROLE_PUSH_BUTTON]
            check(words["cancel"] in buttons,
                  f"{language}: the save dialog has a button {words['cancel']!r} ({buttons!r})")
            keys_to(words["save title"], "key", "Escape")
            closed = wait_for(lambda: find_dialog(app, words["save title"]) is None,
                              SETTLE_SECONDS)
            check(closed, f"{language}: Escape closed the save dialog")

        # A message: the note of a paste from the empty clipboard, told to the reader too.
        press_keys("ctrl+v")
        said = wait_for(lambda: words["paste note"] in notes_shown(), SETTLE_SECONDS)
        check(said, f"{language}: the refused paste says {words['paste note']!r} "
                    f"({notes_shown()[-3:]!r})")
        check(panel_state(controls, words) == shown,
              f"{language}: the menu, the dialog and the paste changed nothing on the panel")

        # The words after a correction and its undo: the tape's lines as written, the
        # reader's own word before the total in the language.
        press_keys("Home", "ctrl+shift+m")
        said = wait_for(lambda: words["sign changed"] in notes_shown(), SETTLE_SECONDS)
        check(said, f"{language}: Change + / - says {words['sign changed']!r} "
                    f"({notes_shown()[-3:]!r})")
        press_keys("ctrl+z")
        said = wait_for(lambda: notes_shown()[-1:] == [words["undone"]], SETTLE_SECONDS)
        check(said, f"{language}: Undo says {words['undone']!r} ({notes_shown()[-3:]!r})")
        return shown
    finally:
        status = end_program(process)
        check(status == 0, f"{language}: the program ended with exit status 0 ({status})")
        wait_for(lambda: find_application("Tallivo") is None, SETTLE_SECONDS, step=0.2)


def main():
    program = sys.argv[1]
    scratch = os.environ.get("TMPDIR", "/tmp")
    scratch = subprocess.run(["mktemp", "-d", "-p", scratch], check=True, capture_output=True,
                             text=True).stdout.strip()
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_popup, "object:state-changed:showing")
    try:
        shown = {language: run_in(language, program, scratch) for language in LANGUAGES}
    finally:
        subprocess.run(["rm", "-rf", scratch], check=False)
    english = shown["C"]
    check(english is not None and english["tape"][0] == " +   4.50" and english["memory"] == "M"
          and english["entry"] == "7", f"C: the keys left the expected panel ({english!r})")
    for language in ("de_DE.UTF-8", "fr_FR.UTF-8"):
        check(shown[language] == english,
              f"{language}: the tape, the entry and the indicators read as in English "
              f"({shown[language]!r})")
    pump(0.1)
    return verdict()


if __name__ == "__main__":
    sys.exit(main())
