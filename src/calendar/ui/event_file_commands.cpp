/*
 * Carries out the Calendar menu's file commands: saving the events key to a calendar file, reading
 * one back, deleting all events, and exporting and importing iCalendar files. Each command asks
 * for a file through the current Prompter, confirms overwriting or the import with AskUser, does
 * the work under a WaitCursor and reports with AskUser, switching to the warning icon when values
 * were left out or events were out of range. The two iCalendar dialogs go through function-local
 * static seams that SetIcalDialogsForTesting replaces; an empty seam falls back to the real
 * dialog. The bool commands return false when the user declines or picks no file.
 */
#include "event_file_commands.h"

#include "calendar_file.h"
#include "clock.h"
#include "ical_dialogs.h"
#include "ical_file.h"
#include "ical_read_progress.h"
#include "settings_store.h"
#include "shell_services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace punctora {

namespace {
// The warning icon of a notice (the shared flags name only question and information).
constexpr unsigned kIconWarning = 0x30;

// A function-local static, so the seam exists on first use and lives for the program; an empty
// chooser tests false, and ExportIcalEvents then shows the real dialog.
IcalSaveChooser& SaveChooser()
{
    static IcalSaveChooser chooser;
    return chooser;
}

IcalImportConfirmer& ImportConfirmer()
{
    static IcalImportConfirmer confirmer;
    return confirmer;
}

// Uses the test confirmer when one is set, else a modal IcalImportDialog given the file's bare
// name; nullopt when the dialog is not accepted.
std::optional<IcalImportOptions> ConfirmImport(const IcalDocument& document,
                                               const QString& filePath, QWidget* parent)
{
    if (ImportConfirmer())
        return ImportConfirmer()(document, filePath, parent);
    IcalImportDialog dialog(document, QFileInfo(filePath).fileName(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
}
} // namespace

// Qt stacks override cursors, so each guard's destructor removes only the cursor its own
// constructor pushed.
WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

// A name typed without a suffix gets the calendar extension before the existence check, so the
// overwrite question names the file that will actually be written.
void SaveCalendarEvents(QWidget* parent)
{
    QString file = Prompter::current()->saveFileName(
        parent, QCoreApplication::translate("CalendarFile", kSaveDialogTitle), QString(),
        QCoreApplication::translate("CalendarFile", kSaveDialogFilter));
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QLatin1Char('.') + kCalendarFileExtension;

    // The guard lives to the end of the function, so the wait cursor also covers the overwrite
    // question and the final report.
    WaitCursor wait;
    if (QFileInfo::exists(file) &&
        AskUser(ExportOverwriteQuestion(file), MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    // A failed export reports summary.error; a success with a positive valuesLeftOut appends that
    // count's message after a blank line and uses the warning icon.
    ExportSummary summary;
    if (!ExportKeyFile(kEventsKeyPath, file, &summary))
        AskUser(ExportFailedMessage(file, summary.error), kIconWarning);
    else if (summary.valuesLeftOut > 0)
        AskUser(ExportSucceededMessage(file) + QStringLiteral("\n\n") +
                    ValuesLeftOutMessage(summary.valuesLeftOut),
                kIconWarning);
    else
        AskUser(ExportSucceededMessage(file), MB_ICONINFORMATION);
}

// The inner scope ends the wait cursor before the report, so the message box shows the normal
// cursor. Once a file was chosen the function returns true whatever the outcome, so the caller
// refreshes the grid.
bool ImportCalendarEvents(QWidget* parent)
{
    if (AskUser(QCoreApplication::translate("CalendarFile", kImportQuestion),
                MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    const QString file = Prompter::current()->openFileName(
        parent, QString(), QString(),
        QCoreApplication::translate("CalendarFile", kOpenDialogFilter));
    if (file.isEmpty())
        return false;
    bool imported = false;
    ImportSummary summary;
    {
        WaitCursor wait;
        imported = ImportKeyFile(kEventsKeyPath, file, &summary);
    }
    if (!imported)
        AskUser(ImportFailedMessage(summary.error), MB_ICONINFORMATION);
    else if (summary.eventsOutOfRange > 0)
        AskUser(ImportSucceededMessage(summary.eventsRead) + QStringLiteral("\n\n") +
                    OutOfRangeMessage(summary.eventsOutOfRange),
                kIconWarning);
    else
        AskUser(ImportSucceededMessage(summary.eventsRead), MB_ICONINFORMATION);
    return true;
}

// MB_DEFBUTTON2 makes No the default answer before the whole store is cleared.
bool DeleteAllCalendarEvents(QWidget*)
{
    if (AskUser(QCoreApplication::translate("CalendarFile", kDeleteAllQuestion),
                MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    DeleteAllEvents();
    return true;
}

// Both seams are replaced together; passing empty functions restores both real dialogs.
void SetIcalDialogsForTesting(IcalSaveChooser chooser, IcalImportConfirmer confirmer)
{
    SaveChooser() = std::move(chooser);
    ImportConfirmer() = std::move(confirmer);
}

// A missing choice or an empty path means the user cancelled. As with the calendar file, a
// suffix-less name gets the iCalendar extension before the overwrite check.
void ExportIcalEvents(QWidget* parent)
{
    const std::optional<IcalSaveChoice> choice =
        SaveChooser() ? SaveChooser()(parent) : ChooseIcalSaveFile(parent);
    if (!choice || choice->path.isEmpty())
        return;
    QString file = choice->path;
    if (QFileInfo(file).suffix().isEmpty())
        file += QLatin1Char('.') + kIcalFileExtension;
    if (QFileInfo::exists(file) &&
        AskUser(ExportOverwriteQuestion(file), MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    // Only the holiday choice passes from the dialog to the export options.
    IcalExportOptions options;
    options.includeHolidays = choice->includeHolidays;
    IcalExportResult result;
    bool written = false;
    {
        WaitCursor wait;
        written = ExportIcalFile(file, options, &result);
    }
    if (!written) {
        AskUser(QCoreApplication::translate("punctora::EventFileCommands",
                                            "The iCalendar file \"%1\" was not written: %2")
                    .arg(file, result.error),
                kIconWarning);
        return;
    }
    // One event has its own sentence; every other count, 0 included, takes the %n plural form,
    // e.g. 3 gives "3 events were exported to ...".
    QString text = result.events == 1
                       ? QCoreApplication::translate("punctora::EventFileCommands",
                                                     "1 event was exported to \"%1\".")
                             .arg(file)
                       : QCoreApplication::translate("punctora::EventFileCommands",
                                                     "%n events were exported to \"%1\".", nullptr,
                                                     result.events)
                             .arg(file);
    // Zero holidays add nothing; one or more add a sentence after the event count.
    if (result.holidays == 1)
        text += QCoreApplication::translate("punctora::EventFileCommands",
                                            " 1 holiday went with them as an all-day event.");
    else if (result.holidays > 1)
        text += QCoreApplication::translate("punctora::EventFileCommands",
                                            " %n holidays went with them as all-day events.",
                                            nullptr, result.holidays);
    // Anything IcalLeftOutText returns goes after a blank line and turns the icon into a warning.
    const QString leftOut = IcalLeftOutText(result);
    if (!leftOut.isEmpty())
        text += QStringLiteral("\n\n") + leftOut;
    AskUser(text, leftOut.isEmpty() ? MB_ICONINFORMATION : kIconWarning);
}

bool ImportIcalEvents(QWidget* parent)
{
    const QString file = Prompter::current()->openFileName(
        parent, QCoreApplication::translate("punctora::EventFileCommands", "Import iCalendar File"),
        QDir::homePath(), kIcalFileFilter);
    if (file.isEmpty())
        return false;
    return ImportIcalFile(parent, file);
}

// Reads with a progress dialog, stops with a message on a read error or an empty file, and writes
// the calendar only after the user confirms the options.
bool ImportIcalFile(QWidget* parent, const QString& filePath)
{
    std::optional<IcalDocument> read =
        ReadIcalFileShowingProgress(parent, filePath, {QString(), Clock::today()});
    // A cancelled read returns quietly, with no message.
    if (!read)
        return false; // cancelled
    const IcalDocument& document = *read;
    if (!document.error.isEmpty()) {
        AskUser(QCoreApplication::translate(
                    "punctora::EventFileCommands",
                    "\"%1\" cannot be imported. %2\n\nThe calendar was not changed.")
                    .arg(QFileInfo(filePath).fileName(), document.error),
                kIconWarning);
        return false;
    }
    if (document.events.isEmpty()) {
        AskUser(
            QCoreApplication::translate("punctora::EventFileCommands", "\"%1\" holds no events.")
                .arg(QFileInfo(filePath).fileName()),
            MB_ICONINFORMATION);
        return false;
    }
    const std::optional<IcalImportOptions> options = ConfirmImport(document, filePath, parent);
    if (!options)
        return false;
    // The WaitCursor is destroyed before the handler runs, so the failure message shows the normal
    // cursor; a StoreError from planning or applying counts as nothing imported.
    try {
        WaitCursor wait;
        ApplyIcalImport(PlanIcalImport(document, *options));
    } catch (const StoreError& error) {
        AskUser(QCoreApplication::translate(
                    "punctora::EventFileCommands",
                    "Nothing was imported: the calendar could not be written (%1).")
                    .arg(error.message()),
                kIconWarning);
        return false;
    }
    return true;
}

} // namespace punctora
