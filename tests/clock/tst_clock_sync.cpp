// "Update": the question, the busy colour, the request, the messages, and what is handed to
// the clock setter (a recorder: no test touches the machine's clock).
#include "clock_sync.h"
#include "system_clock.h"
#include "time_client.h"
#include "time_server_fixture.h"

#include "test_home.h"

#include <QLabel>

using namespace punctora;
using namespace punctora::test;

namespace {

// Stands in for the real clock setter: it records each requested time and reports state the test
// chooses.
class RecordingClockSetter : public ClockSetter
{
public:
    QList<QDateTime> set;
    QString refusal;
    TimeServiceState state;

    QString setUtc(const QDateTime& utc) override
    {
        set.append(utc);
        // A non-empty refusal makes the setter report failure.
        return refusal;
    }
    TimeServiceState timeService() override { return state; }
};

QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    // Builds a UTC time, so expected values do not depend on the machine's time zone.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

} // namespace

class TestClockSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void noSendsNothing();
    void setsTheWholeDateAndTime();
    void failureIsReportedOnce_data();
    void failureIsReportedOnce();
    void refusalToSetIsReported();
    void timeServiceInStepAsksWithTheOffset();

private:
    std::unique_ptr<TestHome> m_home;
    RecordingClockSetter m_setter;
    std::unique_ptr<FakeTimeServer> m_server;
    std::unique_ptr<QLabel> m_panel;
    int m_shown = 0;
    bool m_redDuringRequest = false;

    // An empty address means the fake server's own address. The callback counts how many times the
    // clock panel is refreshed.
    void run(const QString& address = {})
    {
        SynchroniseClock(
            m_panel.get(), [this] { ++m_shown; }, address.isEmpty() ? m_server->address() : address,
            300);
    }
};

void TestClockSync::init()
{
    m_home = std::make_unique<TestHome>(ScriptedPrompter::WhenDry::Agree);
    // The setter is reset in place rather than replaced, so the pointer given to setCurrent stays
    // valid across tests.
    m_setter = RecordingClockSetter();
    ClockSetter::setCurrent(&m_setter);
    m_server = std::make_unique<FakeTimeServer>();
    m_panel = std::make_unique<QLabel>(QStringLiteral("2:25 PM"));
    m_shown = 0;
    m_redDuringRequest = false;
    // Records the panel's colour at the moment the server sees the connection, which is while the
    // request is in flight.
    m_server->onConnection = [this] {
        m_redDuringRequest = m_panel->autoFillBackground() &&
                             m_panel->palette().color(QPalette::Window) == QColor(Qt::red);
    };
}

void TestClockSync::cleanup()
{
    // The global pointer is cleared before the members are destroyed.
    ClockSetter::setCurrent(nullptr);
    m_panel.reset();
    m_server.reset();
    m_home.reset();
}

void TestClockSync::noSendsNothing()
{
    // Two No answers, one for each run: the fake server's run and the default server's run.
    m_home->prompter.answers = {IDNO, IDNO};
    run();
    QVERIFY(m_home->prompter.asked.constFirst().contains(m_server->address()));
    // The default server is asked about in the old words; No sends nothing, so no network.
    SynchroniseClock(
        m_panel.get(), [this] { ++m_shown; }, kDefaultTimeServer, 300);
    // The second question, for the default server, uses the fixed default wording.
    QCOMPARE(m_home->prompter.asked.value(1), QString(kSynchroniseQuestion));
    QCOMPARE(m_home->prompter.flags.constFirst(), unsigned(MB_YESNO | MB_ICONQUESTION));
    QCOMPARE(m_server->connections, 0);
    QVERIFY(m_setter.set.isEmpty());
    // When the user declines, the panel callback is never run.
    QCOMPARE(m_shown, 0);
}

void TestClockSync::setsTheWholeDateAndTime()
{
    // Server 23:59:58 on the 15th, system clock already past midnight: the date comes along.
    const QDateTime server = utc(2026, 12, 15, 23, 59, 58);
    m_home->now = utc(2026, 12, 16, 0, 0, 3).toLocalTime();
    m_server->answerWith(timeProtocolBytes(server), FakeTimeServer::Then::Close);
    const QPalette before = m_panel->palette();

    run();
    // On success the user sees the question only, with no message box afterwards.
    QCOMPARE(m_home->prompter.asked.size(), 1); // the question, no message
    QVERIFY(m_redDuringRequest);
    QCOMPARE(m_setter.set.size(), 1);
    const qint64 after = server.msecsTo(m_setter.set.constFirst());
    // Half a second for the truncated answer, plus half a (loopback) round trip.
    QVERIFY2(after >= 500 && after < 2000, qPrintable(QString::number(after)));
    QVERIFY(!m_panel->autoFillBackground());
    // Once the request ends, the red background is removed and the original colour comes back.
    QCOMPARE(m_panel->palette().color(QPalette::Window), before.color(QPalette::Window));
    QCOMPARE(m_shown, 1);
}

void TestClockSync::failureIsReportedOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QString>("reason");
    // With no listener the failure reason mentions a refused connection. An empty answer followed
    // by a close gives a closed-connection reason.
    QTest::newRow("no server") << QByteArray() << false << "refused";
    QTest::newRow("closes at once") << QByteArray() << true << "closed the connection";
    QTest::newRow("implausible answer")
        << timeProtocolBytes(utc(1999, 7, 27, 14, 21, 32)) << true << "seconds since 1900";
}

void TestClockSync::failureIsReportedOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, serverUp);
    QFETCH(QString, reason);
    m_server->answerWith(bytes, FakeTimeServer::Then::Close);
    // The address is taken before close(), because a closed server no longer reports its port.
    const QString address = m_server->address();
    if (!serverUp)
        m_server->close(); // nothing listens on that port now
    run(address);
    // Only two prompts are expected, the question and one failure message, so the error is not
    // reported twice.
    QCOMPARE(m_home->prompter.asked.size(), 2);
    // The message names the server and why it failed.
    const QString message = m_home->prompter.asked.at(1);
    // The reason is matched without regard to case.
    QVERIFY2(message.startsWith(QString(kUnableToConnect)) && message.contains(address) &&
                 message.contains(reason, Qt::CaseInsensitive),
             qPrintable(message));
    QCOMPARE(m_home->prompter.flags.at(1), unsigned(MB_ICONINFORMATION));
    QVERIFY(m_setter.set.isEmpty());
    QVERIFY(!m_panel->autoFillBackground());
    // The panel is refreshed even after a failure.
    QCOMPARE(m_shown, 1);
}

void TestClockSync::refusalToSetIsReported()
{
    const QDateTime server = utc(2026, 12, 15, 14, 21, 32);
    m_home->now = utc(2026, 12, 15, 14, 25, 10).toLocalTime();
    m_server->answerWith(timeProtocolBytes(server), FakeTimeServer::Then::Close);
    m_setter.refusal = QStringLiteral("Access denied");
    run();
    // Setting is still attempted once, and its refusal text is passed on in the second message.
    QCOMPARE(m_setter.set.size(), 1);
    QCOMPARE(m_home->prompter.asked.size(), 2);
    QCOMPARE(m_home->prompter.asked.at(1),
             QStringLiteral("The system clock could not be set: Access denied"));
    QCOMPARE(m_shown, 1);
}

void TestClockSync::timeServiceInStepAsksWithTheOffset()
{
    const QDateTime server = utc(2026, 12, 15, 14, 21, 32);
    // The local clock is put 3 s ahead of the server, which the question must report.
    m_home->now = server.addMSecs(3000).toLocalTime();
    m_server->answerWith(timeProtocolBytes(server), FakeTimeServer::Then::Close);
    m_setter.state = {true, true, true};
    m_home->prompter.answers = {IDNO};
    run();
    // One connection before the single question shows the offset is measured before asking.
    QCOMPARE(m_server->connections, 1); // measured before asking
    QCOMPARE(m_home->prompter.asked.size(), 1);
    const QString question = m_home->prompter.asked.constFirst();
    QVERIFY2(question.contains(QStringLiteral("already keeps your clock in step")) &&
                 question.contains(QStringLiteral(" s ahead")) &&
                 question.contains(m_server->address()),
             qPrintable(question));
    // When the clock is already kept in step, No is the default button.
    QVERIFY(m_home->prompter.flags.constFirst() & MB_DEFBUTTON2);
    QVERIFY(m_setter.set.isEmpty());
    // Unlike a declined question with no request, the panel is refreshed here because a request
    // was made.
    QCOMPARE(m_shown, 1);

    m_home->prompter.answers = {IDYES};
    // With Yes, the measured time is passed to the setter once.
    run();
    QCOMPARE(m_setter.set.size(), 1);
}

QTEST_MAIN(TestClockSync)
#include "tst_clock_sync.moc"
