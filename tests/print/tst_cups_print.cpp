// Prints through the desktop's default printer as a user would: run by cups_print_test.sh,
// which makes a CUPS queue writing PDF files into PUNCTORA_TEST_PRINT_OUTPUT the default
// (PRINTER). The PDF the queue wrote is read back with pdftotext, and its first page is
// rendered with pdftoppm and measured beside the same page written as a PDF file.
#include "event_print.h"
#include "holiday_store.h"
#include "print_surface.h"
#include "task_print.h"
#include "tst_events_fixture.h"

#include <QBitArray>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace punctora;

namespace {

constexpr int kRenderDpi = 300;
// What a layout's 50-dot check box measures on paper, and how far the printed page may be
// from the PDF file's.
constexpr double kCheckBoxMm = 50 * 25.4 / 300;
constexpr double kToleranceMm = 0.5;

double toMm(int pixels)
{
    return pixels * 25.4 / kRenderDpi;
}

bool isNavy(QRgb pixel)
{
    return qBlue(pixel) - qMax(qRed(pixel), qGreen(pixel)) > 40;
}

bool isDark(QRgb pixel)
{
    return qGray(pixel) < 128 && !isNavy(pixel);
}

// Where things are on a rendered page, in millimetres from its top left corner: the first
// (topmost) navy check box and the top of the first dark ink, the heading.
struct PageMeasures
{
    double boxLeft = -1;
    double boxTop = -1;
    double boxWidth = -1;
    double boxHeight = -1;
    double headingTop = -1;
};

QDebug operator<<(QDebug debug, const PageMeasures& m)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "box " << m.boxWidth << " x " << m.boxHeight << " mm at (" << m.boxLeft
                    << ", " << m.boxTop << "), heading top " << m.headingTop << " mm";
    return debug;
}

PageMeasures measure(const QImage& page)
{
    PageMeasures found;
    const int width = page.width(), height = page.height();
    QPoint seed(-1, -1);
    for (int y = 0; y < height && seed.x() < 0; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (found.headingTop < 0 && isDark(row[x]))
                found.headingTop = toMm(y);
            if (isNavy(row[x])) {
                seed = QPoint(x, y);
                break;
            }
        }
    }
    if (seed.x() < 0)
        return found;
    // The box is a connected square ring: its extent is that of the navy pixels joined to
    // the first one found.
    QBitArray seen(width * height);
    QList<QPoint> todo{seed};
    QRect extent(seed, seed);
    seen.setBit(seed.y() * width + seed.x());
    while (!todo.isEmpty()) {
        const QPoint p = todo.takeLast();
        extent = extent.united(QRect(p, p));
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (q.x() < 0 || q.y() < 0 || q.x() >= width || q.y() >= height ||
                    seen.testBit(q.y() * width + q.x()) || !isNavy(page.pixel(q)))
                    continue;
                seen.setBit(q.y() * width + q.x());
                todo.append(q);
            }
        }
    }
    found.boxLeft = toMm(extent.left());
    found.boxTop = toMm(extent.top());
    found.boxWidth = toMm(extent.width());
    found.boxHeight = toMm(extent.height());
    return found;
}

} // namespace

class TestCupsPrint : public QObject
{
    Q_OBJECT

private:
    QDir m_output;
    QTemporaryDir m_scratch;

    // The whole PDF the queue wrote: written by Ghostscript as it goes, so only a file that
    // ends with its trailer is complete. Empty while there is none.
    static QString completePdf(const QDir& folder)
    {
        for (const QString& name : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly) && file.readAll().trimmed().endsWith("%%EOF"))
                return file.fileName();
        }
        return {};
    }

    // Waits (bounded) for the queue's PDF and moves it out of the queue's folder to target.
    void takePrinted(const QString& target)
    {
        QString pdf;
        QTRY_VERIFY_WITH_TIMEOUT(!(pdf = completePdf(m_output)).isEmpty(), 60000);
        QFile::remove(target);
        QVERIFY(QFile::copy(pdf, target));
        QVERIFY(QFile::remove(pdf));
    }

    static void readText(const QString& pdf, QString& text)
    {
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"),
                     {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(reader.waitForFinished(30000));
        text = QString::fromUtf8(reader.readAllStandardOutput());
    }

    // The first page of pdf at kRenderDpi.
    void render(const QString& pdf, QImage& page)
    {
        const QString prefix = pdf.chopped(4);
        QProcess renderer;
        renderer.start(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QString::number(kRenderDpi), QStringLiteral("-f"),
                        QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                        QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
        QVERIFY(renderer.waitForFinished(60000));
        QCOMPARE(renderer.exitCode(), 0);
        QVERIFY(page.load(prefix + QStringLiteral(".png")));
        page = page.convertToFormat(QImage::Format_RGB32);
    }

    static void printMonth(PrintSurface& surface)
    {
        // Weekdays only, so the only navy on the page is the check boxes.
        EventsFixture fixture;
        fixture.addEvent(QDate(1999, 3, 18), QTime(9, 0), kFormatThisDayOnly,
                         QStringLiteral("Dentist appointment"));
        fixture.addEvent(QDate(1999, 3, 15), QTime(8, 0), kFormatWeekly,
                         QStringLiteral("Team meeting"));
        StoreHoliday(QDate(1999, 3, 19), QStringLiteral("Founders Day"));
        EventsWindow* w = fixture.open();
        w->setSelectedDate(QDate(1999, 3, 17));
        EventPrinter(surface, *w, true).PrintMonth();
        QCOMPARE(w->selectedDate(), QDate(1999, 3, 17));
    }

    static void printTaskList(PrintSurface& surface)
    {
        FormatSettings::setCurrent(FormatSettings::unitedStates());
        PrintTaskList(
            surface, QStringLiteral("Home"), QDate(1999, 3, 3),
            {{QStringLiteral("Pay the rent"), QStringLiteral("3/5/99"), QStringLiteral("High")},
             {QStringLiteral("Water the plants"), QString(), QStringLiteral("Low")}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString output = qEnvironmentVariable("PUNCTORA_TEST_PRINT_OUTPUT");
        if (output.isEmpty())
            QSKIP("Runs through tests/print/cups_print_test.sh, which sets up a CUPS queue.");
        m_output.setPath(output);
        QVERIFY(m_scratch.isValid());
        SetPrintModuleFolders({QStringLiteral(PUNCTORA_PRINT_MODULE_DIR)});
    }

    void monthOfEventsOnTheDefaultPrinter()
    {
        printMonth(*OpenDefaultPrinter());
        const QString pdf = m_scratch.filePath(QStringLiteral("month.pdf"));
        takePrinted(pdf);
        QString text;
        readText(pdf, text);
        if (QTest::currentTestFailed())
            return;
        for (const char* expected : {"March 1999", "Monday, March 15", "8:00 AM", "Team meeting",
                                     "Thursday, March 18", "Dentist appointment", "Founders Day"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + ("\n" + text)));
    }

    void taskListOnTheDefaultPrinter()
    {
        printTaskList(*OpenDefaultPrinter());
        const QString pdf = m_scratch.filePath(QStringLiteral("tasks.pdf"));
        takePrinted(pdf);
        QString text;
        readText(pdf, text);
        if (QTest::currentTestFailed())
            return;
        for (const char* expected : {"Home - March 3, 1999", "Task", "Priority", "Pay the rent",
                                     "3/5/99", "High", "Water the plants", "Low"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + ("\n" + text)));
    }

    // The printer and the PDF file get the same page: a check box as large, the heading and
    // the first box as far from the paper's edges.
    void printedPageMeasuresAsThePdfFile_data()
    {
        QTest::addColumn<bool>("taskList"); // else a month of events
        QTest::newRow("task list") << true;
        QTest::newRow("month of events") << false;
    }

    void printedPageMeasuresAsThePdfFile()
    {
        QFETCH(bool, taskList);
        const auto layout = taskList ? printTaskList : printMonth;
        const QString printed = m_scratch.filePath(QStringLiteral("printed.pdf"));
        const QString saved = m_scratch.filePath(QStringLiteral("saved.pdf"));
        layout(*OpenDefaultPrinter());
        takePrinted(printed);
        layout(*CreatePdfSurface(saved));
        QImage printedPage, savedPage;
        render(printed, printedPage);
        render(saved, savedPage);
        if (QTest::currentTestFailed())
            return;

        const PageMeasures onPaper = measure(printedPage);
        const PageMeasures inFile = measure(savedPage);
        qInfo() << "printed:" << onPaper << "\nPDF file:" << inFile;
        const auto near = [](double a, double b) {
            return qAbs(a - b) <= kToleranceMm;
        };
        for (const PageMeasures& m : {onPaper, inFile}) {
            QVERIFY2(near(m.boxWidth, kCheckBoxMm) && near(m.boxHeight, kCheckBoxMm),
                     qPrintable(QDebug::toString(m)));
            QVERIFY2(m.headingTop >= 10, qPrintable(QDebug::toString(m)));
        }
        QVERIFY(near(onPaper.headingTop, inFile.headingTop));
        QVERIFY(near(onPaper.boxTop, inFile.boxTop));
        QVERIFY(near(onPaper.boxLeft, inFile.boxLeft));
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cups_print.moc"
