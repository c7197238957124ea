/*
 * Chooses where a print goes and runs a layout on it. OpenPrintTarget first defers to an opener
 * handed in through SetPrintTargetOpener; without one it tries the default printer and, only when
 * that throws NoPrinterError, offers a PDF file instead. For the PDF it asks for a path through
 * Prompter and remembers that path's folder in the settings. RunPrintJob opens the target, lets
 * the layout draw, and drops the document on any exception. A PrintError is then shown to the user
 * and any other exception rethrown; after a PDF it offers to open the file.
 */
#include "print_job.h"

#include "settings_store.h"
#include "shell_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace punctora {

namespace {

// Where the folder of the last PDF file is kept.
const QString kPrintKey = QStringLiteral("Print");
// The group and key under kRootPath: written by OpenPrintTarget once a PDF path is chosen, and
// read back by proposedPdfFolder.
const QString kPdfFolder = QStringLiteral("PDF Folder");

// A function-local static, so it exists on first use; it stays empty until SetPrintTargetOpener
// hands one in, and is empty again after an empty one.
PrintTargetOpener& opener()
{
    static PrintTargetOpener current;
    return current;
}

// Falls back in order: the remembered folder only while it still is a folder, then Documents, then
// home, so a folder deleted since the last PDF is never proposed.
QString proposedPdfFolder()
{
    const QString last = ReadSetting(kRootPath, kPrintKey, kPdfFolder);
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

// The name as a file name: no folder separators, no line breaks.
QString proposedPdfFile(const QString& pdfName)
{
    // simplified() turns line breaks and runs of whitespace into single blanks and trims the ends;
    // with the replace, " Week\n 12/3 " becomes "Week 12-3".
    QString name = pdfName.simplified();
    name.replace(u'/', u'-');
    // A name that is empty after trimming proposes the folder alone, so the dialog opens there
    // with no file name filled in.
    if (name.isEmpty())
        return proposedPdfFolder();
    return QDir(proposedPdfFolder()).filePath(name + QStringLiteral(".pdf"));
}

} // namespace

std::unique_ptr<PrintSurface>
OpenPrintTarget(QWidget* parent, const QString& pdfName, QString* pdfPath,
                const std::function<std::unique_ptr<PrintSurface>()>& openPrinter)
{
    // A set opener replaces everything below, including the questions and the dialog; openPrinter
    // is then never called.
    if (opener())
        return opener()(parent, pdfName, pdfPath);
    try {
        // Only NoPrinterError leads to the PDF offer; any other PrintError (no default printer
        // chosen, an unusable printer, no print module) goes up to the caller.
        return openPrinter();
    } catch (const NoPrinterError& noPrinter) {
        if (AskUser(noPrinter.reason() +
                        QCoreApplication::translate(
                            "PrintJob", " Do you want to save the document as a PDF file instead?"),
                    MB_ICONQUESTION | MB_YESNO) != IDYES)
            return nullptr;
        // Without a Prompter there is no dialog, and the empty path declines the PDF below.
        QString path = Prompter::current()
                           ? Prompter::current()->saveFileName(
                                 parent, QCoreApplication::translate("PrintJob", "Save as PDF"),
                                 proposedPdfFile(pdfName),
                                 QCoreApplication::translate("PrintJob", "PDF files (*.pdf)"))
                           : QString();
        if (path.isEmpty())
            return nullptr;
        // Adds the extension only when it is missing: "report" becomes "report.pdf", while
        // "REPORT.PDF" is kept as typed.
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        // Written before the replace question, so the folder is remembered even when the user then
        // declines to replace a file.
        WriteSetting(kRootPath, kPrintKey, kPdfFolder, QFileInfo(path).absolutePath());
        // The replace question defaults to No (MB_DEFBUTTON2), so pressing Enter keeps the
        // existing file.
        if (QFileInfo::exists(path) &&
            AskUser(QCoreApplication::translate("PrintJob",
                                                "\"%1\" already exists. Do you want to replace it?")
                        .arg(QDir::toNativeSeparators(path)),
                    MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
            return nullptr;
        *pdfPath = path;
        // CreatePdfSurface throws PrintError when the chosen folder does not exist; that exception
        // leaves this function for the caller.
        return CreatePdfSurface(path);
    }
}

void SetPrintTargetOpener(PrintTargetOpener newOpener)
{
    // An empty function makes opener() test false again, so OpenPrintTarget goes back to the
    // printer and PDF path.
    opener() = std::move(newOpener);
}

bool RunPrintJob(QWidget* parent, const QString& pdfName,
                 const std::function<void(PrintSurface&)>& layout)
{
    QString pdfPath;
    std::unique_ptr<PrintSurface> surface;
    try {
        // pdfPath stays empty unless the PDF route was taken; that later decides whether opening
        // the file is offered.
        surface = OpenPrintTarget(parent, pdfName, &pdfPath);
        if (!surface)
            return false;
        // The layout calls beginDoc and endDoc itself, so a failure to start, to draw or to finish
        // all land in the handlers below.
        layout(*surface);
    } catch (const PrintError& error) {
        // surface is null when OpenPrintTarget itself threw; abortDoc never throws, so the message
        // shown is the original error.
        if (surface)
            surface->abortDoc();
        AskUser(QCoreApplication::translate("PrintJob", "Could not print. %1").arg(error.reason()),
                MB_ICONINFORMATION);
        return false;
    } catch (...) {
        if (surface)
            surface->abortDoc();
        // Any other exception is rethrown after the document is dropped, without telling the user.
        throw;
    }
    // A print sent to the printer ends here; only a PDF is offered for opening.
    if (pdfPath.isEmpty())
        return true;
    const QString shownPath = QDir::toNativeSeparators(pdfPath);
    if (AskUser(QCoreApplication::translate(
                    "PrintJob", "The document was saved as \"%1\". Do you want to open it?")
                    .arg(shownPath),
                MB_ICONQUESTION | MB_YESNO) == IDYES)
        OpenDocument(pdfPath, [shownPath](const QString& reason) {
            // OpenDocument hands this a reason when the file cannot be opened; shownPath is
            // captured by value for it.
            AskUser(QCoreApplication::translate(
                        "PrintJob", "The document is saved as \"%1\", but it could not be "
                                    "opened: %2.")
                        .arg(shownPath, reason),
                    MB_ICONINFORMATION);
        });
    return true;
}

} // namespace punctora
