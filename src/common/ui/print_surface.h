#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

class QPagedPaintDevice;
class QPainter;

namespace punctora {

// A print that could not be started or finished; the text says why, for the user.
class PrintError : public std::runtime_error
{
public:
    explicit PrintError(const QString& reason);
    QString reason() const { return QString::fromStdString(what()); }
};

// The font a surface writes with: a face ("" is the surface's default), a size in points,
// bold or not, and a colour.
struct PrintFont
{
    QString face;
    int pointSize = 10;
    bool bold = false;
    QColor color = Qt::black;
};

// The dots the print layouts measure in, the same on every device: the resolution their fixed
// distances were made for (a 50-dot check box is 4.2 mm on paper).
inline constexpr int kPrintDotsPerInch = 300;
// The margin around the printed area, widened where the printer cannot print so close to the
// edge of the paper.
inline constexpr qreal kPrintMarginMm = 12;

// What the print layouts draw on, in dots (kPrintDotsPerInch) of the printed page with the
// origin at the top left of the printable area. One surface is one document.
class PrintSurface
{
public:
    virtual ~PrintSurface() = default;

    // Throws PrintError when the document cannot be started or was not wholly delivered.
    virtual void beginDoc(const QString& title) = 0;
    virtual void endDoc() = 0;
    // Drops a document begun but not ended; never throws.
    virtual void abortDoc() = 0;
    virtual void newPage() = 0;
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;

    PrintFont& font() { return m_font; }
    const PrintFont& font() const { return m_font; }
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int width) { m_penWidth = width; }
    QColor brushColor() const { return m_brushColor; }
    void setBrushColor(const QColor& color) { m_brushColor = color; }

    // Text with its top left corner at (x, y), in the current font.
    virtual void textOut(int x, int y, const QString& text) = 0;
    virtual int textWidth(const QString& text) const = 0;
    virtual int textHeight(const QString& text) const = 0;
    void moveTo(int x, int y) { m_position = QPoint(x, y); }
    // A line in black, penWidth() wide, from the current position; ends there.
    void lineTo(int x, int y);
    // A one-dot frame inside rect (right and bottom edges exclusive), in the brush colour.
    virtual void frameRect(const QRect& rect) = 0;

protected:
    virtual void drawLine(const QPoint& from, const QPoint& to) = 0;

private:
    PrintFont m_font;
    int m_penWidth = 1;
    QColor m_brushColor = Qt::white;
    QPoint m_position;
};

// Draws with a QPainter on a paged device (a printer or a PDF writer), at the device's own
// resolution and inside the margins above: the page measures the same on paper and in a PDF.
class PainterPrintSurface : public PrintSurface
{
public:
    ~PainterPrintSurface() override;

    void beginDoc(const QString& title) override;
    void endDoc() override;
    void abortDoc() override;
    void newPage() override;
    int pageWidth() const override;
    int pageHeight() const override;
    void textOut(int x, int y, const QString& text) override;
    int textWidth(const QString& text) const override;
    int textHeight(const QString& text) const override;
    void frameRect(const QRect& rect) override;

protected:
    explicit PainterPrintSurface(QPagedPaintDevice* device);
    void drawLine(const QPoint& from, const QPoint& to) override;
    // Hooks of the device: naming the document, and the check after the painter ended, which
    // throws PrintError when the document did not get through.
    virtual void setDocumentTitle(const QString& title) = 0;
    virtual void finishDevice() = 0;
    virtual void discardDevice() = 0;
    // The current font sized for measuring and drawing in dots.
    QFont currentFont() const;

private:
    // Device pixels in a dot, across and down.
    qreal scaleX() const;
    qreal scaleY() const;
    void applyMargins();

    QPagedPaintDevice* m_device;
    std::unique_ptr<QPainter> m_painter;
};

// Breaks text into lines no wider than maxWidth in the surface's current font, keeping words
// whole where they fit; a line break in the text starts a new line. A word wider than the
// column is broken between characters, down to one character a line.
QStringList WrapPrintText(const PrintSurface& surface, const QString& text, int maxWidth);

// A PDF file, written beside the target and put in place only when the whole document is
// written, so a failed print never leaves a half file or replaces a good one.
std::unique_ptr<PrintSurface> CreatePdfSurface(const QString& filePath);

// The desktop's default printer (through the print module, loaded on first use, so a start
// never loads the printing libraries). Throws PrintError when there is no printer or no
// module; NoPrinterError when no printer is installed at all.
class NoPrinterError : public PrintError
{
public:
    using PrintError::PrintError;
};
std::unique_ptr<PrintSurface> OpenDefaultPrinter();
// Where the print module is looked for (tests run from other folders than the program's);
// before the first print.
void SetPrintModuleFolders(const QStringList& folders);
// The loaded print module's file, loading it when it is not yet; empty when there is none.
QString PrintModuleFile();

} // namespace punctora
