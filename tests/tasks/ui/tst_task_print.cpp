// The task list's printed layout on a recording surface with fixed metrics (10 pt: 50 dots a
// character, 60 a line; 12 pt: 60 and 72; the page 2400 x 3200 dots): Date column at 1680,
// Priority at 2040, 360 wide; task text wrapped within 1680 - 175 dots.

#include "date_format.h"
#include "print_job.h"
#include "recording_print_surface.h"
#include "task_fixture.h"
#include "task_print.h"

#include <QtTest>

using namespace punctora;
using test::PrintOp;
using test::RecordingPrintSurface;

namespace {

// Fixed "today" for the heading. With the en-US formats set in initTestCase it prints as "March 3,
// 1999".
const QDate kToday(1999, 3, 3);
constexpr int kDateX = 1680;
constexpr int kPriorityX = 2040;
// The first row's y, worked through: the titles sit at 200 + 60 = 260, their underline at 260 + 60
// = 320, and the first row 50 below that, at 370.
constexpr int kFirstRowY = 200 + 60 + 60 + 50;

} // namespace

class TestTaskPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { FormatSettings::setCurrent(FormatSettings::unitedStates()); }

    void emptyListPrintsHeadingTitlesAndUnderlines()
    {
        RecordingPrintSurface surface;
        PrintTaskList(surface, QStringLiteral("Home"), kToday, {});

        const PrintOp heading = surface.text(QStringLiteral("Home - March 3, 1999"));
        // The heading is centred by character count: "Home - March 3, 1999" has 20 characters at
        // 60 dots each in 12 pt, so x = (2400 - 1200) / 2 = 600.
        QCOMPARE(heading.at, QPoint((2400 - 20 * 60) / 2, 100));
        QVERIFY(heading.font.bold);
        QCOMPARE(heading.font.pointSize, 12);
        QCOMPARE(surface.text(QStringLiteral("Task")).at, QPoint(50, 260));
        QCOMPARE(surface.text(QStringLiteral("Date")).at, QPoint(kDateX, 260));
        QCOMPARE(surface.text(QStringLiteral("Priority")).at, QPoint(kPriorityX, 260));
        QList<QPair<QPoint, QPoint>> lines;
        for (const PrintOp& op : surface.of(PrintOp::Line)) {
            QCOMPARE(op.pen, 2);
            lines.append({op.at, op.to});
        }
        // Each column title's underline stops 25 dots short of the next column. The Priority
        // column is 360 wide, so its line ends at 2040 + 335 = 2375.
        const QList<QPair<QPoint, QPoint>> expected{
            {QPoint(50, 320), QPoint(kDateX - 25, 320)},
            {QPoint(kDateX, 320), QPoint(kPriorityX - 25, 320)},
            {QPoint(kPriorityX, 320), QPoint(kPriorityX + 360 - 25, 320)}};
        QCOMPARE(lines, expected);
        QVERIFY(surface.of(PrintOp::Frame).isEmpty());
        QCOMPARE(surface.ops.last().kind, PrintOp::End);
    }

    void longTaskWrapsAndPushesTheNextRowDown()
    {
        const QString longTask = QStringLiteral(
            "Take the winter tyres to the garage and ask them to check the brakes and the lights "
            "before the long drive north");
        RecordingPrintSurface surface;
        PrintTaskList(surface, QStringLiteral("Car"), kToday,
                      {{longTask, QStringLiteral("3/5/99"), QStringLiteral("High")},
                       {QString(), QStringLiteral("3/6/99"), QStringLiteral("Low")},
                       {QStringLiteral("Wash"), QString(), QString()}});

        // Task text starts at x 150, to the right of the 50-dot check box drawn from x 50 to 100.
        QList<PrintOp> taskLines;
        for (const PrintOp& op : surface.of(PrintOp::Text))
            if (op.at.x() == 150)
                taskLines.append(op);
        QVERIFY(taskLines.size() > 2);
        QString joined;
        // The last entry is the third row's "Wash", so the loop stops before it. The lines before
        // it must each fit within 1505 dots, that is at most 30 characters at 50 dots, and lie 60
        // dots apart. Joining them with spaces must give back the whole text, so wrapping breaks
        // only at spaces.
        for (qsizetype i = 0; i + 1 < taskLines.size(); ++i) {
            QVERIFY(taskLines[i].text.size() * 50 <= kDateX - 175);
            QCOMPARE(taskLines[i].at.y(), kFirstRowY + 60 * int(i));
            joined += taskLines[i].text + u' ';
        }
        QCOMPARE(joined.trimmed(), longTask);
        // Date and priority beside the first line; the check box three navy frames.
        QCOMPARE(surface.text(QStringLiteral("3/5/99")).at, QPoint(kDateX, kFirstRowY));
        QCOMPARE(surface.text(QStringLiteral("High")).at, QPoint(kPriorityX, kFirstRowY));
        const QList<PrintOp> frames = surface.of(PrintOp::Frame);
        // Nine frames are three frames for each of the three rows, the empty-text row included.
        // The first is the outer 50 x 50 box, and the third is inset by 2 dots and filled navy.
        QCOMPARE(frames.size(), 9);
        QCOMPARE(frames[0].at, QPoint(50, kFirstRowY));
        QCOMPARE(frames[0].to, QPoint(100, kFirstRowY + 50));
        QCOMPARE(frames[2].at, QPoint(52, kFirstRowY + 2));
        QCOMPARE(frames[2].brush, QColor(0, 0, 128));

        // The empty task prints nothing of its own and advances by a line and 20.
        const int secondY = kFirstRowY + 60 * int(taskLines.size() - 1) + 20;
        QCOMPARE(surface.text(QStringLiteral("3/6/99")).at.y(), secondY);
        QCOMPARE(taskLines.last().text, QStringLiteral("Wash"));
        QCOMPARE(taskLines.last().at.y(), secondY + 60 + 20);
    }

    void rowsNearTheBottomGoToANewPage()
    {
        QList<TaskPrintRow> rows;
        // Fifty one-line rows are more than fit on one page.
        for (int i = 0; i < 50; ++i)
            rows.append({QStringLiteral("Task %1").arg(i), QString(), QString()});
        RecordingPrintSurface surface;
        PrintTaskList(surface, QStringLiteral("Long"), kToday, rows);

        QVERIFY(!surface.of(PrintOp::NewPage).isEmpty());
        int lastRowY = 0;
        for (qsizetype i = 0; i < surface.ops.size(); ++i) {
            const PrintOp& op = surface.ops[i];
            if (op.kind == PrintOp::Text && op.at.x() == 150)
                lastRowY = op.at.y();
            if (op.kind != PrintOp::NewPage)
                continue;
            // A break happens once the last row printed, plus 80 for its line and gap, plus 150
            // more, would pass the page height of 3200. The next page starts straight away with a
            // check box frame at y 100.
            QVERIFY(3200 < lastRowY + 80 + 150);
            QCOMPARE(surface.ops[i + 1].kind, PrintOp::Frame);
            QCOMPARE(surface.ops[i + 1].at.y(), 100);
        }
        // The column titles are printed once, on the first page only. "Task %1" rows are not
        // counted, because count() matches whole strings.
        QCOMPARE(surface.texts().count(QStringLiteral("Task")), 1);
    }

    void printListPrintsTheOpenListAsShown()
    {
        TaskFixture f;
        f.list(QStringLiteral("Home.lst"),
               "Wash the car|6/3/24|Low|0|\r\nPay the rent|6/1/24|High|1|\r\n");
        f.open();
        f.click(QStringLiteral("Home"));
        f.window->tasks()->sortRows(TaskListModel::TaskColumn, false);
        QStringList printed;
        QString pdfName;
        // This swaps the print target for a recording surface, so that each printed text is
        // collected in order. The {} call afterwards removes the swap again.
        SetPrintTargetOpener([&](QWidget*, const QString& name, QString*) {
            pdfName = name;
            auto surface = std::make_unique<RecordingPrintSurface>();
            surface->onOp = [&printed](const PrintOp& op) {
                if (op.kind == PrintOp::Text)
                    printed.append(op.text);
            };
            return std::unique_ptr<PrintSurface>(std::move(surface));
        });
        f.window->printOpenList();
        SetPrintTargetOpener({});

        // The order printed follows the view's ascending sort, not the file's order. Ticks are not
        // printed as text, and the heading uses the fixture's today, June 1, 2024.
        QCOMPARE(printed,
                 (QStringList{"Home - June 1, 2024", "Task", "Date", "Priority", "Pay the rent",
                              "6/1/24", "High", "Wash the car", "6/3/24", "Low"}));
        // A PDF file made instead is proposed under the list's name.
        QCOMPARE(pdfName, QStringLiteral("Home"));
    }
};

QTEST_MAIN(TestTaskPrint)
#include "tst_task_print.moc"
