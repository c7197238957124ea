/*
 * Reads and writes named preferences under kPreferencesKey at the root path through the settings
 * store. A value that is stored but empty reads as the preference's default.
 */
#include "preferences.h"

#include "settings_store.h"

namespace punctora {

QString ReadStoredPreference(const Preference& preference)
{
    return ReadSetting(kRootPath, kPreferencesKey, preference.name);
}

QString ReadPreference(const Preference& preference)
{
    const QString stored = ReadStoredPreference(preference);
    return stored.isEmpty() ? preference.defaultValue : stored;
}

void WritePreference(const Preference& preference, const QString& value)
{
    WriteSetting(kRootPath, kPreferencesKey, preference.name, value);
}

} // namespace punctora
