#pragma once

#include "preferences.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace punctora {

// The language the user picked in Preferences: "" follows the desktop, else a language code
// ("en", "de"). Read once at start; a change applies at the next start.
inline const Preference kUiLanguage{QStringLiteral("Language"), QString()};

struct ShippedLanguage
{
    QString code; // "en", "de"
    QString name; // in its own language: "English", "Deutsch"
};

// English first, then every language whose translation is built in.
QList<ShippedLanguage> ShippedLanguages();

// The language to show for a stored choice: the choice when it is shipped, else the first of
// the desktop's languages (QLocale::uiLanguages(), which follows LANGUAGE and LANG) that is
// shipped, else English.
QString ResolveUiLanguage(const QString& choice, const QStringList& desktopLanguages);

// The language to show now: the stored choice while a settings store is open, else the
// desktop's (a command-line message before the store is open, or the store itself failing).
QString PreferredUiLanguage();

// Loads Punctora's translation for the language and Qt's own for its standard dialogs, in place
// of those an earlier call loaded; English loads nothing. Needs the application object. Returns
// false when Punctora's could not be loaded (the texts stay English).
bool InstallTranslations(const QString& language);

// The language InstallTranslations loaded: "en" until then.
QString CurrentUiLanguage();
// Whether dates and headings take the English forms (the day names of the month grid).
bool UiLanguageIsEnglish();

} // namespace punctora
