/*
 * Works out the user's message languages from the environment, then loads the first one that has a
 * translation. The constructor makes that choice once; Translate asks only the program's own
 * texts, while Install hands these and Qt's to the application. Installing passes on no ownership,
 * so the translations last only as long as the Translations object.
 */
#include "ui/language/translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace tallivo::ui {
namespace {

// "de_DE.UTF-8", "de-DE", "de@euro" and "de" all name the language "de".
QString LanguageCode(const QString& locale) {
    qsizetype end = 0;
    // An empty name, or one that starts with a separator, gives an empty code.
    while (end < locale.size() && !QStringView(u"_.@-").contains(locale.at(end))) {
        ++end;
    }
    return locale.left(end).toLower();
}

QString EnvironmentVariable(const char* name) {
    return qEnvironmentVariable(name);
}

QString OwnTranslationFile(const QString& language) {
    return QStringLiteral(":/i18n/tallivo_%1.qm").arg(language);
}

}  // namespace

QStringList MessageLanguages(QString (*variable)(const char* name)) {
    QString messages;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = variable(name);
        if (!messages.isEmpty()) {
            break;
        }
    }
    const QString code = LanguageCode(messages);
    // The code is already cut and lowered, so "C.UTF-8" arrives as "c" and ends here, before
    // LANGUAGE is read.
    if (code.isEmpty() || code == u"c" || code == u"posix") {
        return {};
    }
    QStringList languages;
    for (const QString& entry : variable("LANGUAGE").split(u':', Qt::SkipEmptyParts)) {
        languages.append(LanguageCode(entry));
    }
    languages.append(code);
    // An entry such as "_DE" reduces to nothing and is dropped. Duplicates may stay, since the
    // first language that loads ends the search.
    languages.removeAll(QString());
    return languages;
}

QStringList MessageLanguages() {
    return MessageLanguages(&EnvironmentVariable);
}

Translations::Translations(const QStringList& languages) {
    for (const QString& language : languages) {
        // English is the source text, so it ends the search even when later entries have a
        // translation: "en", "de" loads nothing.
        if (language == u"en") {
            return;
        }
        const QString file = OwnTranslationFile(language);
        if (!QFileInfo::exists(file)) {
            continue;
        }
        auto own = std::make_unique<QTranslator>();
        if (!own->load(file)) {
            continue;
        }
        language_ = language;
        own_ = std::move(own);
        // Qt's dialogs (print, save, message boxes) in the same language, where Qt has it.
        auto qt = std::make_unique<QTranslator>();
        // A failure here leaves qt_ null and still keeps the program's own translation.
        if (qt->load(QStringLiteral("qtbase_") + language,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            qt_ = std::move(qt);
        }
        return;
    }
}

Translations::~Translations() = default;

QString Translations::Translate(const char* context, const char* source) const {
    if (own_ != nullptr) {
        QString translated = own_->translate(context, source);
        if (!translated.isEmpty()) {
            return translated;
        }
    }
    return QString::fromUtf8(source);
}

void Translations::Install() const {
    // Qt asks the translator installed last first, so the program's own goes in second and wins
    // where both know a text.
    if (qt_ != nullptr) {
        QCoreApplication::installTranslator(qt_.get());
    }
    if (own_ != nullptr) {
        QCoreApplication::installTranslator(own_.get());
    }
}

}  // namespace tallivo::ui
