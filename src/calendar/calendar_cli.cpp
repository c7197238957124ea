/*
 * Runs the calendar's command-line exports and imports without a window: the Events key file both
 * ways, and iCalendar both ways. Each command first passes CheckReady, then does its work and
 * writes one report line to out, or one failure line to err. The exit status is 0 on success, 1 on
 * a failure or a partial result, and 2 when the command cannot start. The exports take the path
 * "-" to mean standard output, and then send their report to err so that out carries only the
 * file's bytes.
 */
#include "calendar_cli.h"

#include "calendar_file.h"
#include "clock.h"
#include "ical_file.h"
#include "settings_store.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <QTextStream>

namespace punctora {

namespace {

// Rejects an empty path or a missing current settings store with one line on err. Every caller
// turns false into exit status 2, before any file is touched.
bool CheckReady(const QString& path, QTextStream& err)
{
    if (path.isEmpty()) {
        err << "punctora: "
            << QCoreApplication::translate("CalendarCommand", "no calendar file was named")
            << Qt::endl;
        return false;
    }
    if (!SettingsStore::current()) {
        err << "punctora: "
            << QCoreApplication::translate("CalendarCommand", "the settings store is not open")
            << Qt::endl;
        return false;
    }
    return true;
}

// Writes a file's bytes to out's device (standard output) and flushes them through: a closed
// pipe or a full disk is a failure to report, not a silent loss. Empty, else why not.
QString writeToOutput(QTextStream& out, const QByteArray& bytes)
{
    // Flushes the stream first so that text it still buffers reaches the device before the raw
    // bytes, which bypass the stream.
    out.flush();
    QIODevice* device = out.device();
    if (!device)
        return QCoreApplication::translate("CalendarCommand",
                                           "standard output could not be written");
    // Only a file device can be flushed here; for any other device, only the count of bytes
    // written is checked.
    auto* file = qobject_cast<QFileDevice*>(device);
    // A short write or a failing flush becomes a message naming the device's own error string.
    if (device->write(bytes) != bytes.size() || (file && !file->flush()))
        return QCoreApplication::translate("CalendarCommand",
                                           "standard output could not be written (%1)")
            .arg(device->errorString());
    // An empty string means success, and callers test it with isEmpty.
    return {};
}

bool isStandardOutput(const QString& path)
{
    // Only the exact string "-" counts; a path such as "./-" names a real file.
    return path == QLatin1String("-");
}

} // namespace

int RunExportEventsCommand(const QString& path, QTextStream& out, QTextStream& err)
{
    if (!CheckReady(path, err))
        return 2;
    const bool toOutput = isStandardOutput(path);
    // The target serves both as the file written and as the name shown in every message.
    const QString target = toOutput
                               ? QCoreApplication::translate("CalendarCommand", "standard output")
                               : QFileInfo(path).absoluteFilePath();
    ExportSummary summary;
    bool written = false;
    if (!toOutput) {
        // If KeyFileText returns nothing, written stays false and the failure line reports
        // summary.error as KeyFileText left it.
        written = ExportKeyFile(kEventsKeyPath, target, &summary);
    } else if (const std::optional<QByteArray> text = KeyFileText(kEventsKeyPath, &summary)) {
        summary.error = writeToOutput(out, *text);
        written = summary.error.isEmpty();
    }
    if (!written) {
        if (toOutput)
            err << "punctora: "
                << QCoreApplication::translate(
                       "CalendarCommand",
                       "the calendar file was not written to standard output: %1")
                       .arg(summary.error)
                << Qt::endl;
        else
            err << "punctora: " << ExportFailedMessage(target) << " (" << summary.error << ")"
                << Qt::endl;
        // The two failure wordings differ by target, but both give exit status 1.
        return 1;
    }
    // With the file on standard output the report goes to the error stream.
    (toOutput ? err : out) << QCoreApplication::translate("CalendarCommand",
                                                          "Exported %n calendar events to %1",
                                                          nullptr, int(summary.events))
                                  .arg(target)
                           << Qt::endl;
    if (summary.valuesLeftOut > 0) {
        // The file is written, but it is not the whole calendar.
        err << "punctora: " << ValuesLeftOutMessage(summary.valuesLeftOut) << Qt::endl;
        // The success line has already been printed, yet the status is 1, so a script can tell a
        // partial export from a full one.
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
    // isFile is false both for a directory and for a missing path; exists() picks which of the two
    // messages is shown.
    if (!info.isFile()) {
        err << "punctora: "
            << (info.exists()
                    ? QCoreApplication::translate("CalendarCommand", "cannot import %1: not a file")
                    : QCoreApplication::translate("CalendarCommand",
                                                  "cannot import %1: no such file"))
                   .arg(filePath)
            << Qt::endl;
        return 1;
    }
    ImportSummary summary;
    if (!ImportKeyFile(kEventsKeyPath, filePath, &summary)) {
        err << "punctora: " << ImportFailedMessage(QString()) << " (" << filePath << ": "
            << summary.error << ")" << Qt::endl;
        return 1;
    }
    // The %n count picks the plural form, and the skipped-lines note is appended to the same line
    // before the line ends.
    out << QCoreApplication::translate("CalendarCommand", "Imported %n calendar values from %1",
                                       nullptr, summary.valuesWritten)
               .arg(filePath);
    if (summary.linesSkipped > 0)
        out << QCoreApplication::translate("CalendarCommand",
                                           " (%n lines outside the calendar skipped)", nullptr,
                                           summary.linesSkipped);
    out << Qt::endl;
    // Events out of range only draw a warning; unlike left-out values on export, the status stays
    // 0.
    if (summary.eventsOutOfRange > 0)
        err << "punctora: " << OutOfRangeMessage(summary.eventsOutOfRange) << Qt::endl;
    return 0;
}

int RunExportIcsCommand(const QString& path, QTextStream& out, QTextStream& err)
{
    if (!CheckReady(path, err))
        return 2;
    IcalExportResult result;
    QString target;
    if (isStandardOutput(path)) {
        const QByteArray bytes = BuildIcalText({}, &result);
        // Output is written only when building gave no error, so a failed build puts no bytes on
        // standard output.
        if (result.error.isEmpty())
            result.error = writeToOutput(out, bytes);
        target = QCoreApplication::translate("CalendarCommand", "standard output");
    } else {
        target = QFileInfo(path).absoluteFilePath();
        ExportIcalFile(target, {}, &result);
    }
    // With the file on standard output the report goes to the error stream.
    QTextStream& report = isStandardOutput(path) ? err : out;
    if (!result.error.isEmpty()) {
        err << "punctora: "
            << QCoreApplication::translate("CalendarCommand",
                                           "the iCalendar file %1 was not written: %2")
                   .arg(target, result.error)
            << Qt::endl;
        return 1;
    }
    report << QCoreApplication::translate("CalendarCommand", "Exported %n calendar events to %1",
                                          nullptr, result.events)
                  .arg(target)
           << Qt::endl;
    // An empty text means nothing was left out.
    if (const QString leftOut = IcalLeftOutText(result); !leftOut.isEmpty()) {
        // The file is written, but it is not the whole calendar.
        err << "punctora: " << leftOut << Qt::endl;
        return 1;
    }
    return 0;
}

int RunImportIcsCommand(const QString& path, bool skipUnsupported, QTextStream& out,
                        QTextStream& err)
{
    if (!CheckReady(path, err))
        return 2;
    // "-" is kept as it is, because making it absolute would turn it into a file named "-" in the
    // working directory.
    const QString source = path == QLatin1String("-") ? path : QFileInfo(path).absoluteFilePath();
    IcalDocument document = ReadIcalFile(source, {QString(), Clock::today()});
    if (!document.error.isEmpty()) {
        err << "punctora: "
            << QCoreApplication::translate("CalendarCommand", "cannot import %1: %2")
                   .arg(source, document.error)
            << Qt::endl;
        return 1;
    }
    IcalImportOptions options;
    options.skipUnsupported = skipUnsupported;
    options.today = Clock::today();
    // The whole plan is built from the parsed document before anything is applied to the store.
    const IcalImportPlan plan = PlanIcalImport(std::move(document), options);
    try {
        // A StoreError from applying is reported as nothing imported, with status 1.
        ApplyIcalImport(plan);
    } catch (const StoreError& error) {
        err << "punctora: "
            << QCoreApplication::translate("CalendarCommand", "nothing was imported from %1: %2")
                   .arg(source, error.message())
            << Qt::endl;
        return 1;
    }
    out << plan.summaryText() << Qt::endl;
    return 0;
}

} // namespace punctora
