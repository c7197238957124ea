// Prints through the desktop's default printer as a user would: run by cups_print_test.sh,
// which makes a CUPS queue writing PDF files into PUNCTORA_TEST_PRINT_OUTPUT the default
// (PRINTER). The PDF the queue wrote is read back with pdftotext.
#include "event_print.h"
#include "holiday_store.h"
#include "print_surface.h"
#include "task_print.h"
#include "tst_events_fixture.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

using namespace punctora;

class TestCupsPrint : public QObject
{
    Q_OBJECT

private:
    QDir m_output;

    // The text of the one PDF that appears in the queue's folder, waiting for the queue to
    // write it (bounded).
    // The whole PDF the queue wrote: written by Ghostscript as it goes, so only a file that
    // ends with its trailer is complete.
    static QString completePdf(const QDir& folder)
    {
        for (const QString& name : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly) && file.readAll().trimmed().endsWith("%%EOF"))
                return file.fileName();
        }
        return {};
    }

    // The text of the PDF that the queue writes, waiting for it (bounded).
    void readPrinted(QString& text)
    {
        QString pdf;
        QTRY_VERIFY_WITH_TIMEOUT(!(pdf = completePdf(m_output)).isEmpty(), 60000);
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"),
                     {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(reader.waitForFinished(30000));
        QFile::remove(pdf);
        text = QString::fromUtf8(reader.readAllStandardOutput());
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString output = qEnvironmentVariable("PUNCTORA_TEST_PRINT_OUTPUT");
        if (output.isEmpty())
            QSKIP("Runs through tests/print/cups_print_test.sh, which sets up a CUPS queue.");
        m_output.setPath(output);
        SetPrintModuleFolders({QStringLiteral(PUNCTORA_PRINT_MODULE_DIR)});
    }

    void monthOfEventsOnTheDefaultPrinter()
    {
        EventsFixture fixture;
        fixture.addEvent(QDate(1999, 3, 18), QTime(9, 0), kFormatThisDayOnly,
                         QStringLiteral("Dentist appointment"));
        fixture.addEvent(QDate(1999, 3, 15), QTime(8, 0), kFormatWeekly,
                         QStringLiteral("Team meeting"));
        StoreHoliday(QDate(1999, 3, 19), QStringLiteral("Founders Day"));
        EventsWindow* w = fixture.open();
        w->setSelectedDate(QDate(1999, 3, 17));

        std::unique_ptr<PrintSurface> printer = OpenDefaultPrinter();
        EventPrinter(*printer, *w, true).PrintMonth();

        QString text;
        readPrinted(text);
        if (QTest::currentTestFailed())
            return;
        for (const char* expected : {"March 1999", "Monday, March 15", "8:00 AM", "Team meeting",
                                     "Thursday, March 18", "Dentist appointment", "Founders Day"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + ("\n" + text)));
        QCOMPARE(w->selectedDate(), QDate(1999, 3, 17));
    }

    void taskListOnTheDefaultPrinter()
    {
        FormatSettings::setCurrent(FormatSettings::unitedStates());
        std::unique_ptr<PrintSurface> printer = OpenDefaultPrinter();
        PrintTaskList(
            *printer, QStringLiteral("Home"), QDate(1999, 3, 3),
            {{QStringLiteral("Pay the rent"), QStringLiteral("3/5/99"), QStringLiteral("High")},
             {QStringLiteral("Water the plants"), QString(), QStringLiteral("Low")}});

        QString text;
        readPrinted(text);
        if (QTest::currentTestFailed())
            return;
        for (const char* expected : {"Home - March 3, 1999", "Task", "Priority", "Pay the rent",
                                     "3/5/99", "High", "Water the plants", "Low"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + ("\n" + text)));
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cups_print.moc"
