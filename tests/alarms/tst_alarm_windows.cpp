// The Alarm Manager, the Alarm window with its snooze, the Reminder window and their controls,
// driven as a user would, with the clock moved through the seam.
#include "alarm_manager.h"
#include "alarm_notifier.h"
#include "alarm_store.h"
#include "alarm_window.h"
#include "clock_face.h"
#include "clock_sync.h"
#include "date_field.h"
#include "date_format.h"
#include "month_calendar.h"
#include "reminder_window.h"
#include "system_clock.h"
#include "test_home.h"
#include "time_field.h"
#include "time_zones_window.h"
#include "tool_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace punctora;
using punctora::test::TestHome;

namespace {

// A ToolHost that records the tool windows the Alarm Manager asks for and answers the
// start-at-login questions from its own fields. openToolWindow returns nullptr, so no real window
// is built. Tests keep it as a stack local, install it with ToolHost::setCurrent and set the
// current host back to nullptr before the local goes away.
class RecordingHost : public ToolHost
{
public:
    // Kinds in the order they were asked for. otherButtons compares the whole list, so both order
    // and repeats count.
    QList<ToolWindow> opened;
    QWidget* openToolWindow(ToolWindow kind) override
    {
        opened << kind;
        return nullptr;
    }
    QWidget* toolWindow(ToolWindow) const override { return nullptr; }
    void showAbout() override {}
    void draftAlarm(const AlarmDraft&) override {}

    // Starts true, so a manager opened with this host shows no autostart notice unless a test sets
    // it to false first.
    bool atLogin = true;
    std::optional<QString> failure; // what startAtLogin() answers
    bool startsAtLogin() const override { return atLogin; }
    // The autostart button's call: atLogin becomes true only when failure is empty. With
    // "Permission denied" queued it stays false, so a second manager still shows the notice.
    std::optional<QString> startAtLogin() override
    {
        atLogin = !failure;
        return failure;
    }
};

// Builds one "time|date|description|sound" string per top-level row from the first four columns.
// For example, a daily alarm gives "7:30 AM|Daily|Daily Alarm set for 7:30 AM|Bell.wav". An alarm
// with no sound ends in a bare '|'.
QStringList rowTexts(const QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join(u'|');
    }
    return rows;
}

} // namespace

// Each test gets a fresh TestHome in init. Through it the tests move the clock (now), queue and
// read the prompter's answers, questions and flags, and read the player's recorded calls, the help
// topics and the store path.
class TestAlarmWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;

    // The window is shown so that isVisible checks on its children, such as the autostart notice,
    // can hold. The unique_ptr deletes the manager when the test ends.
    std::unique_ptr<AlarmManager> openManager()
    {
        auto window = std::make_unique<AlarmManager>();
        window->show();
        return window;
    }

    // A ringing Alarm window; deleted by the test when it did not close itself.
    AlarmWindow* ring(const QString& description, const QString& sound = QStringLiteral("Bell.wav"))
    {
        // Held raw because a window that is not snoozing can delete itself on close, as the
        // QTRY_VERIFY(...isNull()) checks show. Callers wrap it in a unique_ptr when it stays
        // open, or in a QPointer when it may vanish. Showing it starts the sound, as
        // snoozeIndexOnShow's single "play" call shows.
        auto* window = new AlarmWindow;
        window->setAlarm(description, sound);
        window->show();
        return window;
    }

    // Moves the seam clock and polls the window's clock face once, so nothing waits on a real
    // timer. Snooze expiry and a late silence from the player are both noticed on this poll;
    // snoozeRingsAgainAfterExactlyItsMinutes calls advance(45 * 60) and then advance(1) to step
    // over the boundary.
    void advance(int seconds, AlarmWindow* window)
    {
        m_home->now = m_home->now.addSecs(seconds);
        window->clockFace->poll();
    }

private Q_SLOTS:
    // Runs once, before any test, on the shared notifier instance; no test turns it back on.
    void initTestCase() { AlarmNotifier::instance()->setEnabled(false); }
    // Each test starts with a new home holding two sound files whose content is just "RIFF". The
    // sound combo then offers Bell.wav first and Chimes.wav at index 1, as
    // createTwiceIsRefusedButDailyBesideItIsNot relies on. Tests that need fewer sounds remove the
    // files after this.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        test::writeFile(m_home->filePath(QStringLiteral("Bell.wav")), "RIFF");
        test::writeFile(m_home->filePath(QStringLiteral("Chimes.wav")), "RIFF");
    }
    // Drops the home, so the next init starts with an empty store and the default clock. Tests
    // that leave the clock alone assume it reads 6/1/24 at 12:00.
    void cleanup() { m_home.reset(); }

    // --- Alarm Manager ---

    void createDailyWithMadeUpDescription()
    {
        // With no description typed and Daily checked, the stored value is made-up text, then '|',
        // then the sound. The made-up text is also written back into the description field and
        // into the list row.
        auto window = openManager();
        QCOMPARE(window->soundCombo->currentText(), QStringLiteral("Bell.wav"));
        window->timeField->setText(QStringLiteral("7:30 AM"));
        window->dailyCheck->setChecked(true);
        QTest::mouseClick(window->createButton, Qt::LeftButton);
        QCOMPARE(LookUpAlarm(kDailyKey, QStringLiteral("7:30 AM")),
                 QStringLiteral("Daily Alarm set for 7:30 AM|Bell.wav"));
        QCOMPARE(window->descriptionEdit->text(), QStringLiteral("Daily Alarm set for 7:30 AM"));
        QCOMPARE(rowTexts(window->alarmList),
                 QStringList{"7:30 AM|Daily|Daily Alarm set for 7:30 AM|Bell.wav"});
    }

    // A '|' typed in the description is stored as U+00A6, so the value keeps a single '|' between
    // description and sound. A second Create at the same date and time asks once and leaves the
    // first value untouched. The same time marked Daily is a separate key, so it is neither asked
    // about nor refused, and the list then holds two rows.
    void createTwiceIsRefusedButDailyBesideItIsNot()
    {
        auto window = openManager();
        window->dateField->setText(QStringLiteral("6/3/24"));
        window->timeField->setText(QStringLiteral("8:00 AM"));
        window->descriptionEdit->setText(QStringLiteral("Train|ticket"));
        // Index 1 is Chimes.wav, as the stored value below shows.
        window->soundCombo->setCurrentIndex(1);
        window->createAlarm();
        QCOMPARE(LookUpAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM")),
                 QStringLiteral("Train\u00A6ticket|Chimes.wav"));
        window->descriptionEdit->setText(QStringLiteral("Again"));
        window->createAlarm();
        QCOMPARE(m_home->prompter.asked,
                 QStringList{"You already have an alarm set for the selected date and time."});
        QCOMPARE(LookUpAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM")),
                 QStringLiteral("Train\u00A6ticket|Chimes.wav"));
        window->dailyCheck->setChecked(true);
        window->createAlarm();
        QCOMPARE(m_home->prompter.asked.size(), 1);
        QCOMPARE(window->alarmList->topLevelItemCount(), 2);
    }

    // 23:30:20 plus one hour is 00:30:20 on the next day. The alarm is stored under 6/2/24 at
    // "12:30 AM" with the seconds dropped, and the date field moves to the new day.
    void quickPickCrossesMidnight()
    {
        m_home->now = QDateTime(QDate(2024, 6, 1), QTime(23, 30, 20));
        auto window = openManager();
        window->createQuickPickAlarm(6); // "In 1 hour"
        QCOMPARE(window->quickPickCombo->itemText(6), QStringLiteral("In 1 hour"));
        QCOMPARE(LookUpAlarm(QStringLiteral("6/2/24"), QStringLiteral("12:30 AM")),
                 QStringLiteral("Alarm set for 6/2/24 12:30 AM|Bell.wav"));
        QCOMPARE(window->dateField->text(), QStringLiteral("6/2/24"));
    }

    // The description field keeps each alarm's text; the next alarm takes it only when the
    // user typed it for that one, or for a Create that repeats what the user typed.
    void nextAlarmTakesOnlyTheUsersDescription()
    {
        // With the clock at 12:00:20, quick picks 0, 1 and 2 land at 12:05, 12:10 and 12:15 PM,
        // with the seconds dropped. The typed "Tea" goes only to the first of them.
        m_home->now = QDateTime(QDate(2024, 6, 1), QTime(12, 0, 20));
        auto window = openManager();
        const auto storedAt = [](const char* time) {
            return LookUpAlarm(QStringLiteral("6/1/24"), QString::fromLatin1(time));
        };
        QTest::keyClicks(window->descriptionEdit, QStringLiteral("Tea"));
        window->createQuickPickAlarm(0); // "In 5 minutes"
        QCOMPARE(storedAt("12:05 PM"), QStringLiteral("Tea|Bell.wav"));
        window->createQuickPickAlarm(1);
        QCOMPARE(storedAt("12:10 PM"), QStringLiteral("Alarm set for 6/1/24 12:10 PM|Bell.wav"));
        window->createQuickPickAlarm(2);
        QCOMPARE(storedAt("12:15 PM"), QStringLiteral("Alarm set for 6/1/24 12:15 PM|Bell.wav"));

        // Create after a made-up text: made up anew for the new time.
        window->timeField->setText(QStringLiteral("1:00 PM"));
        // The field holds the made-up text from the 12:15 pick, so this Create makes up new text
        // for 1:00 PM rather than repeating the old one.
        window->createAlarm();
        QCOMPARE(storedAt("1:00 PM"), QStringLiteral("Alarm set for 6/1/24 1:00 PM|Bell.wav"));
        QCOMPARE(window->descriptionEdit->text(), QStringLiteral("Alarm set for 6/1/24 1:00 PM"));

        // Create after the user's own text repeats it; a quick pick does not.
        window->descriptionEdit->clear();
        // Typed by the user, so this text survives a Create and is reused by the next Create at
        // 2:00 PM.
        QTest::keyClicks(window->descriptionEdit, QStringLiteral("Call Ann"));
        window->createAlarm();
        window->timeField->setText(QStringLiteral("2:00 PM"));
        window->createAlarm();
        QCOMPARE(storedAt("2:00 PM"), QStringLiteral("Call Ann|Bell.wav"));
        // 12:00:20 plus 30 minutes gives 12:30 PM. A quick pick does not repeat the user's "Call
        // Ann", so it stores made-up text.
        window->createQuickPickAlarm(4); // "In 30 minutes"
        QCOMPARE(storedAt("12:30 PM"), QStringLiteral("Alarm set for 6/1/24 12:30 PM|Bell.wav"));

        // A draft from another window is for the next alarm, even the same text again.
        window->setDraft({QStringLiteral("Alarm set for 6/1/24 12:30 PM"), {}, {}});
        window->createQuickPickAlarm(5); // "In 45 minutes"
        QCOMPARE(storedAt("12:45 PM"), QStringLiteral("Alarm set for 6/1/24 12:30 PM|Bell.wav"));
    }

    // The first row is the 8:00 AM one-time alarm. The remaining rows show dated alarms listed
    // before the daily one. "Two|" shows as an empty sound column, and a deletion asks nothing.
    void deleteRewritesTheRest()
    {
        AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM"),
                 QStringLiteral("One|Bell.wav"));
        AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("9:00 AM"), QStringLiteral("Two|"));
        AddAlarm(kDailyKey, QStringLiteral("6:15 AM"), QStringLiteral("Up|Chimes.wav"));
        auto window = openManager();
        // With no current item the call does nothing; all three stored alarms remain.
        window->deleteSelectedAlarm(); // nothing selected: nothing happens
        QCOMPARE(ListAlarms().size(), 3);
        window->alarmList->setCurrentItem(window->alarmList->topLevelItem(0));
        QTest::mouseClick(window->deleteButton, Qt::LeftButton);
        QCOMPARE(rowTexts(window->alarmList),
                 (QStringList{"9:00 AM|6/3/24|Two|", "6:15 AM|Daily|Up|Chimes.wav"}));
        QCOMPARE(LookUpAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM")), QString());
        QCOMPARE(LookUpAlarm(kDailyKey, QStringLiteral("6:15 AM")),
                 QStringLiteral("Up|Chimes.wav"));
        QVERIFY(m_home->prompter.asked.isEmpty());
    }

    // Another copy or the command line (--alarm from cron, whose runtime folder differs) sets
    // an alarm: the open list shows it without a click, and keeps the selected alarm and what
    // is typed in the fields.
    void listFollowsOtherWritersKeepingTheSelection()
    {
        AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM"),
                 QStringLiteral("One|Bell.wav"));
        AddAlarm(kDailyKey, QStringLiteral("6:15 AM"), QStringLiteral("Up|Chimes.wav"));
        auto window = openManager();
        window->alarmList->setCurrentItem(window->alarmList->topLevelItem(1));
        // The selection is checked by its description ("Up", the daily row), because the new 7:00
        // AM row changes the row positions when the list is rebuilt.
        const QString selected = window->alarmList->currentItem()->text(2);
        window->descriptionEdit->setText(QStringLiteral("Half typed"));

        // A second store on the same file stands in for another copy of the program. It is made
        // current only for the AddAlarm call and then the home's store is restored.
        SettingsStore other(m_home->storePath());
        SettingsStore::setCurrent(&other);
        AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("7:00 AM"),
                 QStringLiteral("Early|Bell.wav"));
        SettingsStore::setCurrent(m_home->store.get());
        // Lets the open manager notice the outside write before the list is checked.
        QCoreApplication::processEvents();

        QCOMPARE(window->alarmList->topLevelItemCount(), 3);
        QVERIFY(rowTexts(window->alarmList).contains("7:00 AM|6/3/24|Early|Bell.wav"));
        QVERIFY(window->alarmList->currentItem()->isSelected());
        QCOMPARE(window->alarmList->currentItem()->text(2), selected);
        QCOMPARE(window->descriptionEdit->text(), QStringLiteral("Half typed"));
    }

    // Another copy of the program, or punctora --alarm, adds an alarm while the list is open:
    // a Delete takes only the selected alarm from what is stored now.
    void deleteKeepsWhatAnotherCopyAdded()
    {
        AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM"),
                 QStringLiteral("One|Bell.wav"));
        auto window = openManager();
        {
            SettingsStore other(m_home->storePath());
            other.writeValue(JoinKeyPath(kRootPath, QStringLiteral("Alarms\\6/4/24")),
                             QStringLiteral("9:00 AM"), QStringLiteral("From the shell|"));
        }
        // The list has not been refreshed yet, so it still shows one row. The Delete must work
        // from what is stored now, not from this stale list.
        QCOMPARE(window->alarmList->topLevelItemCount(), 1);
        window->alarmList->setCurrentItem(window->alarmList->topLevelItem(0));
        QTest::mouseClick(window->deleteButton, Qt::LeftButton);
        QCOMPARE(LookUpAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM")), QString());
        QCOMPARE(LookUpAlarm(QStringLiteral("6/4/24"), QStringLiteral("9:00 AM")),
                 QStringLiteral("From the shell|"));
        QCOMPARE(rowTexts(window->alarmList), QStringList{"9:00 AM|6/4/24|From the shell|"});
    }

    // A one-time alarm whose minute has passed would never ring: the user is asked whether
    // it is meant for the next time the clock shows that time. The clock reads 6/1/24 12:00.
    void pastTimeAsksForTheNextTime_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("daily");
        QTest::addColumn<int>("answer"); // 0: not asked
        QTest::addColumn<QString>("storedUnder");
        QTest::newRow("earlier today, yes") << "6/1/24"
                                            << "11:00 AM" << false << int(IDYES) << "6/2/24";
        QTest::newRow("earlier today, no") << "6/1/24"
                                           << "11:00 AM" << false << int(IDNO) << "";
        QTest::newRow("yesterday, later time") << "5/31/24"
                                               << "3:00 PM" << false << int(IDYES) << "6/1/24";
        QTest::newRow("this minute") << "6/1/24"
                                     << "12:00 PM" << false << 0 << "6/1/24";
        QTest::newRow("daily") << "6/1/24"
                               << "11:00 AM" << true << 0 << "Daily";
    }
    void pastTimeAsksForTheNextTime()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(bool, daily);
        QFETCH(int, answer);
        QFETCH(QString, storedUnder);
        auto window = openManager();
        window->dateField->setText(date);
        window->timeField->setText(time);
        window->dailyCheck->setChecked(daily);
        if (answer)
            m_home->prompter.answers << answer;
        QTest::mouseClick(window->createButton, Qt::LeftButton);
        QCOMPARE(m_home->prompter.asked.size(), answer ? 1 : 0);
        if (answer) {
            // When the answer is No, nothing is stored, so the date offered in the question is
            // fixed at 6/2/24. Otherwise it is parsed back from the storedUnder key.
            const QDate next = storedUnder.isEmpty() ? QDate(2024, 6, 2) : *ParseDate(storedUnder);
            QCOMPARE(m_home->prompter.asked.constFirst(),
                     date + u' ' + time +
                         " has already passed, so the alarm would never ring.\n\nSet it for " +
                         DateKey(next) + u' ' + time + " instead?");
            // The question is a Yes/No box with the question icon.
            QCOMPARE(m_home->prompter.flags.constFirst(), unsigned(MB_YESNO | MB_ICONQUESTION));
        }
        const QList<AlarmRow> stored = ListAlarms();
        QCOMPARE(stored.size(), storedUnder.isEmpty() ? 0 : 1);
        if (!storedUnder.isEmpty()) {
            QCOMPARE(stored.constFirst().dateText, storedUnder);
            QCOMPARE(stored.constFirst().timeText, time);
            // Only a one-time alarm moves the date field to the stored date.
            if (!daily)
                QCOMPARE(window->dateField->text(), storedUnder);
        }
    }

    // Under German settings the Alarm Manager lists and takes German dates and times, and
    // stores them under the keys every copy reads; a deletion keeps the others' keys.
    void germanSettingsKeepTheKeys()
    {
        // Display and input switch to German formats: 08:00 and 03.06.24. Stored keys keep the
        // M/D/YY and h:mm AP forms, so 21:15 on 04.06.24 is stored under 6/4/24 at 9:15 PM. The
        // made-up description uses the displayed German form.
        FormatSettings::setCurrent(FormatSettings::fromLocale(QLocale(QStringLiteral("de_DE"))));
        AddAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM"),
                 QStringLiteral("One|Bell.wav"));
        AddAlarm(kDailyKey, QStringLiteral("6:15 PM"), QStringLiteral("Up|"));
        auto window = openManager();
        QCOMPARE(rowTexts(window->alarmList),
                 (QStringList{"08:00|03.06.24|One|Bell.wav", "18:15|Daily|Up|"}));
        window->dateField->setText(QStringLiteral("04.06.24"));
        window->timeField->setText(QStringLiteral("21:15"));
        window->createAlarm();
        QCOMPARE(LookUpAlarm(QStringLiteral("6/4/24"), QStringLiteral("9:15 PM")),
                 QStringLiteral("Alarm set for 04.06.24 21:15|Bell.wav"));
        window->alarmList->setCurrentItem(window->alarmList->topLevelItem(0));
        window->deleteSelectedAlarm();
        QCOMPARE(LookUpAlarm(QStringLiteral("6/3/24"), QStringLiteral("8:00 AM")), QString());
        QCOMPARE(LookUpAlarm(kDailyKey, QStringLiteral("6:15 PM")), QStringLiteral("Up|"));
        QVERIFY(!LookUpAlarm(QStringLiteral("6/4/24"), QStringLiteral("9:15 PM")).isEmpty());

        // The Reminder window also shows the stored "2:30 PM" in the current format, as 14:30.
        ReminderWindow reminder;
        reminder.setReminder({QStringLiteral("Day Before"), QDate(2024, 6, 4),
                              QStringLiteral("2:30 PM"), QStringLiteral("Board")});
        QCOMPARE(reminder.timeLabel->text(), QStringLiteral("14:30"));
    }

    // Each click toggles the button between Play and a bold Stop, and the player records "play
    // <full path>" and then "stop".
    void playButtonTogglesAndMissingFileStaysSilent()
    {
        auto window = openManager();
        QTest::mouseClick(window->playButton, Qt::LeftButton);
        QCOMPARE(window->playButton->text(), QStringLiteral("Stop"));
        QVERIFY(window->playButton->font().bold());
        QTest::mouseClick(window->playButton, Qt::LeftButton);
        QCOMPARE(window->playButton->text(), QStringLiteral("Play"));
        QVERIFY(!window->playButton->font().bold());
        QCOMPARE(m_home->player.calls,
                 (QStringList{"play " + m_home->filePath("Bell.wav"), "stop"}));

        // With Bell.wav gone, the button still flips to Stop, but no play call is made, so the
        // recorded calls stay at two.
        QFile::remove(m_home->filePath(QStringLiteral("Bell.wav")));
        QTest::mouseClick(window->playButton, Qt::LeftButton);
        QCOMPARE(window->playButton->text(), QStringLiteral("Stop"));
        QCOMPARE(m_home->player.calls.size(), 2);
    }

    // With no sound files, the combo is empty and the stored value has an empty sound field, as in
    // "Quiet|". The alarm lands on 6/1/24, the home clock's default day.
    void withoutSoundsTheAlarmHasNone()
    {
        QFile::remove(m_home->filePath(QStringLiteral("Bell.wav")));
        QFile::remove(m_home->filePath(QStringLiteral("Chimes.wav")));
        auto window = openManager();
        QCOMPARE(window->soundCombo->count(), 0);
        window->timeField->setText(QStringLiteral("3:00 PM"));
        window->descriptionEdit->setText(QStringLiteral("Quiet"));
        window->createAlarm();
        QCOMPARE(LookUpAlarm(QStringLiteral("6/1/24"), QStringLiteral("3:00 PM")),
                 QStringLiteral("Quiet|"));
    }

    // Events Calendar and Task Lists go through the host, help goes to the topic "Alarm Manager",
    // and the Time Zones window is created as a child of the manager.
    void otherButtons()
    {
        // No time service, and the machine's clock is never set from a test.
        struct NoClock : ClockSetter
        {
            QString setUtc(const QDateTime&) override { return QStringLiteral("not in tests"); }
            TimeServiceState timeService() override { return {}; }
        } noClock;
        // Both current pointers point at locals, so they are reset before the checks and before
        // the locals go out of scope.
        ClockSetter::setCurrent(&noClock);
        RecordingHost host;
        ToolHost::setCurrent(&host);
        test::writeFile(m_home->filePath(kHelpFileName), "<html></html>");
        auto window = openManager();
        window->openEventsCalendar();
        window->openTaskLists();
        window->showHelp();
        window->openTimeZones();
        // No answer is queued, and the comment above says the prompter answers No, so the only
        // effect checked is the question itself.
        window->syncClockWithServer(); // asks first; the prompter answers No
        ToolHost::setCurrent(nullptr);
        ClockSetter::setCurrent(nullptr);
        QCOMPARE(host.opened,
                 (QList<ToolWindow>{ToolWindow::EventsCalendar, ToolWindow::TaskLists}));
        QCOMPARE(m_home->help.topics, QStringList{"Alarm Manager"});
        QVERIFY(window->findChild<TimeZonesWindow*>());
        QCOMPARE(m_home->prompter.asked, QStringList{kSynchroniseQuestion});
    }

    void autostartNotice_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("written") << QString();
        QTest::newRow("refused") << QStringLiteral("Permission denied");
    }
    // The host says the program does not start at login, so the notice shows. A refused attempt
    // keeps the notice, raises one message that contains the failure text, and leaves the next
    // manager showing the notice too.
    void autostartNotice()
    {
        QFETCH(QString, failure);
        RecordingHost host;
        host.atLogin = false;
        if (!failure.isEmpty())
            host.failure = failure;
        ToolHost::setCurrent(&host);
        auto window = openManager();
        QVERIFY(window->autostartNotice->isVisible());
        window->autostartButton->click();
        QCOMPARE(host.atLogin, failure.isEmpty());
        QCOMPARE(window->autostartNotice->isVisible(), !failure.isEmpty());
        QCOMPARE(m_home->prompter.asked.size(), failure.isEmpty() ? 0 : 1);
        if (!failure.isEmpty())
            QVERIFY(m_home->prompter.asked.first().contains(failure));
        // Once it starts at login, the next Alarm Manager shows no notice.
        auto again = openManager();
        QCOMPARE(again->autostartNotice->isVisible(), !failure.isEmpty());
        ToolHost::setCurrent(nullptr);
    }

    // Description, date and time are all replaced, even over text already in the field. The date
    // and time are written in the default US forms.
    void draftOverwritesTheFields()
    {
        auto window = openManager();
        window->descriptionEdit->setText(QStringLiteral("old"));
        window->setDraft({QStringLiteral("Meet Ann"), QDate(2024, 7, 4), QTime(15, 45)});
        QCOMPARE(window->descriptionEdit->text(), QStringLiteral("Meet Ann"));
        QCOMPARE(window->dateField->text(), QStringLiteral("7/4/24"));
        QCOMPARE(window->timeField->text(), QStringLiteral("3:45 PM"));
    }

    // The manager stores its placement with a size under "Alarm Window". The Alarm window's "Alarm
    // Form" in cancelWhileSnoozing keeps Left but no Width.
    void closingStoresThePlacementWithSize()
    {
        auto window = openManager();
        window->close();
        QVERIFY(!ReadSetting(kRootPath, QStringLiteral("Alarm Window"), QStringLiteral("Width"))
                     .isEmpty());
    }

    // --- Alarm window ---

    void snoozeIndexOnShow_data()
    {
        // The stored index is read back when the window shows. Index 9 gives 45 minutes. An empty
        // value, 11 or a non-number falls back to index 5, which is 10 minutes. "-1" is kept as no
        // selection while the snooze length stays 10 minutes.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("minutes");
        QTest::newRow("none") << "" << 5 << 10;
        QTest::newRow("45 minutes") << "9" << 9 << 45;
        QTest::newRow("too large") << "11" << 5 << 10;
        QTest::newRow("not a number") << "x" << 5 << 10;
        QTest::newRow("none chosen") << "-1" << -1 << 10;
    }

    void snoozeIndexOnShow()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        QFETCH(int, minutes);
        WriteSetting(kRootPath, QStringLiteral("Preferences"), QStringLiteral("Snooze Index"),
                     stored);
        std::unique_ptr<AlarmWindow> window(ring(QStringLiteral("Tea")));
        QCOMPARE(window->selectedIndex(), index);
        QCOMPARE(window->snoozeMinutes(), minutes);
        QCOMPARE(m_home->player.calls, QStringList{"play " + m_home->filePath("Bell.wav")});
    }

    void snoozeRingsAgainAfterExactlyItsMinutes()
    {
        std::unique_ptr<AlarmWindow> window(ring(QStringLiteral("Tea")));
        window->snoozeCombo->setCurrentIndex(9);
        // Stores the chosen index as text under Preferences, the same setting snoozeIndexOnShow
        // reads.
        window->rememberSnoozeChoice();
        QCOMPARE(
            ReadSetting(kRootPath, QStringLiteral("Preferences"), QStringLiteral("Snooze Index")),
            QStringLiteral("9"));
        QTest::mouseClick(window->snoozeButton, Qt::LeftButton);
        QCOMPARE(window->statusLabel->text(), QStringLiteral("Snoozing for 45 minutes."));
        QVERIFY(window->isSnoozing());
        QCOMPARE(window->clockFace->mode(), ClockFace::Mode::Timer);
        QCOMPARE(m_home->player.calls.last(), QStringLiteral("stop"));

        // Closing a snoozing window only hides it; it is not deleted, so the unique_ptr still owns
        // it.
        window->close(); // the close box only hides a snoozing alarm
        QVERIFY(window->isHidden());
        advance(45 * 60, window.get());
        // The snooze ends only when more than its minutes have passed: at exactly 45 * 60 seconds
        // it is still snoozing, and one second more ends it. The window then shows again, the
        // clock face returns to Clock mode and the sound plays again.
        QVERIFY(window->isSnoozing()); // exactly the snooze time: not yet
        advance(1, window.get());
        QVERIFY(!window->isSnoozing());
        QVERIFY(window->isVisible());
        QCOMPARE(window->statusLabel->text(), QStringLiteral("Snooze time is over!"));
        QCOMPARE(window->clockFace->mode(), ClockFace::Mode::Clock);
        QCOMPARE(m_home->player.calls.last(), "play " + m_home->filePath("Bell.wav"));
    }

    // Silence starts the default 10-minute snooze as well, so 601 seconds later the window rings
    // again.
    void silencedWindowRingsAgainAfterTheSnoozePeriod()
    {
        std::unique_ptr<AlarmWindow> window(ring(QStringLiteral("Tea")));
        QTest::mouseClick(window->silenceButton, Qt::LeftButton);
        QCOMPARE(m_home->player.calls.last(), QStringLiteral("stop"));
        advance(10 * 60 + 1, window.get());
        QCOMPARE(window->statusLabel->text(), QStringLiteral("Snooze time is over!"));
        QCOMPARE(m_home->player.calls.last(), "play " + m_home->filePath("Bell.wav"));
    }

    void cancelWhileSnoozing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        // Yes hides the window and keeps the snooze running. No cancels the alarm, and the window
        // deletes itself.
        QTest::newRow("Yes hides") << int(IDYES) << false;
        QTest::newRow("No cancels") << int(IDNO) << true;
    }

    void cancelWhileSnoozing()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QPointer<AlarmWindow> window = ring(QStringLiteral("Tea"));
        window->snooze();
        m_home->prompter.answers << answer;
        QTest::mouseClick(window->cancelButton, Qt::LeftButton);
        QCOMPARE(m_home->prompter.asked,
                 QStringList{"This alarm is snoozing. Do you want to just hide this alarm?\n\r\n\r"
                             "Clicking the \"No\" button will disable the snooze timer and cancel "
                             "this alarm."});
        QCOMPARE(m_home->prompter.flags.constFirst(), unsigned(MB_YESNO | MB_ICONQUESTION));
        if (closes) {
            QTRY_VERIFY(window.isNull()); // released once the click is handled
            // The cancelled window stores its position but no width.
            const QString key = QStringLiteral("Alarm Form");
            QVERIFY(!ReadSetting(kRootPath, key, QStringLiteral("Left")).isEmpty());
            QCOMPARE(ReadSetting(kRootPath, key, QStringLiteral("Width")), QString());
        } else {
            QVERIFY(window->isHidden());
            QVERIFY(window->isSnoozing());
            delete window;
        }
    }

    // The stored alarm stays until the user has seen to it, with what its window does kept
    // beside it.
    void storedAlarmStaysUntilSeenTo_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("stays");
        QTest::newRow("silenced") << "silence" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("cancelled") << "cancel" << false;
        QTest::newRow("snoozed") << "snooze" << true;
        QTest::newRow("snoozed, then hidden") << "snooze, hide" << true;
        QTest::newRow("snoozed, then cancelled") << "snooze, cancel" << false;
    }
    // Silence, Escape and Cancel each remove the stored alarm and emit storeChanged once. A
    // snooze, even when hidden afterwards, keeps the alarm and writes snoozedUntil as the current
    // time plus the default 10 minutes.
    void storedAlarmStaysUntilSeenTo()
    {
        QFETCH(QString, action);
        QFETCH(bool, stays);
        const QString date = QStringLiteral("6/1/24");
        const QString time = QStringLiteral("12:00 PM");
        AddAlarm(date, time, QStringLiteral("Tea|Bell.wav"));
        MarkAlarmRinging(date, time, m_home->now);
        QPointer<AlarmWindow> window = new AlarmWindow;
        window->setAlarm(QStringLiteral("Tea"), QStringLiteral("Bell.wav"));
        window->setStoredAlarm(date, time);
        QSignalSpy storeChanged(window.data(), &AlarmWindow::storeChanged);
        window->show();
        if (action.startsWith(QLatin1String("snooze")))
            window->snooze();
        if (action == QLatin1String("silence"))
            window->silence();
        else if (action == QLatin1String("escape"))
            QTest::keyClick(window.data(), Qt::Key_Escape);
        // An answer is queued for every row: Yes only for the hide case, No otherwise. Rows that
        // never click Cancel leave it unused.
        m_home->prompter.answers << (action.endsWith(QLatin1String("hide")) ? IDYES : IDNO);
        if (action.endsWith(QLatin1String("cancel")) || action.endsWith(QLatin1String("hide")))
            window->cancelButton->click();
        QCOMPARE(LookUpAlarm(date, time).isEmpty(), !stays);
        QCOMPARE(storeChanged.size(), stays ? 0 : 1);
        const std::optional<RingingState> state = ReadRingingState(date, time);
        QCOMPARE(bool(state), stays);
        if (stays)
            QCOMPARE(state->snoozedUntil, m_home->now.addSecs(10 * 60));
        // Deleting the window directly, as at program exit, leaves the stored alarm as it was.
        delete window;
        // Gone with the program, as at an exit: the stored alarm is not touched.
        QCOMPARE(LookUpAlarm(date, time).isEmpty(), !stays);
    }

    void escapeSilencesAndKeepsTheWindowOpen()
    {
        std::unique_ptr<AlarmWindow> window(ring(QStringLiteral("Tea")));
        window->snoozeCombo->setFocus();
        // The Escape goes to the combo's line edit, yet it still reaches the window. It stops the
        // sound and clears ringing, but unlike Cancel the window stays visible.
        QTest::keyClick(window->snoozeCombo->lineEdit(), Qt::Key_Escape);
        QCOMPARE(m_home->player.calls.last(), QStringLiteral("stop"));
        QVERIFY(!window->isRinging());
        QVERIFY(window->isVisible());
    }

    // Where the sound cannot be heard the window says why, as soon as the player knows.
    void silentSoundIsSaid_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("refused at once") << true;
        QTest::newRow("refused a moment later") << false;
    }
    void silentSoundIsSaid()
    {
        // The player's silence reason is set either before the window rings, or after it, followed
        // by one poll through advance(1). Both ways the notice shows "This alarm cannot be heard.
        // " followed by the reason, and Silence hides it.
        QFETCH(bool, atOnce);
        const QString reason = QStringLiteral("No sound output was found.");
        if (atOnce)
            m_home->player.silence = reason;
        std::unique_ptr<AlarmWindow> window(ring(QStringLiteral("Tea")));
        if (!atOnce) {
            QVERIFY(window->soundNotice->isHidden());
            m_home->player.silence = reason;
            advance(1, window.get());
        }
        QVERIFY(window->soundNotice->isVisible());
        QCOMPARE(window->soundNoticeLabel->text(), "This alarm cannot be heard. " + reason);
        window->silence();
        QVERIFY(window->soundNotice->isHidden());
    }

    // Only one window is heard at a time, and the tests trace which one. Snoozing First leaves
    // Second's Chimes.wav playing. Closing Second, which is not snoozing, deletes it and stops the
    // sound, because First is snoozing.
    void windowsKeepTheirOwnSnoozeAndSound()
    {
        QPointer<AlarmWindow> first = ring(QStringLiteral("First"), QStringLiteral("Bell.wav"));
        QPointer<AlarmWindow> second = ring(QStringLiteral("Second"), QStringLiteral("Chimes.wav"));
        first->snooze(); // the newest (second) goes on ringing
        QCOMPARE(m_home->player.calls.last(), "play " + m_home->filePath("Chimes.wav"));
        second->close(); // not snoozing itself: it closes
        QTRY_VERIFY(second.isNull());
        QCOMPARE(m_home->player.calls.last(), QStringLiteral("stop"));

        // Two ringing: closing the newest lets the other be heard again.
        QPointer<AlarmWindow> third = ring(QStringLiteral("Third"), QStringLiteral("Chimes.wav"));
        // With Third ringing Chimes.wav, First's snooze runs out after 601 seconds and Bell.wav
        // plays. Closing First brings back Third's Chimes.wav, and deleting Third stops all sound.
        first->ringAgainAfterSnooze();
        advance(10 * 60 + 1, first.data());
        QCOMPARE(m_home->player.calls.last(), "play " + m_home->filePath("Bell.wav"));
        first->close();
        QTRY_VERIFY(first.isNull());
        QCOMPARE(m_home->player.calls.last(), "play " + m_home->filePath("Chimes.wav"));
        delete third;
        QCOMPARE(m_home->player.calls.last(), QStringLiteral("stop"));
    }

    // --- Reminder window and the controls ---

    void reminderTexts()
    {
        // The heading is the kind plus " Reminder", the date uses the long form, and the window
        // title is "Reminder - " followed by the whole description, newline included. The calendar
        // opens on the reminder's date.
        ReminderWindow window;
        window.setReminder({QStringLiteral("Week Before"), QDate(1999, 7, 27),
                            QStringLiteral("2:30 PM"), QStringLiteral("Board meeting\nRoom 4")});
        QCOMPARE(window.headingLabel->text(), QStringLiteral("Week Before Reminder"));
        QCOMPARE(window.dateLabel->text(), QStringLiteral("Tuesday, July 27, 1999"));
        QCOMPARE(window.timeLabel->text(), QStringLiteral("2:30 PM"));
        QCOMPARE(window.descriptionCaption->text(), QStringLiteral("Description:"));
        QCOMPARE(window.descriptionLabel->text(), QStringLiteral("Board meeting\nRoom 4"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Reminder - Board meeting\nRoom 4"));
        QCOMPARE(window.calendar->date(), QDate(1999, 7, 27));
        QCOMPARE(window.calendar->title(), QStringLiteral("July 1999"));
    }

    void monthCalendarClickMovesOnlyItsHighlight()
    {
        MonthCalendar calendar;
        // Sized to its hint so that dayRect has real geometry to report. Days off the shown page
        // give an empty rectangle.
        calendar.resize(calendar.sizeHint());
        calendar.setDate(QDate(2024, 6, 15));
        // 1 June 2024 is a Saturday: the page starts on Sunday 26 May.
        QVERIFY(calendar.dayRect(QDate(2024, 5, 25)).isEmpty());
        const QRect first = calendar.dayRect(QDate(2024, 5, 26));
        QVERIFY(!first.isEmpty());
        QCOMPARE(calendar.dayRect(QDate(2024, 6, 1)).top(), first.top());
        QTest::mouseClick(&calendar, Qt::LeftButton, {},
                          calendar.dayRect(QDate(2024, 6, 20)).center());
        // A click on the 20th's cell moves the selected date to 6/20/24.
        QCOMPARE(calendar.date(), QDate(2024, 6, 20));
    }

    void clockFaceCountsSecondsInBothModes()
    {
        ClockFace face;
        QSignalSpy seconds(&face, &ClockFace::secondChanged);
        // 15:10:05.700 is shown as 15:10:05, with the milliseconds dropped. Adding 200 ms gives
        // .900, the same second, so no signal. Another 200 ms reaches 15:10:06.100, and one signal
        // is emitted.
        m_home->now = QDateTime(QDate(2024, 6, 1), QTime(15, 10, 5, 700));
        face.start();
        QCOMPARE(face.shownTime(), QTime(15, 10, 5));
        m_home->now = m_home->now.addMSecs(200);
        face.poll();
        QCOMPARE(seconds.count(), 0); // the same second
        m_home->now = m_home->now.addMSecs(200);
        face.poll();
        QCOMPARE(seconds.count(), 1);
        QCOMPARE(face.elapsedSeconds(), 0);
        // In Timer mode, a jump of 3723 seconds reads as 1:02:03 and emits a single secondChanged,
        // not one per second. After stop, polling emits nothing more, so the count stays at 2.
        face.setMode(ClockFace::Mode::Timer);
        face.start();
        m_home->now = m_home->now.addSecs(3723);
        face.poll();
        QCOMPARE(face.elapsedSeconds(), 3723);
        QCOMPARE(face.shownTime(), QTime(1, 2, 3));
        face.stop();
        m_home->now = m_home->now.addSecs(5);
        face.poll();
        QCOMPARE(seconds.count(), 2);
    }
};

// QTEST_MAIN builds the application and runs each private slot. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAlarmWindows)
#include "tst_alarm_windows.moc"
