// Printing the events of a day, week or month: the options dialog and its settings, and the
// layouts drawn on a recording surface with fixed metrics (10 pt: 50 dots a character, 60 a
// line; the page 2400 x 3200 dots), so every position can be checked against its rule.

#include "event_print_dialog.h"
#include "file_write.h"
#include "holiday_store.h"
#include "print_job.h"
#include "recording_print_surface.h"
#include "tst_events_fixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>

using namespace punctora;
using test::PrintOp;
using test::RecordingPrintSurface;

namespace {

// Settings section under kRootPath that holds the dialog's "Option Index" and "Include Holidays"
// values; storedPrint reads back from the same section.
const QString kPrintKey = QStringLiteral("Print Events");
// A Wednesday whose week, as the headings below show, runs from Sunday March 14 to Saturday March
// 20, 1999.
const QDate kWednesday(1999, 3, 17);
// Expected brush of the first frame of an event's square, and the colour of Saturday and Sunday
// titles in the month layout.
const QColor kNavy(0, 0, 128);
// Expected colour of a holiday's name when holidays are included.
const QColor kRed(255, 0, 0);

// The column edges of a 2400-dot page: Time 312, Description 1032, Location 840, Date 240.
constexpr int kDescriptionEdge = 312;
// The Location column starts at 1344 dots.
constexpr int kLocationEdge = 312 + 1032;
// The Date column starts at 2184 dots; with its 240-dot width, the last underline ends at 2184 +
// 240 - 25 = 2399.
constexpr int kDateEdge = 312 + 1032 + 840;

} // namespace

// Each private slot is a Qt Test case; init and cleanup run around every one, so each test starts
// with a new fixture and no print target opener.
class TestEventPrint : public QObject
{
    Q_OBJECT

private:
    // Created anew in init and released in cleanup; the tests use its window, its home folder, its
    // prompter (scripted answers and the texts asked) and its opener (the desktop's file opening).
    std::unique_ptr<EventsFixture> m_fixture;

    // Selects the date before any printing, so the tests can check that printing leaves the window
    // on this same date.
    EventsWindow* openOn(const QDate& date)
    {
        EventsWindow* w = m_fixture->open();
        w->setSelectedDate(date);
        return w;
    }
    // Reads back a value under kPrintKey, to see what the dialog wrote as soon as it was opened or
    // changed.
    static QString storedPrint(const QString& name)
    {
        return ReadSetting(kRootPath, kPrintKey, name);
    }
    // The default printer when none is installed.
    static std::unique_ptr<PrintSurface> noPrinter()
    {
        // Used as the default-printer factory for OpenPrintTarget; its message is the first
        // sentence of the PDF offer checked in noPrinterOffersAPdfFile.
        throw NoPrinterError(QStringLiteral("No printer is installed."));
    }
    // Keeps only texts such as "Tuesday, March 16": a full weekday name, a month and a day number
    // and nothing after it, so the headings "Week of March 14 thru March 20" and "Wednesday, March
    // 17, 1999" are left out.
    static QStringList dayTitles(const RecordingPrintSurface& surface)
    {
        QStringList titles;
        static const QRegularExpression title(
            QStringLiteral("^(Sun|Mon|Tues|Wednes|Thurs|Fri|Satur)day, [A-Z][a-z]+ \\d+$"));
        for (const QString& text : surface.texts())
            if (title.match(text).hasMatch())
                titles.append(text);
        return titles;
    }

private Q_SLOTS:
    // A fresh fixture for each test, so stored settings, events, holidays and prompter answers
    // from one test never reach the next.
    void init() { m_fixture = std::make_unique<EventsFixture>(); }
    void cleanup()
    {
        // Several tests install openers whose lambdas capture their locals by reference; clearing
        // the opener here stops a later test from calling into a finished test's stack.
        SetPrintTargetOpener({});
        m_fixture.reset();
    }

    void dialogReadsAndStoresItsSettings_data();
    void dialogReadsAndStoresItsSettings();
    void printRunsTheChosenLayoutOrNothing_data();
    void printRunsTheChosenLayoutOrNothing();
    void weekPrintsDaysWithEventsOrHolidays_data();
    void weekPrintsDaysWithEventsOrHolidays();
    void monthPrintsEveryDayOfItsLength_data();
    void monthPrintsEveryDayOfItsLength();
    void dayLayoutHasTitlesAndUnderlinesWithoutEvents();
    void rowsWrapWithinTheirColumnsAndAdvance();
    void longRowsBreakPagesAtTheBottomMargin();
    void failedPrintIsDroppedAndTheDateRestored_data();
    void failedPrintIsDroppedAndTheDateRestored();
    void pdfFileHoldsTheMonth();
    void noPrinterOffersAPdfFile_data();
    void noPrinterOffersAPdfFile();
    void failedPdfWriteKeepsTheOldFile();
    void pdfFileIsProposedInTheLastFolderOrDocuments_data();
    void pdfFileIsProposedInTheLastFolderOrDocuments();
    void savedPdfIsOfferedForOpening_data();
    void savedPdfIsOfferedForOpening();
};

// In the shown rows, a stored index outside 0 to 2 or one that is not a number is shown as 2, the
// month, except -1, which is shown as is. Only an exact "No" clears the box, so "", "no" and "Yes"
// all show it checked. After opening, "Include Holidays" is rewritten as "Yes" or "No", while
// "Option Index" keeps the stored string, for example "abc" or "5".
void TestEventPrint::dialogReadsAndStoresItsSettings_data()
{
    QTest::addColumn<QString>("storedIndex");
    QTest::addColumn<QString>("storedInclude");
    QTest::addColumn<int>("shownIndex");
    QTest::addColumn<bool>("shownInclude");
    QTest::addColumn<QString>("indexAfter");
    QTest::addColumn<QString>("includeAfter");

    QTest::newRow("nothing stored") << ""
                                    << "" << 2 << true << ""
                                    << "Yes";
    QTest::newRow("week, no holidays") << "1"
                                       << "No" << 1 << false << "1"
                                       << "No";
    QTest::newRow("day") << "0"
                         << "Yes" << 0 << true << "0"
                         << "Yes";
    QTest::newRow("above two") << "5"
                               << "" << 2 << true << "5"
                               << "Yes";
    QTest::newRow("negative") << "-1"
                              << "Yes" << -1 << true << "-1"
                              << "Yes";
    QTest::newRow("not a number") << "abc"
                                  << "no" << 2 << true << "abc"
                                  << "Yes";
}

void TestEventPrint::dialogReadsAndStoresItsSettings()
{
    QFETCH(QString, storedIndex);
    QFETCH(QString, storedInclude);
    QFETCH(int, shownIndex);
    QFETCH(bool, shownInclude);
    QFETCH(QString, indexAfter);
    QFETCH(QString, includeAfter);
    // Both values are written before the dialog is built, because it reads them when it is
    // constructed.
    WriteSetting(kRootPath, kPrintKey, QStringLiteral("Option Index"), storedIndex);
    WriteSetting(kRootPath, kPrintKey, QStringLiteral("Include Holidays"), storedInclude);

    EventsWindow* w = openOn(kWednesday);
    EventPrintDialog dialog(*w);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Print Event Options"));
    QCOMPARE(dialog.optionIndex(), shownIndex);
    QCOMPARE(dialog.includeHolidaysCheck->isChecked(), shownInclude);
    QCOMPARE(storedPrint(QStringLiteral("Option Index")), indexAfter);
    QCOMPARE(storedPrint(QStringLiteral("Include Holidays")), includeAfter);

    // Every change is stored at once.
    dialog.m_choices->button(1)->click();
    QCOMPARE(storedPrint(QStringLiteral("Option Index")), QStringLiteral("1"));
    dialog.includeHolidaysCheck->click();
    QCOMPARE(storedPrint(QStringLiteral("Include Holidays")),
             shownInclude ? QStringLiteral("No") : QStringLiteral("Yes"));
}

// Index 0, 1 and 2 choose the day, week and month layouts; -1 chooses none, so no target is opened
// and no name is proposed.
void TestEventPrint::printRunsTheChosenLayoutOrNothing_data()
{
    QTest::addColumn<QString>("storedIndex");
    QTest::addColumn<QString>("heading"); // "" when nothing is printed
    QTest::addColumn<QString>("pdfName"); // proposed for a PDF file instead
    QTest::newRow("day") << "0"
                         << "Wednesday, March 17, 1999"
                         << "Events Wednesday, March 17, 1999";
    QTest::newRow("week") << "1"
                          << "Week of March 14 thru March 20"
                          << "Events week of March 14, 1999";
    QTest::newRow("month") << "2"
                           << "March 1999"
                           << "Events March 1999";
    QTest::newRow("no choice") << "-1"
                               << ""
                               << "";
}

void TestEventPrint::printRunsTheChosenLayoutOrNothing()
{
    QFETCH(QString, storedIndex);
    QFETCH(QString, heading);
    QFETCH(QString, pdfName);
    WriteSetting(kRootPath, kPrintKey, QStringLiteral("Option Index"), storedIndex);
    int opened = 0;
    QString proposed;
    QStringList printed;
    // Stands in for the printer choice: counts the calls, keeps the proposed PDF name, and hands
    // back a recording surface.
    SetPrintTargetOpener([&](QWidget*, const QString& name, QString*) {
        ++opened;
        proposed = name;
        auto recording = std::make_unique<RecordingPrintSurface>();
        // The job releases its surface when it ends: keep what was printed.
        recording->onOp = [&printed](const PrintOp& op) {
            if (op.kind == PrintOp::Text)
                printed.append(op.text);
        };
        return std::unique_ptr<PrintSurface>(std::move(recording));
    });
    EventsWindow* w = openOn(kWednesday);
    EventPrintDialog dialog(*w);
    dialog.printButton->click();

    // The dialog is accepted even in the "no choice" row, where nothing is printed.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(opened, heading.isEmpty() ? 0 : 1);
    if (!heading.isEmpty())
        QCOMPARE(printed.value(0), heading);
    // Stays empty in the "no choice" row, because the opener is never called to set it.
    QCOMPARE(proposed, pdfName);
}

void TestEventPrint::weekPrintsDaysWithEventsOrHolidays_data()
{
    QTest::addColumn<bool>("includeHolidays");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("with holidays") << true << QStringList{"Tuesday, March 16", "Friday, March 19"};
    QTest::newRow("without holidays") << false << QStringList{"Tuesday, March 16"};
}

// Only the days of the week that have an event, or a holiday when holidays are included, get a day
// title: Tuesday has an event and Friday has a holiday.
void TestEventPrint::weekPrintsDaysWithEventsOrHolidays()
{
    QFETCH(bool, includeHolidays);
    QFETCH(QStringList, titles);
    EventsFixture::addEvent(QDate(1999, 3, 16), QTime(9, 0), kFormatThisDayOnly,
                            QStringLiteral("Dentist"));
    StoreHoliday(QDate(1999, 3, 19), QStringLiteral("Founders Day"));
    EventsWindow* w = openOn(kWednesday);

    RecordingPrintSurface surface;
    // Runs the week layout directly on a recording surface, without the dialog or a print job.
    EventPrinter(surface, *w, includeHolidays).PrintWeek();

    QCOMPARE(surface.texts().value(0), QStringLiteral("Week of March 14 thru March 20"));
    // The heading sits at the 100-dot top margin, in Arial.
    QCOMPARE(surface.text("Week of March 14 thru March 20").at.y(), 100);
    QCOMPARE(surface.text("Week of March 14 thru March 20").font.face, QStringLiteral("Arial"));
    QCOMPARE(dayTitles(surface), titles);
    const PrintOp holiday = surface.text(QStringLiteral("Founders Day"));
    if (includeHolidays) {
        QCOMPARE(holiday.font.color, kRed);
        QCOMPARE(holiday.at.y(), surface.text(QStringLiteral("Friday, March 19")).at.y());
        // Centred across the page: "Founders Day" has 12 characters, so 12 × 50 = 600 dots, and
        // (2400 - 600) / 2 = 900.
        QCOMPARE(holiday.at.x(), (2400 - 12 * 50) / 2);
    } else {
        // When a text was never drawn, surface.text gives an op whose text is empty.
        QVERIFY(holiday.text.isEmpty());
    }
    // One row, Tuesday's: its navy square of three frames.
    QCOMPARE(surface.of(PrintOp::Frame).size(), 3);
    QCOMPARE(surface.of(PrintOp::Frame).front().brush, kNavy);
    // One Begin, and End as the last op: the whole week is a single document.
    QCOMPARE(surface.of(PrintOp::Begin).size(), 1);
    QCOMPARE(surface.ops.last().kind, PrintOp::End);
    // The window shows the date it showed before.
    QCOMPARE(w->selectedDate(), kWednesday);
}

void TestEventPrint::monthPrintsEveryDayOfItsLength_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("days");
    QTest::newRow("February of a leap year") << QDate(2000, 2, 10) << 29;
    QTest::newRow("February of a common year") << QDate(1999, 2, 10) << 28;
    QTest::newRow("a 31-day month") << QDate(1999, 3, 31) << 31;
}

// Each day of the month gets a title, and the title's colour depends on whether the day falls on a
// weekend.
void TestEventPrint::monthPrintsEveryDayOfItsLength()
{
    QFETCH(QDate, date);
    QFETCH(int, days);
    // A weekly event on each weekday, so every day has a row.
    for (int d = 0; d < 7; ++d)
        EventsFixture::addEvent(QDate(1999, 3, 14).addDays(d), QTime(8, 0), kFormatWeekly,
                                QStringLiteral("Walk"));
    // The date picks the month: February 2000 has 29 days because 2000 is divisible by 400, while
    // February 1999 has 28.
    EventsWindow* w = openOn(date);
    RecordingPrintSurface surface;
    EventPrinter(surface, *w, true).PrintMonth();

    const QStringList titles = dayTitles(surface);
    QCOMPARE(titles.size(), days);
    // The first text is the month heading, for example "March 1999" for a date in March 1999.
    QCOMPARE(surface.texts().value(0), FormatDateTime(QStringLiteral("mmmm yyyy"), date));
    for (const QString& title : titles) {
        const bool weekend = title.startsWith(u"Sat") || title.startsWith(u"Sun");
        QCOMPARE(surface.text(title).font.color, weekend ? kNavy : QColor(Qt::black));
        QVERIFY(surface.text(title).font.bold);
    }
    QCOMPARE(w->selectedDate(), date);
}

// A day with no events still gets its heading, the four column titles and their underlines, but no
// row squares.
void TestEventPrint::dayLayoutHasTitlesAndUnderlinesWithoutEvents()
{
    EventsWindow* w = openOn(QDate(1999, 3, 15));
    RecordingPrintSurface surface;
    EventPrinter(surface, *w, true).PrintDay();

    // The heading, 12 pt bold, centred; then the 10 pt titles 50 dots below a line's height.
    const PrintOp heading = surface.text(QStringLiteral("Monday, March 15, 1999"));
    // "Monday, March 15, 1999" has 22 characters; at 60 dots each for the 12 pt heading, it is
    // 1320 dots wide, so x = (2400 - 1320) / 2 = 540.
    QCOMPARE(heading.at, QPoint((2400 - 22 * 60) / 2, 100));
    QVERIFY(heading.font.bold);
    // 100 for the top margin, 72 for the heading, 60 for a line and then 50, giving 282.
    const int titleY = 100 + 72 + 60 + 50;
    QCOMPARE(surface.text(QStringLiteral("Time")).at, QPoint(25, titleY));
    QCOMPARE(surface.text(QStringLiteral("Description")).at, QPoint(kDescriptionEdge, titleY));
    QCOMPARE(surface.text(QStringLiteral("Location")).at, QPoint(kLocationEdge, titleY));
    QCOMPARE(surface.text(QStringLiteral("Date")).at, QPoint(kDateEdge, titleY));

    // One line's height below the titles, at 342. Each underline has a 2-dot pen and stops 25 dots
    // before the next column's edge; for example, the Time underline runs from 25 to 287.
    const int lineY = titleY + 60;
    QList<QPair<QPoint, QPoint>> lines;
    for (const PrintOp& op : surface.of(PrintOp::Line)) {
        lines.append({op.at, op.to});
        QCOMPARE(op.pen, 2);
    }
    const QList<QPair<QPoint, QPoint>> expected{
        {QPoint(25, lineY), QPoint(kDescriptionEdge - 25, lineY)},
        {QPoint(kDescriptionEdge, lineY), QPoint(kLocationEdge - 25, lineY)},
        {QPoint(kLocationEdge, lineY), QPoint(kDateEdge - 25, lineY)},
        {QPoint(kDateEdge, lineY), QPoint(kDateEdge + 240 - 25, lineY)}};
    QCOMPARE(lines, expected);
    // No frames are drawn, because squares belong only to event rows.
    QVERIFY(surface.of(PrintOp::Frame).isEmpty());
}

// A long description wraps within its column, and the rows after it move down by the height it
// took.
void TestEventPrint::rowsWrapWithinTheirColumnsAndAdvance()
{
    // The hyphenated word is far longer than one line of the column, so the check at the loop
    // below also makes sure a single word is split.
    const QString longText = QStringLiteral(
        "Annual check up with the dentist and then a long walk along the river to the old mill "
        "Supercalifragilisticexpialidocious-and-even-longer-than-that");
    const QDate day(1999, 3, 15);
    AddEvent(QDateTime(day, QTime(9, 0)), kFormatThisDayOnly, longText, QStringLiteral("Clinic"),
             {false, false, false, false}, 0);
    EventsFixture::addEvent(day, QTime(11, 0), kFormatThisDayOnly, QStringLiteral("Call"));
    EventsWindow* w = openOn(day);
    RecordingPrintSurface surface;
    EventPrinter(surface, *w, true).PrintDay();

    // All positions in this test are measured from the first row's y.
    const int firstRowY = surface.text(QStringLiteral("9:00 AM")).at.y();
    // The time ends 25 dots before the Description column.
    QCOMPARE(surface.text(QStringLiteral("9:00 AM")).at.x(), 312 - 7 * 50 - 25);
    // Description pieces are texts at the Description edge from the first row down. "Call", the
    // second row's description, shares that x and is left out.
    QList<PrintOp> description;
    for (const PrintOp& op : surface.of(PrintOp::Text))
        if (op.at.x() == kDescriptionEdge && op.at.y() >= firstRowY &&
            op.text != QLatin1String("Call"))
            description.append(op);
    QVERIFY(description.size() > 2);
    QString joined;
    for (int i = 0; i < description.size(); ++i) {
        // The column holds 1032 - 25 = 1007 dots, so each piece can have at most 20 characters of
        // 50 dots.
        QVERIFY2(description[i].text.size() * 50 <= 1032 - 25, qPrintable(description[i].text));
        // The pieces come in order, one 60-dot line apart.
        QCOMPARE(description[i].at.y(), firstRowY + 60 * i);
        joined += description[i].text;
    }
    // Spaces are dropped before comparing, because they can be lost where a line breaks; the check
    // still makes sure no letters are missing or out of order.
    QCOMPARE(joined.remove(u' '), QString(longText).remove(u' '));
    // Short texts stay on one line beside the first line of the description.
    QCOMPARE(surface.text(QStringLiteral("Clinic")).at, QPoint(kLocationEdge, firstRowY));

    // The next row starts 20 dots below the last description line; after it, a short row
    // advances by a line's height and 20.
    const int secondRowY = firstRowY + 60 * int(description.size()) + 20;
    QCOMPARE(surface.text(QStringLiteral("Call")).at.y(), secondRowY);
    const QList<PrintOp> lines = surface.of(PrintOp::Line);
    // The full-width separator after the last row is drawn 10 dots above the y where a next row
    // would start; longRowsBreakPagesAtTheBottomMargin adds those 10 back.
    QCOMPARE(lines.last().at, QPoint(25, secondRowY + 60 + 20 - 10));
    QCOMPARE(lines.last().to, QPoint(2400, secondRowY + 60 + 20 - 10));
}

// Sixty one-line rows, 6:00 to 6:59, are more than one 3200-dot page can hold.
void TestEventPrint::longRowsBreakPagesAtTheBottomMargin()
{
    const QDate day(1999, 3, 15);
    for (int i = 0; i < 60; ++i)
        EventsFixture::addEvent(day, QTime(6, 0).addSecs(60 * i), kFormatThisDayOnly,
                                QStringLiteral("Row %1").arg(i));
    EventsWindow* w = openOn(day);
    RecordingPrintSurface surface;
    EventPrinter(surface, *w, true).PrintDay();

    QVERIFY(!surface.of(PrintOp::NewPage).isEmpty());
    int lastY = -1;
    for (qsizetype i = 0; i < surface.ops.size(); ++i) {
        const PrintOp& op = surface.ops[i];
        // Full-width separators end each row, so lastY tracks the y reached after the most recent
        // row.
        if (op.kind == PrintOp::Line && op.at.x() == 25 && op.to.x() == 2400)
            lastY = op.at.y() + 10; // the y after the row
        if (op.kind != PrintOp::NewPage)
            continue;
        // A new page begins only once the y after the previous row is past 3050, that is, within
        // 150 dots of the 3200-dot page end.
        QVERIFY(3200 < lastY + 150);
        // The next row starts at the top of the new page; nothing is repeated there.
        const PrintOp& next = surface.ops[i + 1];
        // On the new page, the first op is the next row's square at the 100-dot top margin; the
        // column titles are not repeated, so "Time" appears only once.
        QCOMPARE(next.kind, PrintOp::Frame);
        QCOMPARE(next.at.y(), 100);
    }
    QCOMPARE(surface.texts().count(QStringLiteral("Time")), 1);
}

void TestEventPrint::failedPrintIsDroppedAndTheDateRestored_data()
{
    QTest::addColumn<QString>("failAt"); // the text whose printing fails; "" fails at the end
    QTest::newRow("in the middle of the week") << "Thursday, March 18";
    QTest::newRow("when the job is handed over") << "";
}

// The stored index 1 makes the print button run the week layout, and Thursday's event puts
// "Thursday, March 18" on the page.
void TestEventPrint::failedPrintIsDroppedAndTheDateRestored()
{
    QFETCH(QString, failAt);
    EventsFixture::addEvent(QDate(1999, 3, 18), QTime(9, 0), kFormatThisDayOnly,
                            QStringLiteral("Dentist"));
    WriteSetting(kRootPath, kPrintKey, QStringLiteral("Option Index"), QStringLiteral("1"));
    EventsWindow* w = openOn(kWednesday);
    QList<PrintOp::Kind> kinds;
    // The surface throws PrintError when the chosen text is drawn, or, when failAt is empty, when
    // the document's End is reported.
    SetPrintTargetOpener([&](QWidget*, const QString&, QString*) {
        auto recording = std::make_unique<RecordingPrintSurface>();
        RecordingPrintSurface* surface = recording.get();
        // On every op, kinds is replaced with the kinds the surface holds at that moment, so after
        // the failure it shows how far the document got.
        recording->onOp = [&kinds, surface, failAt](const PrintOp& op) {
            const bool fail = failAt.isEmpty() ? op.kind == PrintOp::End : op.text == failAt;
            kinds = {};
            for (const PrintOp& done : surface->ops)
                kinds.append(done.kind);
            if (fail)
                throw PrintError(QStringLiteral("The printer refused the job."));
        };
        return std::unique_ptr<PrintSurface>(std::move(recording));
    });
    EventPrintDialog dialog(*w);
    dialog.printButton->click();

    // Even after the exception, the window is back on its date, the user is told "Could not print.
    // " followed by the error's message, and the dialog is still accepted.
    QCOMPARE(w->selectedDate(), kWednesday);
    QCOMPARE(m_fixture->prompter.asked,
             QStringList{QStringLiteral("Could not print. The printer refused the job.")});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // No End among the recorded kinds means the failed document was never finished.
    QVERIFY(!kinds.contains(PrintOp::End));
}

// Writes the month to a real PDF file, then reads its text back if pdftotext is available.
void TestEventPrint::pdfFileHoldsTheMonth()
{
    EventsFixture::addEvent(QDate(1999, 3, 18), QTime(9, 0), kFormatThisDayOnly,
                            QStringLiteral("Dentist appointment"));
    EventsWindow* w = openOn(kWednesday);
    const QString pdf = m_fixture->home.filePath(QStringLiteral("month.pdf"));
    {
        std::unique_ptr<PrintSurface> surface = CreatePdfSurface(pdf);
        EventPrinter(*surface, *w, true).PrintMonth();
    }
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with the bytes "%PDF-".
    QVERIFY(file.read(5).startsWith("%PDF-"));

    // A folder that does not exist: nothing is written and the reason is given.
    QVERIFY_THROWS_EXCEPTION(
        PrintError, CreatePdfSurface(m_fixture->home.filePath(QStringLiteral("no/such/x.pdf"))));

    // pdftotext writes the text to standard output when its output file is "-"; "-layout" keeps
    // the words of one line together.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; the PDF's text is not read back.");
    QProcess reader;
    reader.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits for pdftotext to finish, for at most 30 seconds.
    QVERIFY(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    QVERIFY2(text.contains(u"March 1999"), qPrintable(text));
    QVERIFY2(text.contains(u"Thursday, March 18"), qPrintable(text));
    QVERIFY2(text.contains(u"Dentist appointment"), qPrintable(text));
}

void TestEventPrint::noPrinterOffersAPdfFile_data()
{
    // The prompter hands out these answers in order: the first answers the PDF offer, the second
    // the question about replacing an existing file.
    QTest::addColumn<QList<int>>("answers");   // to the offer, then to the replace question
    QTest::addColumn<QString>("fileName");     // what the save dialog gives, "" a cancel
    QTest::addColumn<bool>("existing");        // the file is there already
    QTest::addColumn<QString>("expectedPath"); // "" when nothing is printed

    // Declining the offer, cancelling the save dialog (an empty name) and declining the
    // replacement all leave no surface; a name without an extension gets ".pdf" added.
    QTest::newRow("offer declined") << QList<int>{IDNO} << "list.pdf" << false << "";
    QTest::newRow("dialog cancelled") << QList<int>{IDYES} << "" << false << "";
    QTest::newRow("extension added") << QList<int>{IDYES} << "list" << false << "list.pdf";
    QTest::newRow("replace declined") << QList<int>{IDYES, IDNO} << "list.pdf" << true << "";
    QTest::newRow("replaced") << QList<int>{IDYES, IDYES} << "list.pdf" << true << "list.pdf";
}

void TestEventPrint::noPrinterOffersAPdfFile()
{
    QFETCH(QList<int>, answers);
    QFETCH(QString, fileName);
    QFETCH(bool, existing);
    QFETCH(QString, expectedPath);
    const QString old = m_fixture->home.filePath(QStringLiteral("list.pdf"));
    if (existing)
        test::writeFile(old, "old");
    m_fixture->prompter.answers = answers;
    // An empty row name becomes a null save name, which the prompter treats as a cancelled save
    // dialog.
    m_fixture->prompter.saveName =
        fileName.isEmpty() ? QString() : m_fixture->home.filePath(fileName);

    QString pdfPath;
    // noPrinter throws, so OpenPrintTarget turns the missing printer into the offer to save a PDF
    // instead, and writes the chosen path to pdfPath.
    std::unique_ptr<PrintSurface> surface = OpenPrintTarget(nullptr, "list", &pdfPath, noPrinter);
    QCOMPARE(m_fixture->prompter.asked.value(0),
             QStringLiteral("No printer is installed. Do you want to save the document as a PDF "
                            "file instead?"));
    // The replace question defaults to its second button. When the file does not exist there is no
    // second question, and value(1, 0) gives 0.
    QCOMPARE(m_fixture->prompter.flags.value(1, 0) & MB_DEFBUTTON2,
             existing ? unsigned(MB_DEFBUTTON2) : 0u);
    if (expectedPath.isEmpty()) {
        QVERIFY(!surface);
        // Declining the replacement leaves the old file's content as it was.
        if (existing) {
            QFile kept(old);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("old"));
        }
        return;
    }
    QVERIFY(surface);
    QCOMPARE(pdfPath, m_fixture->home.filePath(expectedPath));
    // A minimal document, enough to check that the surface writes a real PDF at the returned path.
    surface->beginDoc(QStringLiteral("t"));
    surface->textOut(0, 0, QStringLiteral("x"));
    surface->endDoc();
    QFile file(pdfPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5).startsWith("%PDF-"));
}

void TestEventPrint::failedPdfWriteKeepsTheOldFile()
{
    const QString pdf = m_fixture->home.filePath(QStringLiteral("month.pdf"));
    test::writeFile(pdf, "old");
    EventsWindow* w = openOn(kWednesday);
    SetPrintTargetOpener([&](QWidget*, const QString&, QString*) { return CreatePdfSurface(pdf); });
    // From here on, file writes fail with this reason; the next call with an empty string turns
    // that off again. It is placed before the checks, so a failed check cannot leave writes
    // failing for later tests.
    FailFileWritesForTesting(QStringLiteral("No space left on device"));
    const bool printed =
        RunPrintJob(w, QStringLiteral("Events March 1999"),
                    [&](PrintSurface& surface) { EventPrinter(surface, *w, true).PrintMonth(); });
    FailFileWritesForTesting(QString());

    QVERIFY(!printed);
    // The message is "Could not print. " followed by the write error, which quotes the path with
    // native separators.
    QCOMPARE(m_fixture->prompter.asked.value(0),
             QStringLiteral("Could not print. Could not write \"%1\": No space left on device")
                 .arg(QDir::toNativeSeparators(pdf)));
    QFile kept(pdf);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The failed write leaves the previous file's content in place.
    QCOMPARE(kept.readAll(), QByteArray("old"));
}

void TestEventPrint::pdfFileIsProposedInTheLastFolderOrDocuments_data()
{
    QTest::addColumn<bool>("documents");   // the user has a Documents folder
    QTest::addColumn<QString>("lastUsed"); // where the last PDF file went: "" none yet
    QTest::addColumn<bool>("lastGone");    // that folder was removed since
    QTest::addColumn<QString>("expected"); // the folder proposed, below the user's home

    QTest::newRow("first time") << true << "" << false << "Documents";
    QTest::newRow("no Documents folder") << false << "" << false << "";
    QTest::newRow("the last folder") << true << "Printouts" << false << "Printouts";
    QTest::newRow("the last folder is gone") << true << "Printouts" << true << "Documents";
}

void TestEventPrint::pdfFileIsProposedInTheLastFolderOrDocuments()
{
    QFETCH(bool, documents);
    QFETCH(QString, lastUsed);
    QFETCH(bool, lastGone);
    QFETCH(QString, expected);
    // A home of the test's own, without the user's folder settings.
    const QDir user(m_fixture->home.filePath(QStringLiteral("user")));
    QVERIFY(user.mkpath(QStringLiteral(".config")));
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // The guard puts both variables back however the test ends, including an early return from a
    // failed QVERIFY.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
    });
    qputenv("HOME", QFile::encodeName(user.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(user.filePath(QStringLiteral(".config"))));
    if (documents)
        QVERIFY(user.mkpath(QStringLiteral("Documents")));
    QString pdfPath;
    // A first save into lastUsed makes it the remembered folder; in the "gone" row, that folder is
    // then deleted.
    if (!lastUsed.isEmpty()) {
        QVERIFY(user.mkpath(lastUsed));
        m_fixture->prompter.answers = {IDYES};
        m_fixture->prompter.saveName = user.filePath(lastUsed + QStringLiteral("/Home.pdf"));
        QVERIFY(OpenPrintTarget(nullptr, QStringLiteral("Home"), &pdfPath, noPrinter));
        if (lastGone)
            QVERIFY(QDir(user.filePath(lastUsed)).removeRecursively());
    }

    // The save name is cleared, so the dialog is cancelled and no surface comes back; only the
    // folder the dialog was opened in is checked.
    m_fixture->prompter.answers = {IDYES};
    m_fixture->prompter.saveName.clear();
    QVERIFY(!OpenPrintTarget(nullptr, QStringLiteral("Events March 1999"), &pdfPath, noPrinter));
    QCOMPARE(m_fixture->prompter.dialogDirectories.last(),
             QDir(user.filePath(expected)).filePath(QStringLiteral("Events March 1999.pdf")));
}

void TestEventPrint::savedPdfIsOfferedForOpening_data()
{
    QTest::addColumn<int>("answer");      // to "Do you want to open it?"
    QTest::addColumn<QString>("failure"); // why the desktop could not open it, "" it could
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("told"); // what the user is told after, "%1" the file

    QTest::newRow("declined") << int(IDNO) << "" << false << "";
    QTest::newRow("opened") << int(IDYES) << "" << true << "";
    QTest::newRow("no PDF viewer")
        << int(IDYES) << "no program for this kind of file is installed" << true
        << "The document is saved as \"%1\", but it could not be opened: no program for this "
           "kind of file is installed.";
}

// After a PDF is saved, the user is asked whether to open it; if the desktop fails to open it, a
// second message gives the path and the reason.
void TestEventPrint::savedPdfIsOfferedForOpening()
{
    QFETCH(int, answer);
    QFETCH(QString, failure);
    QFETCH(bool, opened);
    QFETCH(QString, told);
    const QString pdf = m_fixture->home.filePath(QStringLiteral("Events March 1999.pdf"));
    SetPrintTargetOpener([&](QWidget*, const QString&, QString* pdfPath) {
        *pdfPath = pdf;
        return CreatePdfSurface(pdf);
    });
    m_fixture->prompter.answers = {answer};
    m_fixture->opener.failure = failure;
    EventsWindow* w = openOn(kWednesday);
    // The job counts as done even when the saved file could not be opened.
    QVERIFY(RunPrintJob(w, QStringLiteral("Events March 1999"), [&](PrintSurface& surface) {
        EventPrinter(surface, *w, true).PrintMonth();
    }));

    QStringList expected{
        QStringLiteral("The document was saved as \"%1\". Do you want to open it?").arg(pdf)};
    if (!told.isEmpty())
        expected << told.arg(pdf);
    QCOMPARE(m_fixture->prompter.asked, expected);
    // The opener records an attempt whenever the user answers yes, including when that attempt
    // fails.
    QCOMPARE(m_fixture->opener.opened, opened ? QStringList{pdf} : QStringList());
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestEventPrint)
#include "tst_event_print.moc"
