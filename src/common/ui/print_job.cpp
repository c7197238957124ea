#include "print_job.h"

#include "shell_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace punctora {

namespace {

PrintTargetOpener& opener()
{
    static PrintTargetOpener current;
    return current;
}

} // namespace

std::unique_ptr<PrintSurface>
OpenPrintTarget(QWidget* parent, QString* pdfPath,
                const std::function<std::unique_ptr<PrintSurface>()>& openPrinter)
{
    if (opener())
        return opener()(parent, pdfPath);
    try {
        return openPrinter();
    } catch (const NoPrinterError& noPrinter) {
        if (AskUser(noPrinter.reason() +
                        QStringLiteral(" Do you want to save the document as a PDF file instead?"),
                    MB_ICONQUESTION | MB_YESNO) != IDYES)
            return nullptr;
        QString path = Prompter::current()
                           ? Prompter::current()->saveFileName(
                                 parent, QStringLiteral("Save as PDF"), QDir::homePath(),
                                 QStringLiteral("PDF files (*.pdf)"))
                           : QString();
        if (path.isEmpty())
            return nullptr;
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        if (QFileInfo::exists(path) &&
            AskUser(QStringLiteral("\"%1\" already exists. Do you want to replace it?")
                        .arg(QDir::toNativeSeparators(path)),
                    MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
            return nullptr;
        *pdfPath = path;
        return CreatePdfSurface(path);
    }
}

void SetPrintTargetOpener(PrintTargetOpener newOpener)
{
    opener() = std::move(newOpener);
}

bool RunPrintJob(QWidget* parent, const std::function<void(PrintSurface&)>& layout)
{
    QString pdfPath;
    std::unique_ptr<PrintSurface> surface;
    try {
        surface = OpenPrintTarget(parent, &pdfPath);
        if (!surface)
            return false;
        layout(*surface);
    } catch (const PrintError& error) {
        if (surface)
            surface->abortDoc();
        AskUser(QStringLiteral("Could not print. %1").arg(error.reason()), MB_ICONINFORMATION);
        return false;
    } catch (...) {
        if (surface)
            surface->abortDoc();
        throw;
    }
    if (!pdfPath.isEmpty() &&
        AskUser(QStringLiteral("The document was saved as \"%1\". Do you want to open it?")
                    .arg(QDir::toNativeSeparators(pdfPath)),
                MB_ICONQUESTION | MB_YESNO) == IDYES)
        QDesktopServices::openUrl(QUrl::fromLocalFile(pdfPath));
    return true;
}

} // namespace punctora
