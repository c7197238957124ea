// Matching a list file's lines to the UIDs they had: reorders, one-field edits, edits in
// place, duplicates, and never one UID for two lines.
#include "task_uids.h"

#include <QTest>

using namespace punctora;

namespace {

// Turns each line into a row with ParseTaskLine, so the test data can be written as file lines.
QList<TaskRow> Rows(const QStringList& lines)
{
    QList<TaskRow> rows;
    for (const QString& line : lines)
        rows << ParseTaskLine(line);
    return rows;
}

} // namespace

class TestTaskUids : public QObject
{
    Q_OBJECT

private slots:
    void matchesLinesToTheirUids_data();
    void matchesLinesToTheirUids();
};

void TestTaskUids::matchesLinesToTheirUids_data()
{
    // uids: one word per line before; expected: one per line now, "-" for a new task.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("uids");
    QTest::addColumn<QStringList>("now");
    QTest::addColumn<QString>("expected");

    // Three lines that differ in every field, so each edit below stays closest to its own old
    // line.
    const QStringList three{"Milk|1/2/25|High|0|", "Bread||Low|0|", "Eggs|||1|"};
    QTest::newRow("unchanged") << three << "a b c" << three << "a b c";
    QTest::newRow("reversed") << three << "a b c" << QStringList{three[2], three[1], three[0]}
                              << "c b a";
    // Only Bread's tick changed, a single field off, so the line keeps b.
    QTest::newRow("ticked") << three << "a b c" << QStringList{three[0], "Bread||Low|1|", three[2]}
                            << "a b c";
    QTest::newRow("date changed and moved to the end")
        << three << "a b c" << QStringList{three[1], three[2], "Milk|1/3/25|High|0|"} << "b c a";
    QTest::newRow("inserted") << three << "a b c"
                              << QStringList{three[0], "Tea|||0|", three[1], three[2]} << "a - b c";
    QTest::newRow("deleted") << three << "a b c" << QStringList{three[0], three[2]} << "a c";
    QTest::newRow("edited in place, two fields")
        << three << "a b c" << QStringList{three[0], "Rye bread||Top|0|", three[2]} << "a b c";
    // Two fields changed but the line stayed in place, so it keeps its UID even as the first line.
    QTest::newRow("first line edited in place, two fields")
        << three << "a b c" << QStringList{"Oat milk||Low|0|", three[1], three[2]} << "a b c";
    // Cheese differs in every field and sits in a new place, so it gets no UID, while b and c
    // follow their lines.
    QTest::newRow("replaced and moved is a new task")
        << three << "a b c" << QStringList{three[1], three[2], "Cheese|||0|"} << "b c -";
    // Three equal lines shrink to two: a and b stay in order, and c goes with the removed line.
    QTest::newRow("duplicates keep theirs, the removed one goes")
        << QStringList{"Call|||0|", "Call|||0|", "Call|||0|"} << "a b c"
        << QStringList{"Call|||0|", "Call|||0|"} << "a b";
    QTest::newRow("a copy is a new task")
        << three << "a b c" << QStringList{three[0], three[1], three[2], three[0]} << "a b c -";
    // UID a was held by two lines before; only the first match gets it and Write gets none, so no
    // UID is given twice.
    QTest::newRow("one UID twice before: given once")
        << QStringList{"Call|||0|", "Write|||0|"} << "a a" << QStringList{"Call|||0|", "Write|||0|"}
        << "a -";
    // The longer text still resembles Book the hotel more than Pack, so it takes b.
    QTest::newRow("a rewritten text goes to the line it resembles")
        << QStringList{"Pack|||0|", "Book the hotel|||0|"} << "a b"
        << QStringList{"Book the hotel in town|||0|"} << "b";
    // "Pay||High|1|" is one field (the tick) from b's line but two from a's, and "Pay|||1|" is one
    // field from a's, so they come out b a.
    QTest::newRow("two lines each one field off take their own")
        << QStringList{"Pay|||0|", "Pay||High|0|"} << "a b"
        << QStringList{"Pay||High|1|", "Pay|||1|"} << "b a";
    QTest::newRow("a line without bars")
        << QStringList{"Plain task"} << "a" << QStringList{"Plain task|||1|"} << "a";
    QTest::newRow("empty before") << QStringList() << "" << three << "- - -";
    // The rest changing from "x|y" to "z" counts as one field off, so the line keeps a.
    QTest::newRow("rest kept counts as a field")
        << QStringList{"Pay|||0|x|y"} << "a" << QStringList{"Pay|||0|z"} << "a";
}

void TestTaskUids::matchesLinesToTheirUids()
{
    QFETCH(QStringList, before);
    QFETCH(QString, uids);
    QFETCH(QStringList, now);
    QFETCH(QString, expected);
    // Splitting on blanks with empty parts skipped makes "" give no UIDs, which matches an empty
    // before list.
    const QStringList given = uids.split(u' ', Qt::SkipEmptyParts);
    QStringList matched = MatchTaskUids(Rows(before), given, Rows(now));
    // MatchTaskUids returns an empty string for a new task; each one becomes "-" so the expected
    // text has one word per current line.
    for (QString& uid : matched) {
        if (uid.isEmpty())
            uid = QStringLiteral("-");
    }
    QCOMPARE(matched.join(u' '), expected);
}

QTEST_GUILESS_MAIN(TestTaskUids)
#include "tst_task_uids.moc"
