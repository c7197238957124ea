#pragma once

#include "print_surface.h"

#include <functional>
#include <memory>

class QWidget;

namespace punctora {

// Where a print goes: the default printer, or, when no printer is installed and the user
// agrees, a PDF file of their choice (pdfPath is then set). The save dialog proposes pdfName
// (what is printed, without folder or extension) in the folder of the last PDF file, else in
// the user's Documents folder. nullptr when the user declined. Throws PrintError.
using PrintTargetOpener = std::function<std::unique_ptr<PrintSurface>(
    QWidget* parent, const QString& pdfName, QString* pdfPath)>;
// openPrinter is the default printer's opener (a parameter for tests).
std::unique_ptr<PrintSurface> OpenPrintTarget(
    QWidget* parent, const QString& pdfName, QString* pdfPath,
    const std::function<std::unique_ptr<PrintSurface>()>& openPrinter = OpenDefaultPrinter);
// Tests hand in a recording surface; an empty opener restores the real one.
void SetPrintTargetOpener(PrintTargetOpener opener);

// Runs a layout, which begins and ends its document on the surface, on the print target
// (pdfName as for OpenPrintTarget). A failure is shown to the user with its reason and the
// document dropped, so nothing is half done; a PDF made instead of a print is offered for
// opening, and the user is told when nothing could open it. True when the document was
// delivered.
bool RunPrintJob(QWidget* parent, const QString& pdfName,
                 const std::function<void(PrintSurface&)>& layout);

} // namespace punctora
