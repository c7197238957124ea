/*
 * Implements the print surfaces. PainterPrintSurface draws with a QPainter on a paged device in
 * 300-dot units scaled to the device's resolution, and two device kinds fill in its hooks.
 * beginDoc names the document, sets the margins and starts the painter; endDoc ends the painter,
 * then calls finishDevice. For a PDF, finishDevice writes the buffered bytes to the file; for a
 * printer, it checks the printer's state. A failed start or end, and abortDoc, call discardDevice
 * instead. The printer side comes from a module loaded once through QPluginLoader; WrapPrintText
 * breaks text into lines by measuring on a surface.
 */
#include "print_surface.h"

#include "file_write.h"
#include "print_module_backend.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPluginLoader>
#include <QRegularExpression>

namespace punctora {

// The reason is kept as the runtime_error message through toStdString, and reason() turns it back
// into a QString.
PrintError::PrintError(const QString& reason) : std::runtime_error(reason.toStdString()) {}

// The position moves even when drawLine draws nothing, so the next lineTo always starts where this
// one ended.
void PrintSurface::lineTo(int x, int y)
{
    const QPoint to(x, y);
    drawLine(m_position, to);
    m_position = to;
}

namespace {

// Splits one paragraph at blanks, greedily; a word too wide on its own is cut between
// characters.
void wrapParagraph(const PrintSurface& surface, const QString& paragraph, int maxWidth,
                   QStringList& lines)
{
    QString line;
    // Split at single blanks: two blanks in a row give an empty word, which adds one blank to the
    // line, so runs of blanks are kept.
    const QStringList words = paragraph.split(u' ');
    for (const QString& word : words) {
        // Example: with maxWidth 100, "aa" and "bb" 40 wide each and "aa bb" 90 wide, both words
        // stay on one line.
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (surface.textWidth(candidate) <= maxWidth) {
            line = candidate;
            continue;
        }
        // The line so far is emitted only when it holds something, so a first word too wide does
        // not leave an empty line in front of it.
        if (!line.isEmpty())
            lines << line;
        line = word;
        // Example: a 10-character word 250 wide (25 a character) at maxWidth 100: cut falls from 9
        // to 4, giving 4 characters, then 4 more, and the last 2 stay as the open line.
        while (surface.textWidth(line) > maxWidth && line.size() > 1) {
            // The longest head that fits, at least one character, so this always ends.
            qsizetype cut = line.size() - 1;
            // cut stops at 1, so a single character wider than maxWidth is emitted on its own
            // instead of looping forever.
            while (cut > 1 && surface.textWidth(line.left(cut)) > maxWidth)
                --cut;
            lines << line.left(cut);
            line = line.mid(cut);
        }
    }
    // The last line is always added, so an empty paragraph yields one empty line and blank lines
    // in the text stay blank.
    lines << line;
}

} // namespace

QStringList WrapPrintText(const PrintSurface& surface, const QString& text, int maxWidth)
{
    QStringList lines;
    // "\r\n" is tried first, so a Windows line end counts as one break, not two with an empty line
    // between.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& paragraph : text.split(lineBreak))
        wrapParagraph(surface, paragraph, maxWidth, lines);
    return lines;
}

// --- painting on a paged device ---

PainterPrintSurface::PainterPrintSurface(QPagedPaintDevice* device) : m_device(device) {}

// Defined here, where QPainter is a complete type, which unique_ptr<QPainter> needs in order to
// delete it.
PainterPrintSurface::~PainterPrintSurface() = default;

// Example: a device at 1200 dpi gives 4.0, so a distance of 300 dots becomes 1200 device pixels.
qreal PainterPrintSurface::scaleX() const
{
    return qreal(m_device->logicalDpiX()) / kPrintDotsPerInch;
}

qreal PainterPrintSurface::scaleY() const
{
    return qreal(m_device->logicalDpiY()) / kPrintDotsPerInch;
}

// Takes the larger of 12 mm and the device's minimum on each side; a printer that cannot print
// within 15 mm of the bottom gets 15 mm there and 12 mm elsewhere.
void PainterPrintSurface::applyMargins()
{
    QPageLayout layout = m_device->pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    m_device->setPageMargins(
        QMarginsF(qMax(kPrintMarginMm, least.left()), qMax(kPrintMarginMm, least.top()),
                  qMax(kPrintMarginMm, least.right()), qMax(kPrintMarginMm, least.bottom())),
        QPageLayout::Millimeter);
}

// Title and margins are set before the painter begins, so the first page already carries them.
void PainterPrintSurface::beginDoc(const QString& title)
{
    setDocumentTitle(title);
    applyMargins();
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_device)) {
        // The painter is dropped before discardDevice, so a PDF's buffer is emptied with no
        // painter still attached to it.
        m_painter.reset();
        discardDevice();
        throw PrintError(QCoreApplication::translate("punctora::PrintSurface",
                                                     "The document could not be started."));
    }
    // Dots onto the device's pixels: lines, frames and text positions scale; fonts are sized
    // so that, scaled, they come out at their point size (currentFont).
    m_painter->scale(scaleX(), scaleY());
}

void PainterPrintSurface::endDoc()
{
    // No painter means no document was begun, or it was ended or aborted already; endDoc then does
    // nothing.
    if (!m_painter)
        return;
    const bool ended = m_painter->end();
    // The painter is dropped before finishDevice, so if finishDevice throws, a later abortDoc
    // finds no painter and only discards.
    m_painter.reset();
    if (!ended) {
        discardDevice();
        throw PrintError(QCoreApplication::translate("punctora::PrintSurface",
                                                     "The document could not be finished."));
    }
    finishDevice();
}

void PainterPrintSurface::abortDoc()
{
    // The result of end() is ignored, because abortDoc must never throw.
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
    discardDevice();
}

void PainterPrintSurface::newPage()
{
    m_device->newPage();
}

int PainterPrintSurface::pageWidth() const
{
    // Device pixels back to dots: 4800 pixels at scale 4.0 give 1200 dots.
    return int(m_device->width() / scaleX());
}

int PainterPrintSurface::pageHeight() const
{
    return int(m_device->height() / scaleY());
}

QFont PainterPrintSurface::currentFont() const
{
    // Example: 10 pt at scale 4.0 requests 2.5 pt; resolved at the device's resolution and then
    // drawn under the painter's 4× scale, it comes out at 10 pt on paper.
    QFont f;
    if (!font().face.isEmpty())
        f.setFamily(font().face);
    // Resolved at the device's resolution, this size gives the font's height in dots, which
    // the painter's scale then brings to the point size on the page.
    f.setPointSizeF(font().pointSize / scaleY());
    f.setBold(font().bold);
    return f;
}

void PainterPrintSurface::textOut(int x, int y, const QString& text)
{
    if (!m_painter)
        return;
    const QFont f = currentFont();
    m_painter->setFont(f);
    m_painter->setPen(font().color);
    // drawText takes the baseline while textOut takes the top left, so the ascent is added;
    // measured on the device with the dot-sized font, it is in dots too.
    m_painter->drawText(x, y + QFontMetrics(f, m_device).ascent(), text);
}

int PainterPrintSurface::textWidth(const QString& text) const
{
    // Measured on the device, not the screen, so widths match what is drawn, in dots because
    // currentFont is sized for them.
    return QFontMetrics(currentFont(), m_device).horizontalAdvance(text);
}

int PainterPrintSurface::textHeight(const QString&) const
{
    // The text is not used: every line is as high as the font's full height.
    return QFontMetrics(currentFont(), m_device).height();
}

void PainterPrintSurface::frameRect(const QRect& rect)
{
    // Empty or inverted rectangles draw nothing.
    if (!m_painter || rect.width() <= 0 || rect.height() <= 0)
        return;
    const QColor c = brushColor();
    const int l = rect.left(), t = rect.top(), w = rect.width(), h = rect.height();
    // Four one-dot fills (top, bottom, left, right) instead of a pen, so the edges lie inside
    // rect; rect (10, 10, 5, 3) fills rows 10 and 12 and columns 10 and 14.
    m_painter->fillRect(l, t, w, 1, c);
    m_painter->fillRect(l, t + h - 1, w, 1, c);
    m_painter->fillRect(l, t, 1, h, c);
    m_painter->fillRect(l + w - 1, t, 1, h, c);
}

void PainterPrintSurface::drawLine(const QPoint& from, const QPoint& to)
{
    if (!m_painter)
        return;
    // Always black whatever the font colour; penWidth is in dots and scales with the painter.
    m_painter->setPen(QPen(Qt::black, penWidth()));
    m_painter->drawLine(from, to);
}

// --- PDF files ---

namespace {

class PdfSurface : public PainterPrintSurface
{
public:
    static std::unique_ptr<PrintSurface> create(const QString& path)
    {
        // Checked up front so that a missing folder fails before anything is drawn, not at the
        // write after the whole document.
        if (!QFileInfo(path).absoluteDir().exists())
            throw PrintError(
                QCoreApplication::translate("punctora::PrintSurface",
                                            "Could not write \"%1\": the folder does not exist.")
                    .arg(QDir::toNativeSeparators(path)));
        // new rather than make_unique, because the constructor is private.
        return std::unique_ptr<PrintSurface>(new PdfSurface(path));
    }

protected:
    void setDocumentTitle(const QString& title) override
    {
        m_writer.setTitle(title);
        m_writer.setCreator(QCoreApplication::translate("punctora::PrintSurface", "Punctora"));
    }

    // WriteFileAtomically returns a reason only on failure; an empty optional means the file is in
    // place.
    void finishDevice() override
    {
        // The whole document is in memory; it goes to disk in one checked write, so a full
        // disk never leaves half a file or replaces a good one.
        if (const std::optional<QString> failure = WriteFileAtomically(m_path, m_bytes.data()))
            throw PrintError(
                QCoreApplication::translate("punctora::PrintSurface", "Could not write \"%1\": %2")
                    .arg(QDir::toNativeSeparators(m_path), *failure));
    }

    // The buffered bytes are dropped, so nothing of a failed document reaches the disk.
    void discardDevice() override { m_bytes.buffer().clear(); }

private:
    // The base stores &m_writer before m_writer is built, so the base constructor may only keep
    // the pointer; m_bytes is declared before m_writer, so it exists when the writer is built on
    // it.
    explicit PdfSurface(const QString& path)
        : PainterPrintSurface(&m_writer), m_path(path), m_writer(&m_bytes)
    {
        // The buffer is opened for writing before any painting, so the writer has a device to
        // write into.
        m_bytes.open(QIODevice::WriteOnly);
        m_writer.setPageSize(QPageSize(QPageSize::A4));
    }

    QString m_path;
    QBuffer m_bytes;
    QPdfWriter m_writer;
};

// --- the desktop's printer ---

class PrinterSurface : public PainterPrintSurface
{
public:
    // The base is built first, so printer->device() is read before m_printer takes ownership; the
    // device lives as long as m_printer, which is as long as the surface.
    explicit PrinterSurface(std::unique_ptr<PrinterDevice> printer)
        : PainterPrintSurface(printer->device()), m_printer(std::move(printer))
    {}

protected:
    void setDocumentTitle(const QString& title) override { m_printer->setDocumentName(title); }
    void finishDevice() override
    {
        const QString failure = m_printer->failure();
        if (!failure.isEmpty())
            throw PrintError(failure);
    }
    void discardDevice() override {}

private:
    std::unique_ptr<PrinterDevice> m_printer;
};

// Empty means printModule uses its default folders; it is read only on the first load.
QStringList g_moduleFolders;

struct LoadedPrintModule
{
    PrinterDeviceFactory* factory = nullptr;
    QString file;
};

// The lambda runs once, as a static initialiser, so folders set after the first load no longer
// count and a failed search is not retried.
const LoadedPrintModule& printModule()
{
    static const LoadedPrintModule module = []() -> LoadedPrintModule {
        QStringList folders = g_moduleFolders;
        if (folders.isEmpty()) {
            const QString programFolder = QCoreApplication::applicationDirPath();
            // The program's own folder first, then PUNCTORA_PRINT_MODULE_FOLDER relative to it.
            folders = {
                programFolder,
                QDir::cleanPath(programFolder + QStringLiteral("/" PUNCTORA_PRINT_MODULE_FOLDER))};
        }
        for (const QString& folder : std::as_const(folders)) {
            // The loaded module stays for the rest of the run.
            QPluginLoader loader(QDir(folder).filePath(QStringLiteral(PUNCTORA_PRINT_MODULE_NAME)));
            // QPluginLoader leaves the file name empty when no such module is found in that
            // folder, so the next folder is tried.
            if (loader.fileName().isEmpty())
                continue;
            // The first folder whose module yields a PrinterDeviceFactory wins.
            if (auto* found = qobject_cast<PrinterDeviceFactory*>(loader.instance()))
                return {found, loader.fileName()};
        }
        // No module found: factory stays null and file empty, which OpenDefaultPrinter and
        // PrintModuleFile report.
        return {};
    }();
    return module;
}

} // namespace

void SetPrintModuleFolders(const QStringList& folders)
{
    g_moduleFolders = folders;
}

QString PrintModuleFile()
{
    return printModule().file;
}

std::unique_ptr<PrintSurface> CreatePdfSurface(const QString& filePath)
{
    return PdfSurface::create(filePath);
}

std::unique_ptr<PrintSurface> OpenDefaultPrinter()
{
    // The first call loads the module.
    PrinterDeviceFactory* factory = printModule().factory;
    if (!factory)
        throw PrintError(QCoreApplication::translate(
            "punctora::PrintSurface", "Printing is not available: the print module of "
                                      "Punctora is missing."));
    QString error;
    bool noPrinter = false;
    std::unique_ptr<PrinterDevice> printer = factory->openDefaultPrinter(&error, &noPrinter);
    if (!printer) {
        // Only "no printer installed" becomes NoPrinterError, the one case OpenPrintTarget turns
        // into a PDF offer.
        if (noPrinter)
            throw NoPrinterError(error);
        throw PrintError(error);
    }
    return std::make_unique<PrinterSurface>(std::move(printer));
}

} // namespace punctora
