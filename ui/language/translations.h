#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QTranslator;

namespace tallivo::ui {

// The languages the user asks texts in, best first, as language codes ("de", "fr"), read as
// gettext reads them: the messages locale is the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty; C or POSIX (or none) means the program's own English, whatever LANGUAGE
// says; otherwise LANGUAGE, a list split by ':', comes first when set, then that locale.  The
// locale need not be installed on the system.  `variable` gives an environment variable's
// value.
[[nodiscard]] QStringList MessageLanguages(QString (*variable)(const char* name));
[[nodiscard]] QStringList MessageLanguages();

// Tallivo's own translation for the first of `languages` that has one before English, with
// Qt's own (its dialogs and buttons) for the same language.  Nothing is read for English, a
// language Tallivo has no translation for, or an empty list.
class Translations {
  public:
    explicit Translations(const QStringList& languages);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The language chosen ("de"), or empty for English.
    [[nodiscard]] const QString& Language() const { return language_; }
    // `source` in the chosen language; `source` itself when it has no translation.  Works
    // before the application exists (the command line's answers).
    [[nodiscard]] QString Translate(const char* context, const char* source) const;
    // Makes every QCoreApplication::translate and tr() of the running application use them.
    void Install() const;

  private:
    QString language_;
    std::unique_ptr<QTranslator> own_;
    std::unique_ptr<QTranslator> qt_;
};

}  // namespace tallivo::ui
