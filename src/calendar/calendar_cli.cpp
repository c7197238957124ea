#include "calendar_cli.h"

#include "calendar_file.h"
#include "settings_store.h"

#include <QFileInfo>
#include <QTextStream>

namespace punctora {

namespace {

// Events are the values of the "Events" subkey of each day key.
int CountStoredEvents()
{
    const SettingsStore* store = SettingsStore::current();
    int count = 0;
    for (const QString& dayKey : store->subkeyNames(kEventsKeyPath))
        count +=
            store->valueNames(kEventsKeyPath + u'\\' + dayKey + QStringLiteral("\\Events")).size();
    return count;
}

bool CheckReady(const QString& path, QTextStream& err)
{
    if (path.isEmpty()) {
        err << "punctora: no calendar file was named" << Qt::endl;
        return false;
    }
    if (!SettingsStore::current()) {
        err << "punctora: the settings store is not open" << Qt::endl;
        return false;
    }
    return true;
}

} // namespace

int RunExportEventsCommand(const QString& path, QTextStream& out, QTextStream& err)
{
    if (!CheckReady(path, err))
        return 2;
    const QString filePath = QFileInfo(path).absoluteFilePath();
    ExportSummary summary;
    if (!ExportKeyFile(kEventsKeyPath, filePath, &summary)) {
        err << "punctora: " << ExportFailedMessage(filePath) << " (" << summary.error << ")"
            << Qt::endl;
        return 1;
    }
    out << "Exported " << CountStoredEvents() << " calendar events to " << filePath << Qt::endl;
    if (summary.valuesLeftOut > 0) {
        // The file is written, but it is not the whole calendar.
        err << "punctora: " << ValuesLeftOutMessage(summary.valuesLeftOut) << Qt::endl;
        return 1;
    }
    return 0;
}

int RunImportEventsCommand(const QString& path, QTextStream& out, QTextStream& err)
{
    if (!CheckReady(path, err))
        return 2;
    const QString filePath = QFileInfo(path).absoluteFilePath();
    const QFileInfo info(filePath);
    if (!info.isFile()) {
        err << "punctora: cannot import " << filePath
            << (info.exists() ? ": not a file" : ": no such file") << Qt::endl;
        return 1;
    }
    ImportSummary summary;
    if (!ImportKeyFile(kEventsKeyPath, filePath, &summary)) {
        err << "punctora: " << kImportFailedMessage << " (" << filePath << ": " << summary.error
            << ")" << Qt::endl;
        return 1;
    }
    out << "Imported " << summary.valuesWritten << " calendar values from " << filePath;
    if (summary.linesSkipped > 0)
        out << " (" << summary.linesSkipped << " lines outside the calendar skipped)";
    out << Qt::endl;
    return 0;
}

} // namespace punctora
