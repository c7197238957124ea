/*
 * Tests the new-event and edit-event dialog in a test home whose clock is fixed at 10:20 on 15
 * December 2026 and whose data folder holds four one-colour pictures and a help file. The dialog
 * is filled with setDateText, setTimeText and the widgets, then saved or closed by simulated
 * clicks and keys. In new mode Save files the event in the settings store, under a day key that
 * depends on the chosen frequency. In edit mode Save stores nothing and returns the edited row
 * through savedRow(). Refusals and the replace question go through the home's prompter, which
 * records each message and its flags and answers from a queue.
 */
#include "event_editor.h"

#include "calendar_store.h"
#include "clock.h"
#include "date_field.h"
#include "date_format.h"
#include "icon_grid.h"
#include "settings_store.h"
#include "test_home.h"
#include "time_field.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace punctora;

namespace {

// The message Save shows when the description is empty; the invalid date and invalid time messages
// are written inline in refusedSave_data.
const QString kEmptyDescription =
    QStringLiteral("You must enter a description before saving this new event.");
const QString kReplaceQuestion =
    QStringLiteral("You already have an event for this date and time. Do you want to replace it?");

QString read(const QString& key, const QString& name)
{
    // Reads one value from Events\<key>, where key may carry subkeys, for example "Mon\Events".
    return ReadSetting(kRootPath, QStringLiteral("Events\\") + key, name);
}

// Clicks the radio item on its round indicator, where a user clicks.
void chooseFrequency(EventEditor* dialog, int item)
{
    QAbstractButton* radio = dialog->frequencyGroup->button(item);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    // Checking the group's checked id makes a click that missed the indicator fail here, not later
    // in the calling test.
    QCOMPARE(dialog->frequencyGroup->checkedId(), item);
}

void writePicture(const QString& path, QColor colour)
{
    // A 16 by 16 picture of one colour in BMP format; QVERIFY inside this helper returns only from
    // the helper, not from the test.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "BMP"));
}

} // namespace

class TestNewEvent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void layout();
    void newEventFiling_data();
    void newEventFiling();
    void iconChoice_data();
    void iconChoice();
    void refusedSave_data();
    void refusedSave();
    void replaceQuestion_data();
    void replaceQuestion();
    void todayKeyReadsBackInThisCentury();
    void editModeReturnsRow();
    void fillingFromRow();
    void cancelAndEscape();
    void tabFollowsReadingOrder();
    void help();

private:
    // Passing a row, even an empty one, opens the dialog in edit mode; with no row it is a new
    // event.
    std::unique_ptr<EventEditor> newDialog(std::optional<EventEntry> row = std::nullopt)
    {
        auto dialog = std::make_unique<EventEditor>(nullptr, std::move(row));
        dialog->show();
        return dialog;
    }
    // A store key count: what Save may have written.
    int eventKeyCount() const
    {
        // Each filed day key, such as "Mon" or "3/15/99", is one subkey, so 0 means Save wrote
        // nothing and 1 means it wrote a single day.
        return m_home->store->subkeyNames(JoinKeyPath(kRootPath, QStringLiteral("Events"))).size();
    }

    // Supplies the fixed clock, the prompter, the help recorder and the settings store; remade for
    // every test.
    std::unique_ptr<test::TestHome> m_home;
};

void TestNewEvent::init()
{
    m_home = std::make_unique<test::TestHome>(); // IDNO when the prompter's queue runs dry
    // Tuesday 15 December 2026, 10:20 in the morning.
    m_home->now = QDateTime(QDate(2026, 12, 15), QTime(10, 20, 45));
    // The help button reaches the help service only when this file exists; the help test depends
    // on it.
    test::writeFile(m_home->filePath(QStringLiteral("Help/index.html")), {});
    // Four pictures, Image0 to Image3; layout expects the icon grid to load exactly these four.
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("Event Images"))));
    const QList<QColor> colours = {Qt::white, Qt::red, Qt::green, Qt::blue};
    for (int n = 0; n < colours.size(); ++n)
        writePicture(m_home->filePath(QStringLiteral("Event Images/Image%1.bmp").arg(n)),
                     colours.at(n));
}

void TestNewEvent::cleanup()
{
    m_home.reset();
}

void TestNewEvent::layout()
{
    auto dialog = newDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Event"));
    // The dialog opens at a fixed size.
    QCOMPARE(dialog->size(), QSize(421, 293));
    QVERIFY(!dialog->isEditMode());
    QVERIFY(dialog->helpButton->x() < dialog->saveButton->x());
    QVERIFY(dialog->saveButton->x() < dialog->cancelButton->x());
    // None of the three buttons is a default or auto-default button, and each sits below the
    // location field.
    for (QPushButton* b : {dialog->helpButton, dialog->saveButton, dialog->cancelButton}) {
        QVERIFY(!b->isDefault());
        QVERIFY(!b->autoDefault());
        QVERIFY(b->y() > dialog->locationEdit->mapTo(dialog.get(), QPoint()).y());
    }
    QCOMPARE(dialog->frequencyGroup->checkedId(), 0);
    QCOMPARE(dialog->frequencyGroup->button(3)->text(), QStringLiteral("Yearly"));
    for (QCheckBox* c : {dialog->dayBeforeCheck, dialog->weekBeforeCheck,
                         dialog->twoWeeksBeforeCheck, dialog->monthBeforeCheck})
        QVERIFY(!c->isChecked());
    QCOMPARE(dialog->iconGrid->currentIconNumber(), 0);
    // No picture list given: the pictures come from the data directory.
    QCOMPARE(dialog->iconGrid->images().count(), 4);
    // Every column of the grid is visible.
    QVERIFY(dialog->iconGrid->viewport()->width() >= IconGrid::kColumns * IconGrid::kPitch - 1);
    // The field labels as the dialog names them, each beside its field.
    QStringList labels;
    // Joins each label's text to its buddy's object name, so both the wording and the pairing are
    // checked together.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        labels.append(label->text() + QLatin1Char('>') + label->buddy()->objectName());
    labels.sort();
    // The checkboxes and buttons carry their text themselves and have no labels, so these are
    // checked only by object name.
    for (const char* name : {"dayBeforeCheck", "weekBeforeCheck", "twoWeeksBeforeCheck",
                             "monthBeforeCheck", "helpButton", "saveButton", "cancelButton"})
        QVERIFY2(dialog->findChild<QWidget*>(QLatin1String(name)), name);
    QCOMPARE(labels, (QStringList{"Date:>dateField", "Description:>descriptionEdit",
                                  "Icon:>iconGrid", "Location:>locationEdit", "Time:>timeField"}));
}

void TestNewEvent::newEventFiling_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("dayKey");
    QTest::addColumn<QString>("timeKey");

    // Monday 15 March 1999.
    QTest::newRow("untouched midnight time") << 0 << "12:00 AM"
                                             << "Dentist"
                                             << "3/15/99"
                                             << "12:00 AM";
    QTest::newRow("weekly on a Monday") << 1 << "9:30 AM"
                                        << "Choir"
                                        << "Mon"
                                        << "9:30 AM";
    QTest::newRow("monthly") << 2 << "9:30 AM"
                             << "Rent"
                             << "15"
                             << "9:30 AM";
    QTest::newRow("yearly") << 3 << "9:30 AM"
                            << "Birthday"
                            << "3/15"
                            << "9:30 AM";
    // A time typed without AM or PM is stored as "2:30 PM" here, not as the morning.
    QTest::newRow("typed without AM/PM") << 0 << "2:30"
                                         << "Call"
                                         << "3/15/99"
                                         << "2:30 PM";
    // A description with several lines, including an empty one, must read back unchanged.
    QTest::newRow("several lines") << 0 << "9:30 AM"
                                   << "Line one\nLine two\n\nLast"
                                   << "3/15/99"
                                   << "9:30 AM";
}

void TestNewEvent::newEventFiling()
{
    QFETCH(int, frequency);
    QFETCH(QString, timeText);
    QFETCH(QString, description);
    QFETCH(QString, dayKey);
    QFETCH(QString, timeKey);

    auto dialog = newDialog();
    dialog->setDateText(QStringLiteral("3/15/99"));
    dialog->setTimeText(timeText);
    dialog->descriptionEdit->setPlainText(description);
    dialog->locationEdit->setText(QStringLiteral("Town hall"));
    chooseFrequency(dialog.get(), frequency);
    QTest::mouseClick(dialog->weekBeforeCheck, Qt::LeftButton);
    QTest::mouseClick(dialog->saveButton, Qt::LeftButton);

    // A valid new event is saved without any message, closes the dialog as accepted and writes
    // exactly one day key.
    QVERIFY(m_home->prompter.asked.isEmpty());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(eventKeyCount(), 1);
    // Description, location and each ticked reminder are stored under their own subkey of the day
    // key, named by the time key; an unticked reminder such as Day Before is not written.
    QCOMPARE(read(dayKey + QStringLiteral("\\Events"), timeKey), description);
    QCOMPARE(read(dayKey + QStringLiteral("\\Locations"), timeKey), QStringLiteral("Town hall"));
    QCOMPARE(read(dayKey + QStringLiteral("\\Reminders\\Week Before"), timeKey),
             QStringLiteral("Yes"));
    QCOMPARE(read(dayKey + QStringLiteral("\\Reminders\\Day Before"), timeKey), QString());
}

void TestNewEvent::iconChoice_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("eventIcon");
    QTest::addColumn<QString>("dayIcon");

    // Cell (0, 0) is icon 0, which stores no event icon and keeps the day's existing CalIndex of
    // 3.
    QTest::newRow("unchanged cell: no icon, day icon kept") << 0 << 0 << ""
                                                            << "3";
    // Cell (1, 2) is icon 13, that is 1 times 11 plus 2, and it also becomes the day's icon.
    QTest::newRow("another cell becomes the day icon") << 1 << 2 << "13"
                                                       << "13";
}

void TestNewEvent::iconChoice()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, eventIcon);
    QFETCH(QString, dayIcon);

    WriteSetting(kRootPath, QStringLiteral("Events\\3/15/99"), QStringLiteral("CalIndex"),
                 QStringLiteral("3"));
    auto dialog = newDialog();
    dialog->setDateText(QStringLiteral("3/15/99"));
    dialog->setTimeText(QStringLiteral("9:30 AM"));
    dialog->descriptionEdit->setPlainText(QStringLiteral("Party"));
    // Choose the cell as a user does: by clicking it.
    dialog->iconGrid->scrollToCell(row);
    QTest::mouseClick(dialog->iconGrid->viewport(), Qt::LeftButton, {},
                      dialog->iconGrid->cellRect(row, column).center());
    // The grid numbers its cells row by row, eleven to a row.
    QCOMPARE(dialog->iconGrid->currentIconNumber(), row * 11 + column);
    QTest::mouseClick(dialog->saveButton, Qt::LeftButton);

    QCOMPARE(read(QStringLiteral("3/15/99\\Icons"), QStringLiteral("9:30 AM")), eventIcon);
    QCOMPARE(read(QStringLiteral("3/15/99"), QStringLiteral("CalIndex")), dayIcon);
}

void TestNewEvent::refusedSave_data()
{
    QTest::addColumn<QString>("dateText");
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty description") << "3/15/99"
                                       << "9:30 AM"
                                       << "" << kEmptyDescription;
    QTest::newRow("date missing its day") << "3/"
                                          << "9:30 AM"
                                          << "Party"
                                          << "Please enter a valid date for this event.";
    QTest::newRow("no such date") << "2/30/99"
                                  << "9:30 AM"
                                  << "Party"
                                  << "Please enter a valid date for this event.";
    QTest::newRow("empty time") << "3/15/99"
                                << ""
                                << "Party"
                                << "Please enter a valid time for this event.";
}

void TestNewEvent::refusedSave()
{
    QFETCH(QString, dateText);
    QFETCH(QString, timeText);
    QFETCH(QString, description);
    QFETCH(QString, message);

    // Each refusal must hold in both modes: one message with an information icon, the dialog stays
    // open, the typed text stays, no row is returned and nothing is stored.
    for (bool editMode : {false, true}) {
        m_home->prompter.asked.clear();
        // EventEntry{} is enough for edit mode; the fields are then filled from this row's text.
        auto dialog = editMode ? newDialog(EventEntry{}) : newDialog();
        dialog->setDateText(dateText);
        dialog->setTimeText(timeText);
        dialog->descriptionEdit->setPlainText(description);
        QTest::mouseClick(dialog->saveButton, Qt::LeftButton);

        QCOMPARE(m_home->prompter.asked, QStringList{message});
        QCOMPARE(m_home->prompter.flags.last(), unsigned(MB_OK | MB_ICONINFORMATION));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->dateField->text(), dateText); // the user's input stays as typed
        QCOMPARE(dialog->savedRow(), std::nullopt);
        QCOMPARE(eventKeyCount(), 0);
    }
}

void TestNewEvent::replaceQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("stillOpen");

    // No is the answer the prompter gives when its queue runs dry, and MB_DEFBUTTON2 makes No the
    // default button.
    QTest::newRow("No keeps the old event and the dialog") << int(IDNO) << "Old" << true;
    QTest::newRow("Yes replaces it") << int(IDYES) << "New" << false;
}

void TestNewEvent::replaceQuestion()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    QFETCH(bool, stillOpen);

    // An existing weekly event on Monday at 9:30, stored with a location, a Day Before reminder
    // and icon 2.
    AddEvent(QDateTime(QDate(1999, 3, 15), QTime(9, 30)), kFormatWeekly, QStringLiteral("Old"),
             QStringLiteral("Here"), {true, false, false, false}, 2);
    auto dialog = newDialog();
    // 22 March 1999 is also a Monday, so a weekly event at 9:30 maps to the same "Mon" key and
    // time key and triggers the question.
    dialog->setDateText(QStringLiteral("3/22/99")); // another Monday
    dialog->setTimeText(QStringLiteral("9:30 AM"));
    dialog->descriptionEdit->setPlainText(QStringLiteral("New"));
    chooseFrequency(dialog.get(), 1);
    m_home->prompter.answers = {answer};
    QTest::mouseClick(dialog->saveButton, Qt::LeftButton);

    QCOMPARE(m_home->prompter.asked, QStringList{kReplaceQuestion});
    QCOMPARE(m_home->prompter.flags.last(), unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    QCOMPARE(dialog->isVisible(), stillOpen);
    QCOMPARE(read(QStringLiteral("Mon\\Events"), QStringLiteral("9:30 AM")), stored);
    // Yes replaces the whole entry: the new event has no location or reminders, so the old ones
    // are gone, not merged.
    QCOMPARE(read(QStringLiteral("Mon\\Locations"), QStringLiteral("9:30 AM")),
             stillOpen ? QStringLiteral("Here") : QString());
    QCOMPARE(read(QStringLiteral("Mon\\Reminders\\Day Before"), QStringLiteral("9:30 AM")),
             stillOpen ? QStringLiteral("Yes") : QString());
    // Whatever the answer, the dialog keeps the description the user typed.
    QCOMPARE(dialog->descriptionEdit->toPlainText(), QStringLiteral("New"));
}

void TestNewEvent::todayKeyReadsBackInThisCentury()
{
    // The tray fills in today's date key, "12/15/26": a Tuesday in 2026, a Wednesday in
    // 1926. A weekly event must be filed under the day the user sees.
    auto dialog = newDialog();
    dialog->setDateText(DateKey(Clock::today()));
    dialog->setTimeText(TimeKey(Clock::now().time()));
    dialog->descriptionEdit->setPlainText(QStringLiteral("Gym"));
    chooseFrequency(dialog.get(), 1);
    QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
    QCOMPARE(read(QStringLiteral("Tue\\Events"), QStringLiteral("10:20 AM")),
             QStringLiteral("Gym"));
    // One key only: the event is filed under "Tue" and nothing is written under another weekday.
    QCOMPARE(eventKeyCount(), 1);
}

void TestNewEvent::editModeReturnsRow()
{
    EventEntry row;
    row.timeKey = QStringLiteral("9:30 AM");
    row.description = QStringLiteral("Choir");
    row.location = QStringLiteral("Church");
    row.listedDayKey = QStringLiteral("3/15/99");
    row.iconNumber = 2;
    row.reminders = {QStringLiteral("Yes"), QString(), QString(), QString()};
    row.frequencyFormat = kFormatThisDayOnly;
    row.listedDateKey = QStringLiteral("3/15/99");

    // Edit mode needs setFieldsFromEntry as well; the constructor's row alone does not fill the
    // fields.
    auto dialog = newDialog(row);
    QVERIFY(dialog->isEditMode());
    dialog->setFieldsFromEntry(row);
    // A one-time event becomes weekly at another time, without reminders and icon.
    chooseFrequency(dialog.get(), 1);
    dialog->timeField->lineEdit()->clear();
    // "7:05" typed with no AM or PM reads back as "7:05 PM".
    QTest::keyClicks(dialog->timeField->lineEdit(), QStringLiteral("7:05"));
    QTest::mouseClick(dialog->dayBeforeCheck, Qt::LeftButton);
    QTest::mouseClick(dialog->monthBeforeCheck, Qt::LeftButton);
    // Cell (0, 0) clears the icon, so the returned row has iconNumber 0.
    dialog->iconGrid->setCurrentCell(0, 0);
    QTest::mouseClick(dialog->saveButton, Qt::LeftButton);

    // Only the edited fields change; listedDayKey becomes "Mon" because a weekly event on 3/15/99
    // is listed by its weekday, and listedDateKey stays "3/15/99".
    EventEntry expected = row;
    expected.timeKey = QStringLiteral("7:05 PM");
    expected.listedDayKey = QStringLiteral("Mon");
    expected.iconNumber = 0;
    expected.reminders = {QString(), QString(), QString(), QStringLiteral("Yes")};
    expected.frequencyFormat = kFormatWeekly;
    QCOMPARE(dialog->savedRow(), std::optional(expected));
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(m_home->prompter.asked.isEmpty());
    QCOMPARE(eventKeyCount(), 0); // the Events window stores the day, not the editor
}

void TestNewEvent::fillingFromRow()
{
    EventEntry row;
    row.timeKey = QStringLiteral("11:15 PM");
    row.description = QStringLiteral("Two\nlines");
    row.location = QStringLiteral("Park");
    row.listedDayKey = QStringLiteral("3/15");
    row.iconNumber = 25;
    row.reminders = {QStringLiteral("yes"), QStringLiteral("Yes"), QString(),
                     QStringLiteral("Yes")};
    row.frequencyFormat = kFormatYearly;
    row.listedDateKey = QStringLiteral("3/15/99");

    auto dialog = newDialog(row);
    dialog->setFieldsFromEntry(row);
    // The date field is filled from listedDateKey "3/15/99", not from the yearly listedDayKey
    // "3/15".
    QCOMPARE(dialog->dateField->text(), QStringLiteral("3/15/99"));
    QCOMPARE(dialog->timeField->text(), QStringLiteral("11:15 PM"));
    QCOMPARE(dialog->descriptionEdit->toPlainText(), row.description);
    QCOMPARE(dialog->locationEdit->text(), row.location);
    QVERIFY(!dialog->dayBeforeCheck->isChecked()); // only exactly "Yes" ticks a box
    QVERIFY(dialog->weekBeforeCheck->isChecked());
    QVERIFY(!dialog->twoWeeksBeforeCheck->isChecked());
    QVERIFY(dialog->monthBeforeCheck->isChecked());
    QCOMPARE(dialog->frequencyGroup->checkedId(), 3);
    // Icon 25 is cell (2, 3): 25 divided by 11 is 2 with remainder 3.
    QCOMPARE(dialog->iconGrid->currentRow(), 2);
    QCOMPARE(dialog->iconGrid->currentColumn(), 3);

    // An unknown frequency format leaves the chosen item alone.
    row.frequencyFormat = QStringLiteral("yyyy");
    dialog->setFieldsFromEntry(row);
    QCOMPARE(dialog->frequencyGroup->checkedId(), 3);
}

void TestNewEvent::cancelAndEscape()
{
    EventEntry row;
    row.timeKey = QStringLiteral("9:30 AM");
    row.description = QStringLiteral("Choir");
    row.frequencyFormat = kFormatThisDayOnly;
    row.listedDateKey = QStringLiteral("3/15/99");
    // All four pairings of Escape or Cancel with new or edit mode must close the dialog as
    // rejected, with no row, no message and nothing stored.
    for (bool escape : {false, true}) {
        for (bool editMode : {false, true}) {
            auto dialog = editMode ? newDialog(row) : newDialog();
            dialog->setFieldsFromEntry(row);
            dialog->descriptionEdit->setPlainText(QStringLiteral("Changed"));
            if (escape)
                QTest::keyClick(dialog->locationEdit, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
            QCOMPARE(dialog->savedRow(), std::nullopt);
        }
    }
    QVERIFY(m_home->prompter.asked.isEmpty());
    QCOMPARE(eventKeyCount(), 0);
}

void TestNewEvent::help()
{
    auto dialog = newDialog();
    QTest::mouseClick(dialog->helpButton, Qt::LeftButton);
    QCOMPARE(m_home->help.topics, QStringList{QStringLiteral("Adding Events")});
    // Help shows its topic without closing the dialog.
    QVERIFY(dialog->isVisible());
}

// Defines main, which runs every private slot in declaration order, with init before each and
// cleanup after each.
QTEST_MAIN(TestNewEvent)
void TestNewEvent::tabFollowsReadingOrder()
{
    auto dialog = newDialog();
    const QList<QWidget*> expected = {dialog->dateField,
                                      dialog->timeField,
                                      dialog->descriptionEdit,
                                      dialog->locationEdit,
                                      dialog->frequencyGroup->button(0),
                                      dialog->iconGrid,
                                      dialog->dayBeforeCheck,
                                      dialog->weekBeforeCheck,
                                      dialog->twoWeeksBeforeCheck,
                                      dialog->monthBeforeCheck,
                                      dialog->helpButton,
                                      dialog->saveButton,
                                      dialog->cancelButton};
    // One lap of the focus chain from the date field, naming the controls it reaches.
    QList<QWidget*> reached;
    // Starts at the date field and follows nextInFocusChain until the walk returns to it.
    QWidget* start = dialog->dateField;
    QWidget* w = start;
    do {
        // Only widgets that Tab can reach count; a widget inside a control, such as a field's own
        // line edit, counts as that control.
        if (w->focusPolicy() & Qt::TabFocus) {
            for (QWidget* control : expected) {
                // Records only the first arrival at each control; widgets not in the list, such as
                // the other frequency radios, are passed over, so only the order of the listed
                // controls is checked.
                if ((w == control || control->isAncestorOf(w)) && !reached.contains(control))
                    reached.append(control);
            }
        }
        w = w->nextInFocusChain();
    } while (w != start);
    QCOMPARE(reached, expected);
}

#include "tst_event_editor.moc"
