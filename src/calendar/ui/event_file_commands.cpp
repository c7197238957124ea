#include "event_file_commands.h"

#include "calendar_file.h"
#include "shell_services.h"

#include <QApplication>
#include <QFileInfo>

namespace punctora {

namespace {
// The warning icon of a notice (the shared flags name only question and information).
constexpr unsigned kIconWarning = 0x30;
} // namespace

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

void SaveCalendarEvents(QWidget* parent)
{
    QString file =
        Prompter::current()->saveFileName(parent, kSaveDialogTitle, QString(), kSaveDialogFilter);
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QLatin1Char('.') + kCalendarFileExtension;

    WaitCursor wait;
    if (QFileInfo::exists(file) &&
        AskUser(ExportOverwriteQuestion(file), MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    if (ExportKeyFile(kEventsKeyPath, file))
        AskUser(ExportSucceededMessage(file), MB_ICONINFORMATION);
    else
        AskUser(ExportFailedMessage(file), kIconWarning);
}

bool ImportCalendarEvents(QWidget* parent)
{
    if (AskUser(kImportQuestion, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    const QString file =
        Prompter::current()->openFileName(parent, QString(), QString(), kOpenDialogFilter);
    if (file.isEmpty())
        return false;
    bool imported = false;
    ImportSummary summary;
    {
        WaitCursor wait;
        imported = ImportKeyFile(kEventsKeyPath, file, &summary);
    }
    if (!imported)
        AskUser(kImportFailedMessage, MB_ICONINFORMATION);
    else
        AskUser(ImportSucceededMessage(summary.eventsRead), MB_ICONINFORMATION);
    return true;
}

bool DeleteAllCalendarEvents(QWidget*)
{
    if (AskUser(kDeleteAllQuestion, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    DeleteAllEvents();
    return true;
}

} // namespace punctora
