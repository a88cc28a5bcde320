#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "engine/keys.h"

namespace tallivo::ui {

// The decimal mark of the user's locale, which the keyboard takes as a second decimal point
// key.  On Linux and other Unix-like systems the numeric locale is the first of LC_ALL,
// LC_NUMERIC and LANG that is set and not empty, else "C", as for the C library and
// QLocale::system().  The mark comes from Qt's own locale data, so the locale need not be
// installed on the system.

// Reads one environment variable; empty when it is unset.
using EnvironmentLookup = std::function<QByteArray(const char* name)>;

// The name of the numeric locale, such as "de_DE.UTF-8" or "C".
[[nodiscard]] QString NumericLocaleName(const EnvironmentLookup& variable);

// The character that the locale `name` writes between the whole part and the fraction:
// "," for de_DE or fr_FR, "." for en_US or C.  0 for a mark of more than one UTF-16 unit.
[[nodiscard]] engine::CharCode DecimalMarkOfLocale(const QString& name);

// The decimal mark of the running program's locale: from the environment on Unix-like
// systems, from the system's regional settings elsewhere.
[[nodiscard]] engine::CharCode SystemDecimalMark();

}  // namespace tallivo::ui
