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

bool ImportCalendarEvents(QWidget* parent)
{
    if (AskUser(kImportQuestion, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    const QString file =
        Prompter::current()->openFileName(parent, QString(), QString(), kOpenDialogFilter);
    if (file.isEmpty())
        return false;
    bool imported = false;
    {
        WaitCursor wait;
        imported = ImportKeyFile(kEventsKeyPath, file);
    }
    if (!imported)
        AskUser(kImportFailedMessage, MB_ICONINFORMATION);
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
