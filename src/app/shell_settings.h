#pragma once

#include <QString>

#include <stdexcept>

namespace punctora {

// The tray shell's settings, all in the key "Preferences".
inline const QString kPreferencesKey = QStringLiteral("Preferences");
inline const QString kTrayDoubleClick = QStringLiteral("Tray Double Click");
inline const QString kOpenCalendar = QStringLiteral("Open Calendar");
inline const QString kOpenAlarmManager = QStringLiteral("Open Alarm Manager");
inline const QString kOpenTaskLists = QStringLiteral("Open Task Lists");

// A text that should have been a whole number.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString& text);
};

// Decimal integer, surrounding blanks allowed; throws ConversionError otherwise.
int StrToInt(const QString& text);

QString ReadPreference(const QString& name);
void WritePreference(const QString& name, const QString& value);
// "Tray Double Click" as a number ("" counts as 0); throws ConversionError.
int TrayDoubleClickSetting();

} // namespace punctora
