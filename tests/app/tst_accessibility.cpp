// Every window and dialog as a screen reader meets it through Qt's accessibility API: roles,
// names, the columns of lists and tables, the month grid's cells and its focus events.
#include "about_box.h"
#include "alarm_manager.h"
#include "alarm_window.h"
#include "app_fixture.h"
#include "autostart.h"
#include "calendar_finder.h"
#include "calendar_preferences_dialog.h"
#include "calendar_store.h"
#include "date_field.h"
#include "event_editor.h"
#include "event_print_dialog.h"
#include "events_window.h"
#include "help_window.h"
#include "holiday_editor.h"
#include "holiday_store.h"
#include "ical_dialogs.h"
#include "ical_file.h"
#include "missed_alarms_window.h"
#include "month_calendar_popup.h"
#include "month_grid.h"
#include "new_holiday_dialog.h"
#include "preferences_dialog.h"
#include "private_bus.h"
#include "public_holidays_dialog.h"
#include "reminder_window.h"
#include "sync_settings_dialog.h"
#include "task_lists_window.h"
#include "time_field.h"
#include "time_zones_window.h"
#include "x_desktop.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace punctora;
using namespace punctora::test;

namespace {

// The clock is pinned to 10:00 on this date in init, so date fields show it and the month grid's
// third row (row 2), fifth column (column 4) is today's cell.
const QDate kToday(2026, 12, 17); // a Thursday

// A CalendarFinder whose every operation returns at once, so the Sync Settings dialog can be built
// without any discovery or calendar creation running.
class SilentFinder : public CalendarFinder
{
public:
    // The three overrides are empty: nothing is looked up, made or cancelled.
    void discover(const CalDavConnection&) override {}
    void makeCalendar(const CalDavConnection&, const QString&, const QUrl&) override {}
    void cancel() override {}
};

// The focus events Qt hands to assistive technology, by the name of what got the focus.
QStringList& focusNames()
{
    // The list is a function-local static because recordEvent is a plain function pointer with no
    // captures; init clears it before each test.
    static QStringList names;
    return names;
}
// Counts alert events for ringingAlarmIsAnnounced; init resets it to zero so each test sees only
// its own alerts.
int& alertCount()
{
    static int count = 0;
    return count;
}

// Installed as Qt's accessibility update handler for the whole run, from initTestCase until
// cleanupTestCase removes it.
void recordEvent(QAccessibleEvent* event)
{
    // A focus event is recorded by the Name text of its interface; an event with no interface
    // records nothing.
    if (event->type() == QAccessible::Focus) {
        if (QAccessibleInterface* iface = event->accessibleInterface())
            focusNames() << iface->text(QAccessible::Name);
    }
    // Only the count of alerts is kept, not what they name.
    if (event->type() == QAccessible::Alert)
        ++alertCount();
}

// Decides which elements walk reports when they have no name.
bool isInteractive(const QAccessibleInterface* iface)
{
    // A label says its text; one without text is no control.
    if (qobject_cast<const QLabel*>(iface->object()))
        return false;
    // The listed roles count as controls whatever their state; any other role counts only when it
    // is focusable.
    switch (iface->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonMenu:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::List:
    case QAccessible::PageTabList:
        return true;
    // Excluded even when focusable, so an unnamed scroll bar is never reported.
    case QAccessible::ScrollBar: // spoken as part of its view
        return false;
    default:
        return iface->state().focusable;
    }
}

// A column's header as spoken: its accessible text where it has one, else its caption.
QString headerText(const QAbstractItemView* view, int column)
{
    // The AccessibleTextRole header text wins when the model gives one; otherwise the display
    // caption is used.
    const QString spoken =
        view->model()->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    // A model with no captions of its own returns Qt's default header data, the 1-based section
    // number, which checkColumns then flags.
    return spoken.isEmpty() ? view->model()->headerData(column, Qt::Horizontal).toString() : spoken;
}

// The section texts of a view's header as the user sees them, in their order on screen.
QStringList shownHeaderTexts(const QAbstractItemView* view, const QHeaderView* header)
{
    // Walks the header in visual order: if the user dragged column 2 to the front, visual 0 maps
    // to logical 2 and its text comes first.
    QStringList texts;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // Hidden sections are left out, so this counts only what is on screen.
        if (!header->isSectionHidden(logical))
            texts << headerText(view, logical);
    }
    return texts;
}

// Only tree and table views have a horizontal header here; any other view gets null, and
// checkColumns skips it.
const QHeaderView* horizontalHeader(const QAbstractItemView* view)
{
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->header();
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return table->horizontalHeader();
    return nullptr;
}

// A list or table exposes the columns on screen, and each one's header says what it holds.
void checkColumns(QAccessibleInterface* iface, const QString& path, QStringList& problems)
{
    // Both an item view and a table interface are needed; anything else is not checked.
    auto* view = qobject_cast<QAbstractItemView*>(iface->object());
    QAccessibleTableInterface* table = iface->tableInterface();
    if (!view || !table)
        return;
    const QHeaderView* header = horizontalHeader(view);
    if (!header)
        return;
    // The shown list is in visual order without hidden sections, while the exposed list is in
    // logical order for every column the table interface reports. Only their sizes are compared.
    // For example, four model columns with one hidden gives 3 shown against 4 exposed, unless the
    // interface leaves the hidden one out.
    const QStringList shown = shownHeaderTexts(view, header);
    QStringList exposed;
    for (int column = 0; column < table->columnCount(); ++column)
        exposed << headerText(view, column);
    if (exposed.size() != shown.size())
        problems << QStringLiteral("%1: exposes %2 columns (%3), shows %4 (%5)")
                        .arg(path)
                        .arg(exposed.size())
                        .arg(exposed.join(u'|'))
                        .arg(shown.size())
                        .arg(shown.join(u'|'));
    // Each exposed header must be non-blank and not a bare number, since a number is the model's
    // default caption, not a description.
    for (const QString& text : std::as_const(exposed)) {
        bool number = false;
        text.toInt(&number);
        if (text.trimmed().isEmpty() || number)
            problems << QStringLiteral("%1: column header \"%2\"").arg(path, text);
    }
}

// A day cell's name starts with its date in the user's long format.
void checkGridCells(QAccessibleInterface* iface, const QString& path, QStringList& problems)
{
    // Applies only to MonthGrid objects. A grid without a table interface is reported on its own,
    // and its cells are not checked.
    auto* grid = qobject_cast<MonthGrid*>(iface->object());
    QAccessibleTableInterface* table = iface->tableInterface();
    if (!grid)
        return;
    if (!table) {
        problems << path + QStringLiteral(": the month grid is no table");
        return;
    }
    // The size mismatch is reported, but the cells that do exist are still checked.
    if (table->rowCount() != 6 || table->columnCount() != 7)
        problems << path + QStringLiteral(": the month grid is not 6 weeks of 7 days");
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            // Accessible row r is looked up as grid row r + 1, so the first accessible row is the
            // grid's row 1.
            const QDate date = grid->CellDate(column, row + 1).date;
            // For cell 0,0 in December 2026 this gives "Sunday, November 29, 2026", the name
            // gridCellsNameWhatTheDayShows expects.
            const QString expected = FormatDateTime(QStringLiteral("dddddd"), date);
            // The check uses startsWith because names go on with "; today", a holiday or an event
            // count after the date.
            if (!cell || !cell->text(QAccessible::Name).startsWith(expected))
                problems << QStringLiteral("%1: cell %2,%3 is named \"%4\", not after %5")
                                .arg(path)
                                .arg(row)
                                .arg(column)
                                .arg(cell ? cell->text(QAccessible::Name) : QString(), expected);
        }
    }
}

// Walks the accessible tree below iface; a list's rows and cells are its content, not
// controls, and a combo box's children are its drop-down list, spoken through the box.
void walk(QAccessibleInterface* iface, const QString& path, QStringList& problems)
{
    // Each step of the path is the role in hex, the quoted name and the object name in
    // parentheses. For example, a push button (role 0x2b) named OK with object name okButton adds
    // /2b"OK"(okButton).
    const QString here =
        path + u'/' + QString::number(int(iface->role()), 16) + u'"' +
        iface->text(QAccessible::Name) + u'"' +
        (iface->object() ? u'(' + iface->object()->objectName() + u')' : QString());
    // Only an interactive element with a blank or whitespace-only name is a problem; unnamed
    // containers pass.
    if (isInteractive(iface) && iface->text(QAccessible::Name).trimmed().isEmpty())
        problems << here + QStringLiteral(": no name");
    checkColumns(iface, here, problems);
    checkGridCells(iface, here, problems);
    // The walk stops at tables and combo boxes: their rows, cells and drop-down lists are not
    // walked as controls. Tables have already had their columns and cells checked above.
    if (iface->tableInterface() || iface->role() == QAccessible::ComboBox)
        return;
    for (int i = 0; i < iface->childCount(); ++i) {
        // Null children are skipped, not reported.
        if (QAccessibleInterface* child = iface->child(i))
            walk(child, here, problems);
    }
}

// Starts from an empty path, so every reported path begins with "/".
QStringList problemsOf(QWidget* window)
{
    QStringList problems;
    walk(QAccessible::queryAccessibleInterface(window), QString(), problems);
    return problems;
}

// Qt hands accessibility events on only while its AT-SPI bridge is on an accessibility bus:
// at-spi's own bus launcher on a private session bus, so nothing reaches the user's session.
class AccessibilityBus
{
public:
    // The launcher is asked to terminate and given five seconds before it is killed.
    ~AccessibilityBus()
    {
        // Members are destroyed in reverse order, so m_launcher stops before m_session's bus goes
        // away.
        if (m_launcher.state() != QProcess::NotRunning) {
            m_launcher.terminate();
            if (!m_launcher.waitForFinished(5000))
                m_launcher.kill();
        }
    }

    // "" once the launcher runs, else why it does not.
    QString start()
    {
        // Only this fixed location is checked; a launcher installed anywhere else counts as not
        // installed.
        const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
        if (!QFileInfo::exists(launcher))
            return QStringLiteral("at-spi-bus-launcher is not installed (package at-spi2-core)");
        // The private session bus must run first, because the launcher is given its address.
        if (const QString failure = m_session.start(); !failure.isEmpty())
            return failure;
        // The launcher inherits this process's environment, with only the session bus replaced by
        // the private one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QString::fromUtf8(m_session.address()));
        m_launcher.setProcessEnvironment(environment);
        m_launcher.start(launcher, {QStringLiteral("--launch-immediately")});
        // Qt's default wait of 30 seconds applies; failure returns Qt's error text.
        if (!m_launcher.waitForStarted())
            return QStringLiteral("at-spi-bus-launcher did not start: ") + m_launcher.errorString();
        // An empty string means success, matching noBridgeReason's convention.
        return {};
    }
    // main points this process at the same private bus, so Qt's bridge finds the launcher's
    // accessibility bus there.
    QByteArray sessionAddress() const { return m_session.address(); }

private:
    // Declared before m_launcher so it is destroyed after it.
    PrivateBus m_session;
    QProcess m_launcher;
};

// Why the event tests cannot see events here; "" when they can.
QString& noBridgeReason()
{
    // Set in main before the test object exists. The two event tests skip with this text when it
    // is not empty; the other tests run regardless.
    static QString reason;
    return reason;
}

} // namespace

class Tst_accessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Installed before waiting, so events raised while the bridge comes up are recorded too.
        QAccessible::installUpdateHandler(recordEvent);
        // The bridge connects once the event loop runs.
        if (noBridgeReason().isEmpty() && !QTest::qWaitFor(&QAccessible::isActive, 10000))
            noBridgeReason() = QStringLiteral("Qt's accessibility bridge did not start");
    }
    // Restores Qt's own handling once all tests are done.
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }
    void init()
    {
        // A new fixture per test gives a fresh home, environment and error sink; the previous one
        // was reset in cleanup.
        fixture = std::make_unique<AppFixture>();
        // Every window built afterwards reads this pinned time, so the date field shows 12/17/26
        // and the grid opens on December 2026.
        fixture->now = QDateTime(kToday, QTime(10, 0));
        // mkpath creates both Task Folders and Home when missing.
        QDir(fixture->filePath(QStringLiteral("Task Folders"))).mkpath(QStringLiteral("Home"));
        // Cleared so each test sees only the events it causes.
        focusNames().clear();
        alertCount() = 0;
    }
    void cleanup()
    {
        // Objects queued with deleteLater are destroyed while the fixture's home and error sink
        // still exist, before the fixture is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fixture.reset();
    }

    void everyWindowIsNamedAndHasItsRole_data();
    void everyWindowIsNamedAndHasItsRole();
    void gridCellsNameWhatTheDayShows();
    void fieldsAreNamedByTheirLabels();
    void gridKeysSendFocusWithTheNewDay_data();
    void gridKeysSendFocusWithTheNewDay();
    void ringingAlarmIsAnnounced();

private:
    std::unique_ptr<AppFixture> fixture;
};

// Each window by its name: how it is made, what it reports itself as, and the control the
// focus lands on first ("" where it is left to the dialog's order).
struct WindowCase
{
    // Receives an EventsWindow as owner. Only the Print and Time Zones cases use it; the other
    // cases ignore it.
    std::function<QWidget*(QWidget* owner)> make;
    QAccessible::Role role;
    // Compared with the focus widget's objectName.
    QString firstFocus;
};

// Rebuilt on each call; each make call creates a new window that the caller owns.
static QMap<QString, WindowCase> windowCases()
{
    // The cast is valid only because everyWindowIsNamedAndHasItsRole always passes an EventsWindow
    // as owner.
    const auto print = [](QWidget* owner) -> QWidget* {
        return new EventPrintDialog(*static_cast<EventsWindow*>(owner), owner);
    };
    return {
        {"Events window",
         {[](QWidget*) { return new EventsWindow; }, QAccessible::Window, "dayGrid"}},
        {"Alarm Manager",
         {[](QWidget*) { return new AlarmManager; }, QAccessible::Window, "alarmList"}},
        {"Task Lists",
         {[](QWidget*) { return new TaskListsWindow; }, QAccessible::Window, "folderTree"}},
        {"Alarm",
         {[](QWidget*) {
              // Given a title before it is shown, as ringingAlarmIsAnnounced does too.
              auto* alarm = new AlarmWindow;
              alarm->setAlarm("Tea", {});
              return alarm;
          },
          QAccessible::AlertMessage, ""}},
        {"Reminder", {[](QWidget*) { return new ReminderWindow; }, QAccessible::Dialog, ""}},
        {"Missed Alarms",
         {[](QWidget*) { return new MissedAlarmsWindow; }, QAccessible::Window, ""}},
        {"Time Zones",
         {[](QWidget* owner) { return new TimeZonesWindow(owner); }, QAccessible::Dialog, ""}},
        {"Help",
         {[](QWidget*) -> QWidget* {
              // Opens the Contents topic of the help file the fixture writes, whose keywords meta
              // tag names Contents.
              return HelpWindow::showTopic(ApplicationDirectory() + u'/' + kHelpFileName,
                                           QStringLiteral("Contents"));
          },
          QAccessible::Window, ""}},
        {"Event editor", {[](QWidget*) { return new EventEditor; }, QAccessible::Dialog, ""}},
        {"Holiday Editor", {[](QWidget*) { return new HolidayEditor; }, QAccessible::Dialog, ""}},
        {"New holiday", {[](QWidget*) { return new NewHolidayDialog; }, QAccessible::Dialog, ""}},
        {"Public holidays",
         {[](QWidget*) { return new PublicHolidaysDialog(nullptr, 2026); }, QAccessible::Dialog,
          ""}},
        {"Calendar Preferences",
         {[](QWidget*) { return new CalendarPreferencesDialog; }, QAccessible::Dialog, ""}},
        {"Print", {print, QAccessible::Dialog, ""}},
        {"iCalendar import",
         {[](QWidget*) -> QWidget* {
              // A minimal iCalendar text with CRLF line endings and one all-day event on kToday.
              const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//T//EN\r\n"
                                      "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Walk\r\n"
                                      "DTSTART;VALUE=DATE:20261217\r\nEND:VEVENT\r\n"
                                      "END:VCALENDAR\r\n";
              return new IcalImportDialog(ReadIcalText(file, {"UTC", kToday}), "cal.ics", nullptr);
          },
          QAccessible::Dialog, ""}},
        {"Sync Settings",
         {[](QWidget*) { return new SyncSettingsDialog(std::make_unique<SilentFinder>(), {}); },
          QAccessible::Dialog, ""}},
        {"Preferences",
         {[](QWidget*) {
              return new PreferencesDialog(Autostart(QStringLiteral("/opt/Punctora/punctora"), {}));
          },
          QAccessible::Dialog, ""}},
        {"About", {[](QWidget*) { return new AboutBox; }, QAccessible::Dialog, ""}},
    };
}

void Tst_accessibility::everyWindowIsNamedAndHasItsRole_data()
{
    QTest::addColumn<QString>("window");
    // QMap keys come sorted, so the rows run in alphabetical order of window name.
    for (const QString& name : windowCases().keys())
        QTest::newRow(qPrintable(name)) << name;
}

void Tst_accessibility::everyWindowIsNamedAndHasItsRole()
{
    QFETCH(QString, window);
    // The name always comes from windowCases' own keys, so the lookup always finds its case.
    const WindowCase wanted = windowCases().value(window);
    // The print dialog belongs to an Events window.
    std::unique_ptr<EventsWindow> owner(new EventsWindow);
    // A QPointer, so it becomes null instead of dangling if the window is destroyed another way.
    QPointer<QWidget> shown = wanted.make(owner.get());
    // Turned off so closing during the test cannot delete the window before the explicit delete at
    // the end.
    shown->setAttribute(Qt::WA_DeleteOnClose, false);
    shown->show();
    // Waits until the window is on screen before its focus and accessible tree are read.
    QVERIFY(QTest::qWaitForWindowExposed(shown));

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(shown);
    QCOMPARE(iface->role(), wanted.role);
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    // An empty firstFocus means no focus check for that window.
    if (!wanted.firstFocus.isEmpty()) {
        QVERIFY(shown->focusWidget());
        QCOMPARE(shown->focusWidget()->objectName(), wanted.firstFocus);
    }
    // Every problem in the tree is collected first, so one failure lists them all.
    const QStringList problems = problemsOf(shown);
    if (!problems.isEmpty())
        QFAIL(qPrintable(problems.join(u'\n')));

    // A date field's drop-down calendar is a window of its own.
    if (auto* field = shown->findChild<DateField*>()) {
        // findChild returns one date field, so only one popup per window is checked; it is hidden
        // again after the walk.
        field->showPopup();
        const QStringList popupProblems = problemsOf(field->popup());
        field->popup()->hide();
        if (!popupProblems.isEmpty())
            QFAIL(qPrintable(popupProblems.join(u'\n')));
    }
    // Deleted before owner's unique_ptr destroys the EventsWindow that the print dialog was built
    // from.
    delete shown.data();
}

void Tst_accessibility::gridCellsNameWhatTheDayShows()
{
    // A holiday and two events on December 24 give the "holiday: Christmas Eve; events: 2" suffix
    // checked below.
    StoreHoliday(QDate(2026, 12, 24), "Christmas Eve");
    AddEvent(QDateTime(QDate(2026, 12, 24), QTime(9, 0)), kFormatThisDayOnly, "Church", {}, {}, 0);
    AddEvent(QDateTime(QDate(2026, 12, 24), QTime(18, 0)), kFormatThisDayOnly, "Dinner", {}, {}, 0);
    EventsWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(window.dayGrid);
    // The grid itself is named by the month and year it shows.
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("December 2026"));
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table);
    // December 2026 starts on a Tuesday: the first week begins with the last days of November.
    QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name),
             QStringLiteral("Sunday, November 29, 2026"));
    // Rows run Nov 29–Dec 5, Dec 6–12, Dec 13–19, Dec 20–26, so row 3, column 4 is Thursday
    // December 24.
    QCOMPARE(table->cellAt(3, 4)->text(QAccessible::Name),
             QStringLiteral("Thursday, December 24, 2026; holiday: Christmas Eve; events: 2"));
    // Row 2, column 4 is December 17, the pinned today.
    QAccessibleInterface* today = table->cellAt(2, 4);
    QCOMPARE(today->text(QAccessible::Name), QStringLiteral("Thursday, December 17, 2026; today"));
    QVERIFY(today->state().selected);
    // Today is the only selected cell.
    QCOMPARE(table->selectedCells(), QList<QAccessibleInterface*>{today});
    // Column 4's header is Thursday, confirming the week starts on Sunday in column 0.
    QCOMPARE(today->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
             QStringLiteral("Thursday"));
    // Hidden holidays are not spoken either.
    window.dayGrid->setColors([&] {
        CalendarColors colors = window.dayGrid->colors();
        colors.showHolidays = false;
        return colors;
    }());
    QCOMPARE(table->cellAt(3, 4)->text(QAccessible::Name),
             QStringLiteral("Thursday, December 24, 2026; events: 2"));
}

void Tst_accessibility::fieldsAreNamedByTheirLabels()
{
    // Never shown: the accessible interfaces are queried on the unshown widgets.
    AlarmManager manager;
    QAccessibleInterface* date =
        QAccessible::queryAccessibleInterface(manager.dateField->lineEdit());
    QCOMPARE(date->role(), QAccessible::SpinBox);
    QCOMPARE(date->text(QAccessible::Name), QStringLiteral("Date"));
    // The pinned clock's date in the short format.
    QCOMPARE(date->text(QAccessible::Value), QStringLiteral("12/17/26"));
    QAccessibleInterface* time =
        QAccessible::queryAccessibleInterface(manager.timeField->lineEdit());
    QCOMPARE(time->role(), QAccessible::SpinBox);
    QCOMPARE(time->text(QAccessible::Name), QStringLiteral("Time"));
    // A combo box is named by its label, not by the item it shows.
    manager.soundCombo->addItem(QStringLiteral("Bells.wav"));
    manager.soundCombo->setCurrentIndex(0);
    QAccessibleInterface* sound = QAccessible::queryAccessibleInterface(manager.soundCombo);
    QCOMPARE(sound->text(QAccessible::Name), QStringLiteral("Alarm Sound"));
    QCOMPARE(sound->text(QAccessible::Value), manager.soundCombo->currentText());

    // Text a screen reader writes is typed text: the field's rules hold and it hears of it.
    QSignalSpy edited(manager.timeField, &TimeField::textEdited);
    QAccessibleEditableTextInterface* editable = time->editableTextInterface();
    QVERIFY(editable);
    // Replaces the whole text: from 0 through the current character count.
    editable->replaceText(0, time->textInterface()->characterCount(), QStringLiteral("7:45 AM"));
    QCOMPARE(manager.timeField->time(), QTime(7, 45));
    // Exactly one edit signal for one replacement.
    QCOMPARE(edited.size(), 1);
    // "25:99" is not a valid time: the field keeps 7:45 and shows it again.
    editable->replaceText(0, time->textInterface()->characterCount(), QStringLiteral("25:99"));
    QCOMPARE(manager.timeField->time(), QTime(7, 45));
    QCOMPARE(time->text(QAccessible::Value), QStringLiteral("7:45 AM"));
}

void Tst_accessibility::gridKeysSendFocusWithTheNewDay_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("gridName");
    // From today, Thursday Dec 17, one Right press gives Friday Dec 18.
    QTest::newRow("right") << int(Qt::Key_Right) << 1 << "Friday, December 18, 2026"
                           << "December 2026";
    // One Up press gives the same weekday a week earlier.
    QTest::newRow("up") << int(Qt::Key_Up) << 1 << "Thursday, December 10, 2026"
                        << "December 2026";
    // Onto a day of the next month: the grid turns over and names the new month.
    QTest::newRow("down into January") << int(Qt::Key_Down) << 3 << "Thursday, January 7, 2027"
                                       << "January 2027";
}

void Tst_accessibility::gridKeysSendFocusWithTheNewDay()
{
    // Skipped, not failed, when no bridge or desktop is available; the reason is printed.
    if (!noBridgeReason().isEmpty())
        QSKIP(qPrintable(noBridgeReason()));
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QString, spoken);
    QFETCH(QString, gridName);
    EventsWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window is activated and focused, and QTRY_VERIFY polls until the grid really has focus.
    window.activateWindow();
    window.dayGrid->setFocus();
    QTRY_VERIFY(window.dayGrid->hasFocus());
    // Cleared after focusing, so the grid's own focus event does not count as a key's.
    focusNames().clear();
    for (int n = 0; n < presses; ++n)
        QTest::keyClick(window.dayGrid, Qt::Key(key));
    // Each press must raise at least one focus event; on failure, the names recorded are shown.
    QVERIFY2(focusNames().size() >= presses, qPrintable(focusNames().join(u'|')));
    QCOMPARE(focusNames().last(), spoken);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(window.dayGrid);
    // The grid's focus child must agree with the last focus event.
    QCOMPARE(grid->focusChild()->text(QAccessible::Name), spoken);
    QCOMPARE(grid->text(QAccessible::Name), gridName);
}

void Tst_accessibility::ringingAlarmIsAnnounced()
{
    if (!noBridgeReason().isEmpty())
        QSKIP(qPrintable(noBridgeReason()));
    QPointer<AlarmWindow> alarm = new AlarmWindow;
    alarm->setAlarm("Tea", {});
    // Setting the alarm alone raises no alert; only showing the window does, exactly once.
    QCOMPARE(alertCount(), 0);
    alarm->show();
    QCOMPARE(alertCount(), 1);
    delete alarm.data();
}

// On a desktop of the test's own (xcb, where Qt has its accessibility bridge), else offscreen.
int main(int argc, char** argv)
{
    // Where the desktop variable is unset, the run goes to RunOnOwnDesktop and its result is
    // returned; everything below runs only once it is set.
    if (!qEnvironmentVariableIsSet(kDesktopVariable))
        return RunOnOwnDesktop(argc, argv);
    // Declared before the application so it is destroyed after it; the launcher and private bus
    // outlive the app.
    AccessibilityBus bus;
    // The first non-empty reason wins: with no desktop, the bus is not even started.
    noBridgeReason() = NoDesktopReason();
    if (noBridgeReason().isEmpty())
        noBridgeReason() = bus.start();
    if (noBridgeReason().isEmpty()) {
        // Set only when the bus runs, and before the application object exists, so it starts with
        // them.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.sessionAddress());
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }
    // The program's own Application, as in PUNCTORA_APP_TEST_MAIN, but only after the bus setup
    // above.
    Application app(argc, argv);
    Tst_accessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
