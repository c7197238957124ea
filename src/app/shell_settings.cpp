/*
 * Turns stored preference text into integers. StrToInt accepts a base-10 number with surrounding
 * blanks trimmed and otherwise throws ConversionError naming the text; TrayDoubleClickSetting
 * applies it to the tray double-click preference.
 */
#include "shell_settings.h"

#include "settings_store.h"

namespace punctora {

ConversionError::ConversionError(const QString& text)
    : std::runtime_error(
          QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString())
{}

int StrToInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw ConversionError(text);
    return value;
}

int TrayDoubleClickSetting()
{
    return StrToInt(ReadPreference(kTrayDoubleClick));
}

} // namespace punctora
