// The Time Zones window: its rows, the remembered row, its placement and the time server.
#include "time_zones_window.h"
#include "zone_list.h"

#include "test_home.h"
#include "time_client.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace punctora;
using namespace punctora::test;

namespace {

// Thirty zones "Zone 00" ... "Zone 29" at whole-hour offsets, enumerated backwards.
class ThirtyZones : public MachineStore
{
public:
    // The zone number comes from the last two characters of the key path. The hour is that number
    // mod 12, padded to two digits: "Zone 15" gives "(GMT+03:00) Place 15". Any value name other
    // than Display reads empty.
    QString readValue(const QString& keyPath, const QString& name) const override
    {
        const int n = keyPath.right(2).toInt();
        return name == QLatin1String("Display") ? QStringLiteral("(GMT+%1:00) Place %2")
                                                      .arg(n % 12, 2, 10, QLatin1Char('0'))
                                                      .arg(n)
                                                : QString();
    }
    // Lists Zone 29 down to Zone 00, so the ascending rows the window shows must come from its own
    // sorting.
    QStringList subkeyNames(const QString& keyPath) const override
    {
        QStringList names;
        if (keyPath == kTimeZonesKey)
            for (int n = 29; n >= 0; --n)
                names.append(QStringLiteral("Zone %1").arg(n, 2, 10, QLatin1Char('0')));
        return names;
    }
};

// Zone names as long as the machine's own.
class LongZoneNames : public MachineStore
{
public:
    // Every zone shares one display text, so only the names differ in width.
    QString readValue(const QString&, const QString& name) const override
    {
        return name == QLatin1String("Display") ? QStringLiteral("(GMT-03:00) Somewhere")
                                                : QString();
    }
    QStringList subkeyNames(const QString& keyPath) const override
    {
        if (keyPath != kTimeZonesKey)
            return {};
        // The names are 18, 19 and 32 characters long. The check below needs the two shorter ones
        // to fit whole, and leaves the longest to elision.
        return {QStringLiteral("America/Montevideo"), QStringLiteral("America/Los_Angeles"),
                QStringLiteral("America/Argentina/ComodRivadavia")};
    }
};

} // namespace

class TestZones : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test starts with a fresh home, a fixed clock of 15 January 2026, 12:00 UTC, and the
    // thirty fake zones as the machine's store.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_home->now = QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC).toLocalTime();
        MachineStore::setCurrent(&m_zones);
    }
    void cleanup()
    {
        // The store is detached before the home goes, so nothing can still reach m_zones through
        // it.
        MachineStore::setCurrent(nullptr);
        m_home.reset();
    }
    void listsTheZonesInOrder();
    void remembersTheSelectedRow();
    void closingWithNothingSelected();
    void storedRowBeyondTheEndSelectsNothing();
    void zoneNamesAreNotCut();
    void timeServer_data();
    void timeServer();

private:
    // Opens a window as the Alarm Manager does and lets its timer select the row.
    QPointer<TimeZonesWindow> open()
    {
        QPointer<TimeZonesWindow> window = new TimeZonesWindow;
        window->show();
        const bool armed = window->selectionTimer->isActive();
        window->selectLastZone(); // what the timer does when it fires
        [&] {
            QVERIFY(armed);
            QVERIFY(!window->selectionTimer->isActive());
        }();
        return window;
    }
    int selectedRow(TimeZonesWindow* window)
    {
        const auto ranges = window->zoneTable->selectedRanges();
        // −1 stands for no selection. Otherwise the top row of the first selected range.
        return ranges.isEmpty() ? -1 : ranges.constFirst().topRow();
    }

    std::unique_ptr<TestHome> m_home;
    ThirtyZones m_zones;
};

void TestZones::listsTheZonesInOrder()
{
    const QPointer<TimeZonesWindow> window = open();
    QTableWidget* list = window->zoneTable;
    QCOMPARE(window->windowTitle(), QStringLiteral("Time Zones"));
    QCOMPARE(list->rowCount(), 30);
    QCOMPARE(list->horizontalHeaderItem(1)->text(), QStringLiteral("Current Time"));
    QCOMPARE(list->item(0, 0)->text(), QStringLiteral("Zone 00"));
    QCOMPARE(list->item(29, 0)->text(), QStringLiteral("Zone 29"));
    // Zone 03 is +03:00, so 12:00 UTC shows as 3:00 PM.
    QCOMPARE(list->item(3, 1)->text(), QStringLiteral("3:00 PM"));
    QCOMPARE(list->item(3, 2)->text(), QStringLiteral("(GMT+03:00) Place 3"));
    QCOMPARE(selectedRow(window), 0); // nothing stored: the first row
    // The times stay as they were when it opened.
    m_home->now = m_home->now.addSecs(3600);
    QCoreApplication::processEvents();
    QCOMPARE(list->item(3, 1)->text(), QStringLiteral("3:00 PM"));
    window->close();
}

void TestZones::remembersTheSelectedRow()
{
    QPointer<TimeZonesWindow> window = open();
    window->zoneTable->selectRow(9);
    window->resize(400, 300);
    QTest::mouseClick(window->closeButton, Qt::LeftButton);
    // The QPointer becomes null only once the window object is deleted. QTRY_VERIFY keeps
    // processing events until that happens or it times out.
    QTRY_VERIFY(window.isNull()); // released when closed
    QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Preferences"), kLastZoneValue),
             QStringLiteral("9"));
    QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Zones Window"), QStringLiteral("Width")),
             QStringLiteral("400"));

    // A small window, so row 25 is well below what shows until it is revealed.
    WriteSetting(kRootPath, QStringLiteral("Preferences"), kLastZoneValue, QStringLiteral("25"));
    window = open();
    QCOMPARE(window->width(), 400);
    QCOMPARE(selectedRow(window), 25);
    QTableWidget* list = window->zoneTable;
    const QRect shown = list->visualItemRect(list->item(25, 0));
    // Row 25 must lie wholly inside the viewport, so restoring the row also scrolls it into view.
    QVERIFY(list->viewport()->rect().contains(shown));
    window->close();
}

void TestZones::closingWithNothingSelected()
{
    WriteSetting(kRootPath, QStringLiteral("Preferences"), kLastZoneValue, QStringLiteral("4"));
    QPointer<TimeZonesWindow> window = open();
    window->zoneTable->clearSelection();
    QVERIFY(window->close());
    // Closing with no selection clears the stored row instead of keeping the old "4".
    QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Preferences"), kLastZoneValue), QString());
}

void TestZones::storedRowBeyondTheEndSelectsNothing()
{
    // Rows run 0 to 29, so a stored 30 is one past the end.
    WriteSetting(kRootPath, QStringLiteral("Preferences"), kLastZoneValue, QStringLiteral("30"));
    QPointer<TimeZonesWindow> window = open();
    QCOMPARE(selectedRow(window), -1);
    window->close();
}

void TestZones::zoneNamesAreNotCut()
{
    LongZoneNames zones;
    // This replaces the store that init() set. cleanup() still resets it to null afterwards.
    MachineStore::setCurrent(&zones);
    const QPointer<TimeZonesWindow> window = open();
    QTableWidget* list = window->zoneTable;
    QCOMPARE(list->rowCount(), 3);
    // Most names fit whole; every name is whole in its tool tip.
    for (int row = 0; row < list->rowCount(); ++row) {
        const QString name = list->item(row, 0)->text();
        QCOMPARE(list->item(row, 0)->toolTip(), name);
        if (name.size() <= 19)
            QVERIFY2(list->fontMetrics().horizontalAdvance(name) + 8 <= list->columnWidth(0),
                     qPrintable(name));
    }
    QCOMPARE(list->textElideMode(), Qt::ElideMiddle);
    window->close();
}

// Typed text is trimmed. An empty field stores an empty value, which leaves the placeholder
// default in force. A port out of range keeps the old value and raises exactly one prompt naming
// what was typed.
void TestZones::timeServer_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterwards");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a host") << ""
                            << " time.example.org "
                            << "time.example.org" << false;
    QTest::newRow("host and port") << "old.example.org"
                                   << "127.0.0.1:3737"
                                   << "127.0.0.1:3737" << false;
    QTest::newRow("emptied: the default") << "old.example.org"
                                          << ""
                                          << "" << false;
    QTest::newRow("no such port") << "old.example.org"
                                  << "host:99999"
                                  << "old.example.org" << true;
}

void TestZones::timeServer()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, afterwards);
    QFETCH(bool, refused);
    WriteSetting(kRootPath, QStringLiteral("Preferences"), kTimeServerValue, stored);
    QPointer<TimeZonesWindow> window = open();
    QCOMPARE(window->timeServerEdit->text(), stored);
    QCOMPARE(window->timeServerEdit->placeholderText(), kDefaultTimeServer);
    window->timeServerEdit->setText(typed);
    window->close(); // stores what was typed, as leaving the field does
    QCOMPARE(ReadSetting(kRootPath, QStringLiteral("Preferences"), kTimeServerValue), afterwards);
    // The prompter records each question asked, so the count shows whether the bad address was
    // refused out loud.
    QCOMPARE(m_home->prompter.asked.size(), refused ? 1 : 0);
    if (refused)
        QVERIFY2(m_home->prompter.asked.constFirst().contains(typed),
                 qPrintable(m_home->prompter.asked.constFirst()));
}

// The window is a widget, so this needs a full QApplication rather than the GUI-less main.
QTEST_MAIN(TestZones)
#include "tst_time_zones_window.moc"
