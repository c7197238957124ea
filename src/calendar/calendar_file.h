#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace punctora {

// The Events key as the calendar file names it: the full path below HKEY_CURRENT_USER.
inline const QString kEventsKeyPath = QStringLiteral("\\Software\\Vantrel\\Punctora\\Events");

// --- the Punctora Events File (*.qcl): a REGEDIT4 dump of the Events key ---
//
// Written in UTF-8 with CR LF after every line. Value lines keep the unescaped
// "name"="text" form; a text holding a line break is written as "name"=hex(1):.. (its
// UTF-8 bytes and a terminating 00) so it cannot split its line. Reading accepts both
// forms and lines ending in CR LF, LF or CR alone; a line that is not valid UTF-8 is read
// as Windows-1252.

struct ExportSummary
{
    // Values left out because their names hold "=" or a line break, which no line can carry
    // back (only an import of a hand-made file makes such a name).
    int valuesLeftOut = 0;
    // Values of a "<day key>\Events" subkey: the calendar's events, those left out included.
    int events = 0;
    QString error; // why the export failed; empty on success
};
// Writes the whole key (keyPath is a full path beginning with "\") to filePath. The file is
// replaced only when the whole text is written and synced; false when the store cannot be
// read or the file cannot be written, and then the old file is as it was.
bool ExportKeyFile(const QString& keyPath, const QString& filePath,
                   ExportSummary* summary = nullptr);
// The text ExportKeyFile writes; nullopt, with summary->error set, when the store cannot be
// read.
std::optional<QByteArray> KeyFileText(const QString& keyPath, ExportSummary* summary = nullptr);
struct ImportSummary
{
    int valuesWritten = 0; // values written or (for an empty text) removed
    int linesSkipped = 0;  // value lines outside the key, or lines that are no value line
    int eventsRead = 0;    // events among the values (their descriptions)
    // Events on dates the calendar cannot hold (StorableDates()), skipped with their values.
    int eventsOutOfRange = 0;
    QString error; // why the import failed; empty on success
};
// Writes the values of every key line at or below keyPath into the store, in one
// transaction: on failure the store is as it was. Nothing is removed beforehand. False when
// the file cannot be read or the store cannot be written.
bool ImportKeyFile(const QString& keyPath, const QString& filePath,
                   ImportSummary* summary = nullptr);

// Deletes the Events key with everything below it; holidays and other keys stay.
void DeleteAllEvents();

// --- texts of the Save, Import and Delete All commands of the Events window ---
// The k... texts are shown through QCoreApplication::translate("CalendarFile", text).

inline constexpr const char* kSaveDialogTitle =
    QT_TRANSLATE_NOOP("CalendarFile", "Enter name for new Calendar Events File");
inline constexpr const char* kSaveDialogFilter =
    QT_TRANSLATE_NOOP("CalendarFile", "Calendar File (*.qcl)");
inline constexpr const char* kOpenDialogFilter =
    QT_TRANSLATE_NOOP("CalendarFile", "Calendar Files (*.qcl)");
inline const QString kCalendarFileExtension = QStringLiteral("qcl");

QString ExportOverwriteQuestion(
    const QString& filePath); // ask with MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2
QString ExportSucceededMessage(const QString& filePath); // MB_ICONINFORMATION
// Warning icon; the reason, when known, follows on a line of its own.
QString ExportFailedMessage(const QString& filePath, const QString& reason = {});
// Follows the success message when values were left out (warning icon then).
QString ValuesLeftOutMessage(int count);
inline constexpr const char* kImportQuestion = QT_TRANSLATE_NOOP(
    "CalendarFile", "This will overwrite any matching Calendar events.\n\r\n\r"
                    "To continue, click Yes below, and select the Calendar file you wish to "
                    "import.");
inline constexpr const char* kImportFailedMessage =
    QT_TRANSLATE_NOOP("CalendarFile", "An error occurred trying to import the specified file.");
// kImportFailedMessage with the reason, when known, on a line of its own.
QString ImportFailedMessage(const QString& reason);
// After a successful import: how many events the file held.
QString ImportSucceededMessage(int eventsRead); // MB_ICONINFORMATION
// "2 events were skipped: their dates lie outside those the calendar holds (...)."
QString OutOfRangeMessage(int events);
inline constexpr const char* kDeleteAllQuestion =
    QT_TRANSLATE_NOOP("CalendarFile", "Delete all Calendar Events? Click Yes to confirm.");

} // namespace punctora
