#include "ui_language.h"

#include "help_language.h"
#include "settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace punctora {

namespace {

const QString kEnglish = QStringLiteral("en");
// Where qt_add_translations puts the built translations.
const QString kTranslationFolder = QStringLiteral(":/i18n");

QString& currentLanguage()
{
    static QString language = kEnglish;
    return language;
}

// Punctora's and Qt's, as the last InstallTranslations loaded them; the application object
// owns them.
QList<QPointer<QTranslator>>& installedTranslators()
{
    static QList<QPointer<QTranslator>> translators;
    return translators;
}

void removeTranslations()
{
    for (QTranslator* translator : std::as_const(installedTranslators())) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    installedTranslators().clear();
    currentLanguage() = kEnglish;
    SetHelpLanguage(kEnglish);
}

QStringList shippedCodes()
{
    QStringList codes{kEnglish};
    // Matched by hand: a name filter compiles a regular expression, a cost at every start.
    const QStringList files = QDir(kTranslationFolder).entryList(QDir::Files);
    for (const QString& file : files) {
        if (!file.startsWith(QLatin1String("punctora_")) || !file.endsWith(QLatin1String(".qm")))
            continue;
        const QString code = file.mid(9, file.size() - 9 - 3);
        if (!codes.contains(code))
            codes << code;
    }
    return codes;
}

// "de_DE" and "de-DE" both name German.
QString languagePart(const QString& name)
{
    return name.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
}

} // namespace

QList<ShippedLanguage> ShippedLanguages()
{
    QList<ShippedLanguage> languages;
    for (const QString& code : shippedCodes()) {
        QString name =
            code == kEnglish ? QStringLiteral("English") : QLocale(code).nativeLanguageName();
        if (!name.isEmpty())
            name[0] = name[0].toUpper();
        languages.append({code, name});
    }
    return languages;
}

QString ResolveUiLanguage(const QString& choice, const QStringList& desktopLanguages)
{
    const QStringList shipped = shippedCodes();
    if (shipped.contains(choice))
        return choice;
    for (const QString& language : desktopLanguages) {
        const QString code = languagePart(language);
        // The desktop's first language wins: English before German stays English.
        if (shipped.contains(code))
            return code;
    }
    return kEnglish;
}

QString PreferredUiLanguage()
{
    const QString choice = SettingsStore::current() ? ReadPreference(kUiLanguage) : QString();
    return ResolveUiLanguage(choice, QLocale::system().uiLanguages());
}

bool InstallTranslations(const QString& language)
{
    // A second call with the same language (the desktop's, then the same stored one) is free.
    if (language == currentLanguage() &&
        (language == kEnglish ||
         (!installedTranslators().isEmpty() && installedTranslators().constFirst())))
        return true;
    removeTranslations();
    if (language == kEnglish)
        return true;
    auto* own = new QTranslator(QCoreApplication::instance());
    if (!own->load(QStringLiteral("punctora_") + language, kTranslationFolder) ||
        !QCoreApplication::installTranslator(own)) {
        delete own;
        return false;
    }
    installedTranslators().append(own);
    currentLanguage() = language;
    SetHelpLanguage(language);
    // Qt's standard dialogs and buttons; a missing file leaves them English.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QStringLiteral("qtbase_") + language,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(qt))
        installedTranslators().append(qt);
    else
        delete qt;
    return true;
}

QString CurrentUiLanguage()
{
    return currentLanguage();
}

bool UiLanguageIsEnglish()
{
    return currentLanguage() == kEnglish;
}

} // namespace punctora
