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

QString ReadPreference(const QString& name)
{
    return ReadSetting(kRootPath, kPreferencesKey, name);
}

void WritePreference(const QString& name, const QString& value)
{
    WriteSetting(kRootPath, kPreferencesKey, name, value);
}

int TrayDoubleClickSetting()
{
    const QString stored = ReadPreference(kTrayDoubleClick);
    return StrToInt(stored.isEmpty() ? QStringLiteral("0") : stored);
}

} // namespace punctora
