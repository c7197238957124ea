/*
 * Tests the preferences dialog, the about box and the autostart entry against an AppFixture that
 * holds stored preferences and collects error reports, help topics and prompts. init gives every
 * test function, and every data row, a fresh fixture. cleanup runs pending deferred deletes before
 * dropping the fixture, so dialogs that delete themselves on close are gone first. Dialog tests
 * change values through the widgets and read them back through the fixture. The autostart tests
 * write and read the entry file under the fixture's home, and some make file writes fail on
 * purpose through FailFileWritesForTesting.
 */
#include "about_box.h"
#include "app_fixture.h"
#include "autostart.h"
#include "file_write.h"
#include "preferences_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace punctora;
using namespace punctora::test;

namespace {

// A fixed program path with no arguments, used wherever the test does not depend on what the
// autostart entry contains.
Autostart testAutostart()
{
    return Autostart(QStringLiteral("/opt/Punctora/punctora"), {});
}

// Reads the tick in column 0 of each start-up row, top to bottom. The rows map to "Open Calendar",
// "Open Alarm Manager" and "Open Task Lists" in that order, as the data of prefsShowStoredValues
// shows.
QList<bool> checkedRows(const PreferencesDialog& dialog)
{
    QList<bool> rows;
    for (int row = 0; row < dialog.startupList->rowCount(); ++row)
        rows << (dialog.startupList->item(row, 0)->checkState() == Qt::Checked);
    return rows;
}

// Any text other than "button" or "caption bar" falls through to Escape, which is how the "escape"
// row is served.
void closeDialog(PreferencesDialog* dialog, const QString& how)
{
    if (how == QLatin1String("button"))
        QTest::mouseClick(dialog->closeButton, Qt::LeftButton);
    else if (how == QLatin1String("caption bar"))
        dialog->close();
    else
        QTest::keyClick(dialog, Qt::Key_Escape);
}

} // namespace

class Tst_app_dialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Called before each data row as well, so no stored preference carries over from one row to
    // the next.
    void init() { fixture = std::make_unique<AppFixture>(); }
    void cleanup()
    {
        // Dialogs closed during the test are deleted through deferred deletes; running them here
        // destroys the dialogs before the fixture they read and write.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fixture.reset();
    }

    // Columns: the stored tray text, the three stored start-up texts, the expected combo index,
    // the expected ticks and whether one error is reported. In "fresh", empty texts give index 0
    // with only the calendar ticked, so an empty start-up value reads as its default. "out of
    // range" ("7") gives index -1 with no report, while "abc" gives -1 with one report.
    void prefsShowStoredValues_data()
    {
        QTest::addColumn<QString>("tray");
        QTest::addColumn<QStringList>("startup");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<bool>>("rows");
        QTest::addColumn<bool>("error");
        QTest::newRow("fresh") << "" << QStringList{"", "", ""} << 0
                               << QList<bool>{true, false, false} << false;
        QTest::newRow("task lists, all on") << "2" << QStringList{"Yes", "Yes", "Yes"} << 2
                                            << QList<bool>{true, true, true} << false;
        QTest::newRow("calendar off") << "1" << QStringList{"No", "No", "Yes"} << 1
                                      << QList<bool>{false, false, true} << false;
        QTest::newRow("out of range")
            << "7" << QStringList{"", "Yes", ""} << -1 << QList<bool>{true, true, false} << false;
        // A damaged value is reported, and the start-up rows still show what is stored.
        QTest::newRow("not a number") << "abc" << QStringList{"No", "Yes", "Yes"} << -1
                                      << QList<bool>{false, true, true} << true;
    }
    void prefsShowStoredValues()
    {
        QFETCH(QString, tray);
        QFETCH(QStringList, startup);
        QFETCH(int, index);
        QFETCH(QList<bool>, rows);
        QFETCH(bool, error);
        fixture->setPreference(QStringLiteral("Tray Double Click"), tray);
        fixture->setPreference(QStringLiteral("Open Calendar"), startup.at(0));
        fixture->setPreference(QStringLiteral("Open Alarm Manager"), startup.at(1));
        fixture->setPreference(QStringLiteral("Open Task Lists"), startup.at(2));
        // The QPointer turns null if the dialog deletes itself, so any later use would show up as
        // a null pointer rather than a freed object.
        QPointer<PreferencesDialog> dialog = new PreferencesDialog(testAutostart());
        dialog->show();
        QCOMPARE(dialog->trayWindowCombo->currentIndex(), index);
        QCOMPARE(checkedRows(*dialog), rows);
        // QTRY_COMPARE processes events while it waits, so a report sent through the event loop
        // has time to arrive.
        QTRY_COMPARE(fixture->errors.size(), error ? 1 : 0);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Punctora Preferences"));
        // Nothing is written by merely looking.
        QCOMPARE(fixture->preference(QStringLiteral("Tray Double Click")), tray);
        // Closing stores the start-up rows, but the tray value, even a damaged one, stays exactly
        // as it was stored.
        dialog->close();
        QCOMPARE(fixture->preference(QStringLiteral("Tray Double Click")), tray);
    }

    void prefsEveryCloseStoresRows_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Close button") << "button";
        QTest::newRow("caption bar") << "caption bar";
        QTest::newRow("Escape") << "escape";
    }
    void prefsEveryCloseStoresRows()
    {
        QFETCH(QString, how);
        QPointer<PreferencesDialog> dialog = new PreferencesDialog(testAutostart());
        dialog->show();
        // Key clicks go to a window only after it is exposed, so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The tray choice is stored the moment it is made.
        dialog->trayWindowCombo->setFocus();
        // Two Down presses move the combo from index 0 to 2, and "2" is expected in the store at
        // once, before any close.
        QTest::keyClick(dialog->trayWindowCombo, Qt::Key_Down);
        QTest::keyClick(dialog->trayWindowCombo, Qt::Key_Down);
        QCOMPARE(dialog->trayWindowCombo->currentIndex(), 2);
        QCOMPARE(fixture->preference(QStringLiteral("Tray Double Click")), QStringLiteral("2"));
        // The start-up rows, unlike the tray choice, are not written while the dialog is open.
        QVERIFY(fixture->preference(QStringLiteral("Open Calendar")).isEmpty());
        dialog->startupList->item(0, 0)->setCheckState(Qt::Unchecked);
        dialog->startupList->item(2, 0)->setCheckState(Qt::Checked);
        // Each close path must store the ticks: calendar unticked gives "No", the untouched alarm
        // manager stays "No", and task lists ticked gives "Yes".
        closeDialog(dialog, how);
        QCOMPARE(fixture->preference(QStringLiteral("Open Calendar")), QStringLiteral("No"));
        QCOMPARE(fixture->preference(QStringLiteral("Open Alarm Manager")), QStringLiteral("No"));
        QCOMPARE(fixture->preference(QStringLiteral("Open Task Lists")), QStringLiteral("Yes"));
        QCOMPARE(fixture->preference(QStringLiteral("Tray Double Click")), QStringLiteral("2"));
        // Every close path ends in the dialog deleting itself, which the QPointer shows once the
        // deferred delete has run.
        QTRY_VERIFY(dialog.isNull());
    }

    // Closing an untouched dialog writes the default ticks (Yes, No, No) but leaves the tray
    // choice unset, because none was made.
    void prefsFreshCloseStoresDefaults()
    {
        auto* dialog = new PreferencesDialog(testAutostart());
        dialog->show();
        dialog->close();
        QCOMPARE(fixture->preference(QStringLiteral("Open Calendar")), QStringLiteral("Yes"));
        QCOMPARE(fixture->preference(QStringLiteral("Open Alarm Manager")), QStringLiteral("No"));
        QCOMPARE(fixture->preference(QStringLiteral("Open Task Lists")), QStringLiteral("No"));
        QVERIFY(fixture->preference(QStringLiteral("Tray Double Click")).isEmpty());
    }

    // Two dialogs open at once each write all three rows from their own ticks on close. fromKey
    // (calendar unticked) writes "No", and then fromMenu, which still has the calendar ticked plus
    // the alarm manager, overwrites it with Yes and Yes.
    void prefsLastClosedWins()
    {
        auto* fromMenu = new PreferencesDialog(testAutostart());
        auto* fromKey = new PreferencesDialog(testAutostart());
        fromMenu->show();
        fromKey->show();
        fromMenu->startupList->item(1, 0)->setCheckState(Qt::Checked);
        fromKey->startupList->item(0, 0)->setCheckState(Qt::Unchecked);
        fromKey->close();
        QCOMPARE(fixture->preference(QStringLiteral("Open Calendar")), QStringLiteral("No"));
        fromMenu->close();
        QCOMPARE(fixture->preference(QStringLiteral("Open Calendar")), QStringLiteral("Yes"));
        QCOMPARE(fixture->preference(QStringLiteral("Open Alarm Manager")), QStringLiteral("Yes"));
    }

    void helpButtonsOpenContents_data()
    {
        QTest::addColumn<bool>("about");
        QTest::newRow("preferences") << false;
        QTest::newRow("about box") << true;
    }
    // The same check runs for both dialogs through their own help buttons. The about box is given
    // a file that does not exist, since only its help button matters here.
    void helpButtonsOpenContents()
    {
        QFETCH(bool, about);
        std::unique_ptr<QDialog> dialog;
        QPushButton* help = nullptr;
        if (about) {
            auto* box = new AboutBox(nullptr, QStringLiteral("/nonexistent"));
            help = box->helpButton;
            dialog.reset(box);
        } else {
            auto* prefs = new PreferencesDialog(testAutostart());
            help = prefs->helpButton;
            dialog.reset(prefs);
        }
        // The unique_ptr deletes the dialog at the end; without this line a close would also
        // delete it.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();
        QTest::mouseClick(help, Qt::LeftButton);
        // A single click asks for exactly one topic, "Contents", and the dialog stays open.
        QCOMPARE(fixture->helpTopics(), QStringList{QStringLiteral("Contents")});
        QVERIFY(dialog->isVisible());
    }

    // The program path and one argument both hold spaces, so the written Exec line must quote
    // every piece. Ticking writes the entry at once, a new dialog reads its tick back from the
    // file, and unticking deletes the file.
    void autostartFromPreferences()
    {
        const Autostart autostart(QStringLiteral("/opt/My Apps/punctora"),
                                  {QStringLiteral("--home"), QStringLiteral("/home/u/Dia ries")});
        const QString entry =
            fixture->home.filePath(QStringLiteral("config/autostart/punctora.desktop"));
        // The entry path lies under the fixture's home, so this test never touches the user's own
        // autostart folder.
        QCOMPARE(Autostart::entryPath(), entry);
        auto* dialog = new PreferencesDialog(autostart);
        dialog->show();
        QVERIFY(!dialog->autostartCheck->isChecked());
        QTest::mouseClick(dialog->autostartCheck, Qt::LeftButton);
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
        QVERIFY(text.contains(
            QStringLiteral("\nExec=\"/opt/My Apps/punctora\" \"--home\" \"/home/u/Dia ries\"\n")));
        file.close();
        dialog->close();
        // A new dialog shows the entry, and unticking removes it.
        dialog = new PreferencesDialog(autostart);
        dialog->show();
        QVERIFY(dialog->autostartCheck->isChecked());
        QTest::mouseClick(dialog->autostartCheck, Qt::LeftButton);
        QVERIFY(!QFile::exists(entry));
        // An entry that cannot be written is no tick and a notice, not a silent failure.
        FailFileWritesForTesting(QStringLiteral("No space left on device"));
        QTest::mouseClick(dialog->autostartCheck, Qt::LeftButton);
        FailFileWritesForTesting({});
        QVERIFY(!dialog->autostartCheck->isChecked());
        QVERIFY(!QFile::exists(entry));
        QCOMPARE(fixture->prompter.asked.size(), 1);
        dialog->close();
    }

    // The entry counts only when it starts this home: another home's entry (a copy started
    // with --home) is neither shown as ours nor removed by unticking.
    void autostartJudgedByTheHomeItStarts_data()
    {
        // Columns: the arguments of the entry's writer, lines appended to the entry afterwards,
        // the arguments of the reader and whether the reader counts the entry as its own.
        // "--home=/home/u/Dia ries/" matches "--home" followed by "/home/u/Dia ries", so the "="
        // form and a trailing slash do not make it another home. "Hidden=true" makes even a
        // matching entry not count.
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QString>("extraLines");
        QTest::addColumn<QStringList>("ours");
        QTest::addColumn<bool>("enabled");
        const QStringList diaries{QStringLiteral("--home"), QStringLiteral("/home/u/Dia ries")};
        const QStringList odd{QStringLiteral("--home"), QStringLiteral("/tmp/a \"b\" $c\\d 100%")};
        QTest::newRow("this home") << diaries << QString() << diaries << true;
        QTest::newRow("the same home, written otherwise")
            << QStringList{QStringLiteral("--home=/home/u/Dia ries/")} << QString() << diaries
            << true;
        QTest::newRow("quotes, dollars, backslashes, percent") << odd << QString() << odd << true;
        QTest::newRow("another home")
            << QStringList{QStringLiteral("--home"), QStringLiteral("/srv/other")} << QString()
            << diaries << false;
        QTest::newRow("the default home's entry") << QStringList() << QString() << diaries << false;
        QTest::newRow("both the default home")
            << QStringList() << QString() << QStringList() << true;
        QTest::newRow("hidden by the desktop")
            << diaries << QStringLiteral("Hidden=true\n") << diaries << false;
    }
    void autostartJudgedByTheHomeItStarts()
    {
        QFETCH(QStringList, written);
        QFETCH(QString, extraLines);
        QFETCH(QStringList, ours);
        QFETCH(bool, enabled);
        // The writer uses a different program path from the reader, yet the "this home" row still
        // counts as ours, so only the started home decides the match.
        const Autostart writer(QStringLiteral("/usr/bin/punctora"), written);
        QVERIFY(writer.setEnabled(true));
        if (!extraLines.isEmpty()) {
            QFile file(Autostart::entryPath());
            QVERIFY(file.open(QIODevice::Append));
            file.write(extraLines.toUtf8());
        }
        const Autostart autostart(QStringLiteral("/opt/Punctora/punctora"), ours);
        QCOMPARE(autostart.isEnabled(), enabled);
        // Unticking succeeds either way but removes only an entry that counts as ours, so the file
        // survives exactly when enabled is false.
        QVERIFY(autostart.setEnabled(false));
        QCOMPARE(QFile::exists(Autostart::entryPath()), !enabled);
        // Any entry left over is removed, so no row's file is seen by the next row.
        QFile::remove(Autostart::entryPath());
    }

    void missedAlarmDaysInPreferences()
    {
        // Opening the dialog must not rewrite the stored value, and changing the spin box stores
        // the new value at once.
        fixture->setPreference(QStringLiteral("Missed Alarm Days"), QStringLiteral("3"));
        auto* dialog = new PreferencesDialog(testAutostart());
        dialog->show();
        QCOMPARE(dialog->missedDaysSpin->value(), 3);
        QCOMPARE(fixture->preference(QStringLiteral("Missed Alarm Days")), QStringLiteral("3"));
        dialog->missedDaysSpin->setValue(0);
        QCOMPARE(fixture->preference(QStringLiteral("Missed Alarm Days")), QStringLiteral("0"));
        // At 0 the spin box shows words instead of the number.
        QCOMPARE(dialog->missedDaysSpin->text(), QStringLiteral("Never show them"));
        dialog->close();
    }

    void autostartEnableGivesTheReason()
    {
        const Autostart autostart = testAutostart();
        FailFileWritesForTesting(QStringLiteral("No space left on device"));
        // enable returns the failure reason, or nullopt on success. A failed enable must leave no
        // entry, and a retry after writes work again succeeds.
        const std::optional<QString> reason = autostart.enable();
        FailFileWritesForTesting({});
        QVERIFY(reason && reason->contains(QStringLiteral("No space left on device")));
        QVERIFY(!autostart.isEnabled());
        QCOMPARE(autostart.enable(), std::nullopt);
        QVERIFY(autostart.isEnabled());
    }

    // Expected Exec texts. Each piece is put in double quotes, dollar, quote and backslash get a
    // backslash in front, and every backslash is then doubled, so "$" becomes two backslashes and
    // "$", one backslash becomes four, and "%" becomes "%%".
    void autostartExecQuoting_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/punctora"
                               << "\"/usr/bin/punctora\"";
        QTest::newRow("dollar and quote") << "/a$b/p\"q"
                                          << "\"/a\\\\$b/p\\\\\"q\"";
        QTest::newRow("backslash") << "/a\\b"
                                   << "\"/a\\\\\\\\b\"";
        QTest::newRow("percent") << "/100%/punctora"
                                 << "\"/100%%/punctora\"";
    }
    void autostartExecQuoting()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(Autostart(program, {}).execLine(), exec);
    }

    // The built program carries a version record and gives "Version: " followed by the version. A
    // plain file or a missing one gives "Version: " with nothing after it. An empty file column
    // means the test makes the plain file itself.
    void aboutVersionLine_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("label");
        QTest::newRow("stamped program") << QStringLiteral(PUNCTORA_EXECUTABLE)
                                         << QStringLiteral("Version: " PUNCTORA_VERSION_TEXT);
        QTest::newRow("file without record") << QString() << QStringLiteral("Version: ");
        QTest::newRow("missing file")
            << QStringLiteral("/nonexistent/punctora") << QStringLiteral("Version: ");
    }
    void aboutVersionLine()
    {
        QFETCH(QString, file);
        QFETCH(QString, label);
        // The plain file is 4096 bytes of 'x', closed when it goes out of scope, before the about
        // box reads it.
        if (file.isEmpty()) {
            file = fixture->home.filePath(QStringLiteral("plain"));
            QFile plain(file);
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.write(QByteArray(4096, 'x'));
        }
        QPointer<AboutBox> box = new AboutBox(nullptr, file);
        QCOMPARE(box->versionLabel->text(), label);
        QCOMPARE(box->windowTitle(), QStringLiteral("C"));
        box->show();
        // The shown box has a fixed size of 455 by 269, and its close button deletes it.
        QCOMPARE(box->size(), QSize(455, 269));
        QTest::mouseClick(box->closeButton, Qt::LeftButton);
        QTRY_VERIFY(box.isNull());
    }

private:
    // Created by init and reset by cleanup for every test function and data row.
    std::unique_ptr<AppFixture> fixture;
};

PUNCTORA_APP_TEST_MAIN(Tst_app_dialogs)
#include "tst_app_dialogs.moc"
