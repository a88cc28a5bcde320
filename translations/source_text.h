#pragma once

// Marks a text that a person reads or hears, kept in English by a layer without Qt (the
// control table, the words a screen reader is told).  The marker is the text itself; the
// translation tools read it as QT_TRANSLATE_NOOP (tools/update-translations.sh), and the
// window passes the text through QCoreApplication::translate with the same context.
#define TALLIVO_TEXT(context, text) text
