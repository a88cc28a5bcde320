/*
 * Finds the character the user's locale puts before the fraction. On Unix-like systems other than
 * macOS the environment yields a locale name, which Qt's data turns into a mark; elsewhere the
 * system locale is asked directly. Both ways end in the same check, which gives 0 for a mark that
 * does not fit a CharCode.
 */
#include "ui/input/locale_decimal_mark.h"

#include <QLocale>
#include <limits>

namespace tallivo::ui {
namespace {

engine::CharCode SingleCharacter(const QString& mark) {
    // The size test comes first, so front() is not reached on an empty string.
    if (mark.size() != 1 || mark.front().unicode() > std::numeric_limits<engine::CharCode>::max()) {
        return 0;
    }
    return static_cast<engine::CharCode>(mark.front().unicode());
}

}  // namespace

QString NumericLocaleName(const EnvironmentLookup& variable) {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QByteArray value = variable(name);
        if (!value.isEmpty()) {
            return QString::fromLocal8Bit(value);
        }
    }
    return QStringLiteral("C");
}

engine::CharCode DecimalMarkOfLocale(const QString& name) {
    return SingleCharacter(QLocale(name).decimalPoint());
}

engine::CharCode SystemDecimalMark() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Read afresh rather than from QLocale::system(), which keeps what it read first.
    return DecimalMarkOfLocale(NumericLocaleName([](const char* name) { return qgetenv(name); }));
#else
    return SingleCharacter(QLocale::system().decimalPoint());
#endif
}

}  // namespace tallivo::ui
