<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: tallivo [--help | --version]
  or:  tallivo [--] [FILE]
A desktop tape calculator. It opens its window, showing the tape saved in
FILE (a .tallivo file) when one is given.

  -h, --help     show this help and exit
      --version  show the version and exit
      --         end the options: what follows is the FILE, even if it
                 starts with -

Qt&apos;s own options, such as -platform NAME, -display DISPLAY, -style NAME and
-session ID, are passed on to Qt. The keyboard map is in tallivo(1).
</source>
        <translation>Aufruf: tallivo [--help | --version]
  oder: tallivo [--] [DATEI]
Ein Tischrechner mit Papierstreifen. Er öffnet sein Fenster und zeigt darin den in
DATEI (einer .tallivo-Datei) gespeicherten Streifen, wenn eine angegeben ist.

  -h, --help     diese Hilfe anzeigen und beenden
      --version  die Version anzeigen und beenden
      --         Ende der Optionen: was folgt, ist die DATEI, auch wenn es
                 mit - beginnt

Die Optionen von Qt selbst, etwa -platform NAME, -display DISPLAY, -style NAME und
-session ID, werden an Qt weitergegeben. Die Tastenbelegung steht in tallivo(1).
</translation>
    </message>
    <message>
        <source>Try &apos;tallivo --help&apos; for more information.</source>
        <translation>„tallivo --help“ liefert weitere Informationen.</translation>
    </message>
    <message>
        <source>unexpected argument</source>
        <translation>unerwartetes Argument</translation>
    </message>
    <message>
        <source>unrecognized option</source>
        <translation>unbekannte Option</translation>
    </message>
    <message>
        <source>missing value after option</source>
        <translation>fehlender Wert nach der Option</translation>
    </message>
</context>
<context>
    <name>Correction</name>
    <message>
        <source>Select a line of the tape first</source>
        <translation>Wählen Sie zuerst eine Zeile des Streifens aus</translation>
    </message>
    <message>
        <source>A line from an earlier run cannot be changed</source>
        <translation>Eine Zeile aus einer früheren Sitzung kann nicht geändert werden</translation>
    </message>
    <message>
        <source>The calculator worked out this line: change the amounts above it</source>
        <translation>Diese Zeile hat der Rechner ausgerechnet: Ändern Sie die Beträge darüber</translation>
    </message>
    <message>
        <source>Only a + or − line can change its sign</source>
        <translation>Nur eine Zeile mit + oder − kann ihr Vorzeichen wechseln</translation>
    </message>
    <message>
        <source>An item goes in with +, −, ×, ÷ or =</source>
        <translation>Ein Posten wird mit +, −, ×, ÷ oder = eingefügt</translation>
    </message>
    <message>
        <source>Type an amount</source>
        <translation>Geben Sie einen Betrag ein</translation>
    </message>
    <message>
        <source>A note has at most %1 characters</source>
        <translation>Eine Notiz hat höchstens %1 Zeichen</translation>
    </message>
    <message>
        <source>Insert Item Before</source>
        <translation>Posten davor einfügen</translation>
    </message>
    <message>
        <source>&amp;Amount:</source>
        <translation>&amp;Betrag:</translation>
    </message>
    <message>
        <source>&amp;Operation:</source>
        <translation>&amp;Rechenart:</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>Notiz hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Note (empty removes it):</source>
        <translation>&amp;Notiz (leer entfernt sie):</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>The file is not a saved tape.</source>
        <translation>Die Datei ist kein gespeicherter Streifen.</translation>
    </message>
    <message>
        <source>The tape was saved by a newer version of the program.</source>
        <translation>Der Streifen wurde von einer neueren Version des Programms gespeichert.</translation>
    </message>
    <message>
        <source>A line is not valid UTF-8 text.</source>
        <translation>Eine Zeile ist kein gültiger UTF-8-Text.</translation>
    </message>
    <message>
        <source>A line holds a control character.</source>
        <translation>Eine Zeile enthält ein Steuerzeichen.</translation>
    </message>
    <message>
        <source>A line is of no kind a saved tape has.</source>
        <translation>Eine Zeile ist von keiner Art, die ein gespeicherter Streifen hat.</translation>
    </message>
    <message>
        <source>A line stands where it cannot.</source>
        <translation>Eine Zeile steht, wo sie nicht stehen kann.</translation>
    </message>
    <message>
        <source>A line&apos;s values are not written as they must be.</source>
        <translation>Die Werte einer Zeile sind nicht wie vorgeschrieben geschrieben.</translation>
    </message>
    <message>
        <source>A line names no key of the calculator.</source>
        <translation>Eine Zeile nennt keine Taste des Rechners.</translation>
    </message>
    <message>
        <source>A number is out of its range.</source>
        <translation>Eine Zahl liegt außerhalb ihres Bereichs.</translation>
    </message>
    <message>
        <source>A note is longer than 200 characters.</source>
        <translation>Eine Notiz ist länger als 200 Zeichen.</translation>
    </message>
    <message>
        <source>A mark, note or selection is repeated or out of order.</source>
        <translation>Eine Markierung, Notiz oder Auswahl ist doppelt oder nicht in der Reihenfolge.</translation>
    </message>
    <message>
        <source>The file holds a second tape&apos;s first line.</source>
        <translation>Die Datei enthält die erste Zeile eines zweiten Streifens.</translation>
    </message>
    <message>
        <source>The file stops before its end: it was cut short.</source>
        <translation>Die Datei hört vor ihrem Ende auf: Sie wurde abgeschnitten.</translation>
    </message>
    <message>
        <source>The file goes on after its end.</source>
        <translation>Die Datei geht nach ihrem Ende weiter.</translation>
    </message>
    <message>
        <source>The file or its folder does not exist.</source>
        <translation>Die Datei oder ihr Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>Der Datenträger ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>Es ist keine Datei.</translation>
    </message>
    <message>
        <source>The file is too large to be a saved tape.</source>
        <translation>Die Datei ist zu groß für einen gespeicherten Streifen.</translation>
    </message>
    <message>
        <source>The file could not be read or written.</source>
        <translation>Die Datei konnte nicht gelesen oder geschrieben werden.</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Open Tape</source>
        <translation>Streifen öffnen</translation>
    </message>
    <message>
        <source>Tallivo tape (*.tallivo)</source>
        <translation>Tallivo-Streifen (*.tallivo)</translation>
    </message>
    <message>
        <source>Amounts (*.txt *.csv)</source>
        <translation>Beträge (*.txt *.csv)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The tape %1 was not opened: %2</source>
        <translation>Der Streifen %1 wurde nicht geöffnet: %2</translation>
    </message>
    <message>
        <source>The tape %1 is no longer there; it is taken off the recent tapes.</source>
        <translation>Den Streifen %1 gibt es nicht mehr; er wird aus den zuletzt geöffneten Streifen entfernt.</translation>
    </message>
    <message>
        <source>The tape was not saved in %1: %2</source>
        <translation>Der Streifen wurde nicht in %1 gespeichert: %2</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>It presses a key it may not.</source>
        <translation>Sie drückt eine Taste, die sie nicht drücken darf.</translation>
    </message>
    <message>
        <source>It holds an amount that is none.</source>
        <translation>Sie enthält einen Betrag, der keiner ist.</translation>
    </message>
    <message>
        <source>It holds no decimal setting.</source>
        <translation>Sie enthält keine gültige Dezimaleinstellung.</translation>
    </message>
    <message>
        <source>It holds no amount.</source>
        <translation>Sie enthält keinen Betrag.</translation>
    </message>
    <message>
        <source>It holds more than %1 amounts.</source>
        <translation>Sie enthält mehr als %1 Beträge.</translation>
    </message>
    <message>
        <source>Line %1: the CSV is broken.</source>
        <translation>Zeile %1: Die CSV-Datei ist fehlerhaft.</translation>
    </message>
    <message>
        <source>It marks or notes a line the tape lacks.</source>
        <translation>Sie markiert oder notiert eine Zeile, die der Streifen nicht hat.</translation>
    </message>
</context>
<context>
    <name>Face</name>
    <message>
        <source> Float </source>
        <translation> Fließkomma </translation>
    </message>
    <message>
        <source>Float</source>
        <translation>Fließkomma</translation>
    </message>
    <message>
        <source> Fixed 3 </source>
        <translation> 3 Nachkommastellen </translation>
    </message>
    <message>
        <source>Fixed 3</source>
        <translation>3 Nachkommastellen</translation>
    </message>
    <message>
        <source> Fixed 2 </source>
        <translation> 2 Nachkommastellen </translation>
    </message>
    <message>
        <source>Fixed 2</source>
        <translation>2 Nachkommastellen</translation>
    </message>
    <message>
        <source> Fixed 1 </source>
        <translation> 1 Nachkommastelle </translation>
    </message>
    <message>
        <source>Fixed 1</source>
        <translation>1 Nachkommastelle</translation>
    </message>
    <message>
        <source> Fixed 0 </source>
        <translation> Keine Nachkommastellen </translation>
    </message>
    <message>
        <source>Fixed 0</source>
        <translation>Keine Nachkommastellen</translation>
    </message>
    <message>
        <source>Tape</source>
        <translation>Streifen</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source> Clear Memory (l) </source>
        <translation> Speicher löschen (l) </translation>
    </message>
    <message>
        <source>Clear Memory</source>
        <translation>Speicher löschen</translation>
    </message>
    <message>
        <source> Recall Memory (r)</source>
        <translation> Speicher abrufen (r)</translation>
    </message>
    <message>
        <source>Recall Memory</source>
        <translation>Speicher abrufen</translation>
    </message>
    <message>
        <source> Backspace </source>
        <translation> Rücktaste </translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source> Print (p) </source>
        <translation> Drucken (p) </translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source> Subtract from Memory (&lt;)  </source>
        <translation> Vom Speicher abziehen (&lt;)  </translation>
    </message>
    <message>
        <source>Subtract from Memory</source>
        <translation>Vom Speicher abziehen</translation>
    </message>
    <message>
        <source> Add to Memory (&gt;) </source>
        <translation> Zum Speicher addieren (&gt;) </translation>
    </message>
    <message>
        <source>Add to Memory</source>
        <translation>Zum Speicher addieren</translation>
    </message>
    <message>
        <source> Sub Total (s) </source>
        <translation> Zwischensumme (s) </translation>
    </message>
    <message>
        <source>Sub Total</source>
        <translation>Zwischensumme</translation>
    </message>
    <message>
        <source> Grand Total (g) </source>
        <translation> Summe (g) </translation>
    </message>
    <message>
        <source>Grand Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source> Percent </source>
        <translation> Prozent </translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source> Subtract </source>
        <translation> Minus </translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Minus</translation>
    </message>
    <message>
        <source> Add </source>
        <translation> Plus </translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source> Clear All (c) </source>
        <translation> Alles löschen (c) </translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alles löschen</translation>
    </message>
    <message>
        <source> Divide </source>
        <translation> Geteilt durch </translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Geteilt durch</translation>
    </message>
    <message>
        <source> Equals </source>
        <translation> Gleich </translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Gleich</translation>
    </message>
    <message>
        <source> Times </source>
        <translation> Mal </translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Mal</translation>
    </message>
    <message>
        <source> Clear Entry (e) </source>
        <translation> Eingabe löschen (e) </translation>
    </message>
    <message>
        <source>Clear Entry</source>
        <translation>Eingabe löschen</translation>
    </message>
    <message>
        <source>Decimal Point</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Open Menu</source>
        <translation>Menü öffnen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy &amp;Tape</source>
        <translation>&amp;Streifen kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>P&amp;rint…</source>
        <translation>&amp;Drucken …</translation>
    </message>
    <message>
        <source>Keep on T&amp;op</source>
        <translation>Immer im &amp;Vordergrund</translation>
    </message>
    <message>
        <source>&amp;Keep Tape Between Runs</source>
        <translation>Streifen bis zum nächsten Start &amp;aufbewahren</translation>
    </message>
    <message>
        <source>Not available on Wayland: the desktop alone decides which window stays on top</source>
        <translation>Unter Wayland nicht verfügbar: Dort entscheidet allein die Arbeitsumgebung, welches Fenster im Vordergrund bleibt</translation>
    </message>
    <message>
        <source>&amp;Edit Amount…</source>
        <translation>Betrag &amp;ändern …</translation>
    </message>
    <message>
        <source>Change &amp;+ / −</source>
        <translation>Vorzeichen &amp;+ / − wechseln</translation>
    </message>
    <message>
        <source>&amp;Void Item</source>
        <translation>Posten s&amp;tornieren</translation>
    </message>
    <message>
        <source>&amp;Insert Item Before…</source>
        <translation>Posten davor e&amp;infügen …</translation>
    </message>
    <message>
        <source>Add &amp;Note…</source>
        <translation>&amp;Notiz hinzufügen …</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Re&amp;do</source>
        <translation>Wieder&amp;herstellen</translation>
    </message>
    <message>
        <source>Paste A&amp;mounts</source>
        <translation>&amp;Beträge einfügen</translation>
    </message>
    <message>
        <source>Ne&amp;w Tape</source>
        <translation>Neuer Strei&amp;fen</translation>
    </message>
    <message>
        <source>Open Tape…</source>
        <translation>Streifen &amp;öffnen …</translation>
    </message>
    <message>
        <source>Recent Tapes</source>
        <translation>&amp;Zuletzt geöffnete Streifen</translation>
    </message>
    <message>
        <source>&amp;Save Tape</source>
        <translation>Streifen spei&amp;chern</translation>
    </message>
    <message>
        <source>Save Tape &amp;As…</source>
        <translation>Streifen speichern &amp;unter …</translation>
    </message>
</context>
<context>
    <name>Paste</name>
    <message>
        <source>Nothing to paste</source>
        <translation>Nichts zum Einfügen</translation>
    </message>
    <message>
        <source>Not a number: %1</source>
        <translation>Keine Zahl: %1</translation>
    </message>
    <message>
        <source>Too large: %1</source>
        <translation>Zu groß: %1</translation>
    </message>
    <message>
        <source>No more amounts fit on this tape: start a new tape</source>
        <translation>Auf diesen Streifen passen keine Beträge mehr: einen neuen Streifen beginnen</translation>
    </message>
    <message>
        <source>Line %1 is not an amount: %2</source>
        <translation>Zeile %1 ist kein Betrag: %2</translation>
    </message>
    <message>
        <source>More than %1 amounts</source>
        <translation>Mehr als %1 Beträge</translation>
    </message>
</context>
<context>
    <name>Print</name>
    <message>
        <source>The tape was not printed.</source>
        <translation>Der Streifen wurde nicht gedruckt.</translation>
    </message>
    <message>
        <source>The tape was not saved.</source>
        <translation>Der Streifen wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The printer %1 refused the job: %2</source>
        <translation>Der Drucker %1 hat den Auftrag abgelehnt: %2</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Save Tape As</source>
        <translation>Streifen speichern unter</translation>
    </message>
    <message>
        <source>A new page could not be started.</source>
        <translation>Eine neue Seite konnte nicht begonnen werden.</translation>
    </message>
    <message>
        <source>The printer %1 could not be used.</source>
        <translation>Der Drucker %1 konnte nicht verwendet werden.</translation>
    </message>
    <message>
        <source>Tallivo tape</source>
        <translation>Tallivo-Streifen</translation>
    </message>
    <message>
        <source>The file %1 could not be written: the disk is full.</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden: Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2.</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>SessionKeeper</name>
    <message>
        <source>a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is not a stored tape</source>
        <translation>die Datei ist kein gespeicherter Streifen</translation>
    </message>
    <message>
        <source>it was stored by another version of Tallivo</source>
        <translation>die Datei stammt von einer anderen Version von Tallivo</translation>
    </message>
    <message>
        <source>it is damaged</source>
        <translation>die Datei ist beschädigt</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>its folder is read-only</source>
        <translation>der Ordner ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the file may grow no larger</source>
        <translation>die Datei darf nicht weiter wachsen</translation>
    </message>
    <message>
        <source>it could not be written (%1)</source>
        <translation>die Datei konnte nicht geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>Another Tallivo window keeps the tape</source>
        <translation>Ein anderes Tallivo-Fenster bewahrt den Streifen auf</translation>
    </message>
    <message>
        <source>The tape is not being kept: another Tallivo window keeps it</source>
        <translation>Der Streifen wird nicht aufbewahrt: Ein anderes Tallivo-Fenster bewahrt ihn auf</translation>
    </message>
    <message>
        <source>it could not be read: %1</source>
        <translation>die Datei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The stored tape could not be brought back: %1.</source>
        <translation>Der gespeicherte Streifen konnte nicht wiederhergestellt werden: %1.</translation>
    </message>
    <message>
        <source>

Tallivo starts with an empty tape. The file was moved to %1.</source>
        <translation>

Tallivo startet mit einem leeren Streifen. Die Datei wurde nach %1 verschoben.</translation>
    </message>
    <message>
        <source>

Tallivo starts with an empty tape and keeps nothing in this run. The file could not be moved aside and stays at %1.</source>
        <translation>

Tallivo startet mit einem leeren Streifen und bewahrt diesmal nichts auf. Die Datei konnte nicht beiseitegelegt werden und bleibt unter %1.</translation>
    </message>
    <message>
        <source>Keep Tape Between Runs</source>
        <translation>Streifen bis zum nächsten Start aufbewahren</translation>
    </message>
    <message>
        <source>Forget the stored tape?

Yes deletes it now. No leaves it stored as it is until the tape is kept again, which stores the tape shown then.</source>
        <translation>Den gespeicherten Streifen verwerfen?

„Ja“ löscht ihn jetzt. „Nein“ lässt ihn unverändert gespeichert, bis der Streifen wieder aufbewahrt wird; dann wird der Streifen gespeichert, der in diesem Moment angezeigt wird.</translation>
    </message>
    <message>
        <source>The tape is not being kept: %1</source>
        <translation>Der Streifen wird nicht aufbewahrt: %1</translation>
    </message>
    <message>
        <source>The tape is being kept again</source>
        <translation>Der Streifen wird wieder aufbewahrt</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <source>tape cleared</source>
        <translation>Streifen gelöscht</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>memory cleared</source>
        <translation>Speicher gelöscht</translation>
    </message>
    <message>
        <source>total</source>
        <translation>Summe</translation>
    </message>
</context>
<context>
    <name>Tape</name>
    <message>
        <source>blank line</source>
        <translation>Leerzeile</translation>
    </message>
    <message>
        <source>corrected, was</source>
        <translation>korrigiert, war</translation>
    </message>
    <message>
        <source>added by a correction</source>
        <translation>durch eine Korrektur hinzugefügt</translation>
    </message>
    <message>
        <source>was %1</source>
        <translation>war %1</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Window Menu</source>
        <translation>Fenstermenü</translation>
    </message>
</context>
</TS>
