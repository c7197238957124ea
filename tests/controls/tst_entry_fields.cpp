/*
 * Drives the date and time entry fields with simulated keys and mouse clicks, then checks the text
 * each field keeps and the date or time it reads from that text. Each data function supplies rows
 * of locale, typed keys, expected text and expected reading. Its matching test installs that row's
 * format settings as the current ones and builds a new field. init gives every test a new test
 * home whose clock is set to kNow, so "today", "now" and dates typed without a year compare
 * against the same instant on every run. The popup tests go through the field's drop-down calendar
 * and its buttons.
 */
#include "clock.h"
#include "date_field.h"
#include "date_format.h"
#include "month_calendar_popup.h"
#include "test_home.h"
#include "time_field.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace punctora;

// Lets std::optional<QDate> and std::optional<QTime> serve as test data columns and QFETCH types,
// so a row can expect no reading at all.
Q_DECLARE_METATYPE(std::optional<QDate>)
Q_DECLARE_METATYPE(std::optional<QTime>)

namespace {
// Thursday 29 February 2024, 9:41:27 in the morning.
const QDateTime kNow(QDate(2024, 2, 29), QTime(9, 41, 27));

// "us" is the pinned en-US settings; other names are real locales as Qt's data gives them.
FormatSettings settingsNamed(const QString& name)
{
    return name == QLatin1String("us") ? FormatSettings::unitedStates()
                                       : FormatSettings::fromLocale(QLocale(name));
}
// Types text one character at a time, as keyClicks does, also beyond Latin-1 ("г.", "午前").
void typeText(QWidget* widget, const QString& text)
{
    // Characters below 0x80 go through keyClick, which takes a char. Any other character is sent
    // as a key event with Qt::Key_unknown and the character as its text.
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
} // namespace

class TestEntryFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A new home for each test, with its clock set to kNow before any field is built.
        m_home = std::make_unique<test::TestHome>();
        m_home->now = kNow;
    }
    void cleanup() { m_home.reset(); }

    void dateTyping_data();
    void dateTyping();
    void dateTwoDigitYears_data();
    void dateTwoDigitYears();
    void dateStepping_data();
    void dateStepping();
    void dateSlashIsToday();
    void dateKeepsExactDateOutsideWindow();
    void dateOutsideTheRangeIsNoDate();
    void popupChoosesDate();
    void popupTodayAndRevert();

    void timeTyping_data();
    void timeTyping();
    void timeShowsItsReadingWhenLeft_data();
    void timeShowsItsReadingWhenLeft();
    void timeColonIsNow();

    void realLocaleTextsTypeAndReadBack_data();
    void realLocaleTextsTypeAndReadBack();

private:
    std::unique_ptr<test::TestHome> m_home;
};

void TestEntryFields::dateTyping_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<QDate>>("date");

    // Strings are decoded as UTF-8 so rows can hold the Bulgarian, Hungarian and Korean texts.
    const auto row = [](const char* name, const char* locale, const char* typed, const char* text,
                        std::optional<QDate> date) {
        QTest::newRow(name) << QString::fromUtf8(locale) << QString::fromUtf8(typed)
                            << QString::fromUtf8(text) << date;
    };
    // An empty optional: the row expects the text to be kept but read as no date.
    const std::optional<QDate> none;
    row("full", "us", "3/15/99", "3/15/99", QDate(1999, 3, 15));
    row("four-digit year", "us", "3/15/2027", "3/15/2027", QDate(2027, 3, 15));
    row("no year: this year", "us", "3/15", "3/15", QDate(2024, 3, 15));
    row("trailing separator", "us", "3/15/", "3/15/", QDate(2024, 3, 15));
    row("one number only", "us", "12", "12", none);
    row("month only", "us", "3/", "3/", none);
    row("no such day, still typeable", "us", "2/30/99", "2/30/99", none);
    // A refused key leaves the text as it was. "1" is kept, "5" would make month 15 and is
    // dropped, and a single number reads as no date.
    row("month 15 refused", "us", "15", "1", none);
    row("month 13 refused", "us", "13/1/99", "1/1/99", QDate(1999, 1, 1));
    // "3/3" followed by "2" would give day 32, so the text stays 3/3 and reads as 3 March of
    // kNow's year.
    row("day 32 refused", "us", "3/32", "3/3", QDate(2024, 3, 3));
    row("letters refused", "us", "a3/x5/9y9", "3/5/99", QDate(1999, 3, 5));
    row("empty part refused", "us", "3//5", "3/5", QDate(2024, 3, 5));
    row("fourth part refused", "us", "3/5/99/", "3/5/99", QDate(1999, 3, 5));
    // "/" alone stands for today, so the "3" after it is refused and the date is kNow's.
    row("leading separator refused", "us", "/3", "/", kNow.date());
    row("third digit refused", "us", "123", "12", none);
    row("German order", "de_DE", "15.3.99", "15.3.99", QDate(1999, 3, 15));
    row("German refuses a slash inside", "de_DE", "15/3", "15", none);
    row("Bulgarian year word", "bg_BG", "15.03.99 г.", "15.03.99 г.", QDate(1999, 3, 15));
    row("Bulgarian year word begun", "bg_BG", "15.03.99 г", "15.03.99 г", none);
    // The space is kept but "x" is not, and the text with its trailing space still reads as a
    // complete date.
    row("Bulgarian refuses other words", "bg_BG", "15.03.99 x", "15.03.99 ", QDate(1999, 3, 15));
    row("Hungarian closing dot", "hu_HU", "1999. 3. 15.", "1999. 3. 15.", QDate(1999, 3, 15));
    row("Hungarian month and day", "hu_HU", "3. 15.", "3. 15.", QDate(2024, 3, 15));
    row("Hungarian refuses a second dot", "hu_HU", "1999..3", "1999.3", none);
}

void TestEntryFields::dateTyping()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(std::optional<QDate>, date);
    FormatSettings::setCurrent(settingsNamed(locale));

    DateField field;
    QSignalSpy edited(&field, &DateField::textEdited);
    typeText(field.lineEdit(), typed);
    QCOMPARE(field.text(), text);
    QCOMPARE(field.date(), date);
    // Typing must raise textEdited at least once; the expected text alone cannot show that the
    // signal fired.
    QVERIFY(!edited.isEmpty());
}

void TestEntryFields::dateTwoDigitYears_data()
{
    QTest::addColumn<int>("firstYear"); // 0: the field's default
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    // The default window starts at 1900, so two digits map into 1900 to 1999: 00 is 1900, and 24
    // is 1924 rather than kNow's year.
    QTest::newRow("default 00") << 0 << "3/15/00" << QDate(1900, 3, 15);
    QTest::newRow("default 99") << 0 << "3/15/99" << QDate(1999, 3, 15);
    QTest::newRow("default 24 is not this year") << 0 << "3/15/24" << QDate(1924, 3, 15);
    // A window starting at 1980 covers 1980 to 2079: 80 is 1980 and 79 is 2079.
    QTest::newRow("1980 window start") << 1980 << "3/15/80" << QDate(1980, 3, 15);
    QTest::newRow("1980 window end") << 1980 << "3/15/79" << QDate(2079, 3, 15);
}

void TestEntryFields::dateTwoDigitYears()
{
    QFETCH(int, firstYear);
    QFETCH(QString, text);
    QFETCH(QDate, date);

    DateField field;
    // Zero leaves the field's own window, so setTwoDigitYearStart is called only for the other
    // rows.
    if (firstYear)
        field.setTwoDigitYearStart(firstYear);
    field.setText(text);
    QCOMPARE(field.date(), std::optional(date));
}

void TestEntryFields::dateStepping_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("text");

    QTest::newRow("plus") << "us"
                          << "3/15/99" << int(Qt::Key_Plus) << false << "3/16/99";
    QTest::newRow("minus over a month") << "us"
                                        << "3/1/99" << int(Qt::Key_Minus) << false << "2/28/99";
    QTest::newRow("keypad plus over a year") << "us"
                                             << "12/31/98" << int(Qt::Key_Plus) << true << "1/1/99";
    // An empty field steps from kNow: 2/29/24 plus one day is 3/1/24.
    QTest::newRow("empty steps from today") << "us"
                                            << "" << int(Qt::Key_Plus) << false << "3/1/24";
    QTest::newRow("German minus") << "de_DE"
                                  << "01.03.99" << int(Qt::Key_Minus) << false << "28.02.99";
}

void TestEntryFields::dateStepping()
{
    QFETCH(QString, locale);
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(QString, text);
    FormatSettings::setCurrent(settingsNamed(locale));

    DateField field;
    field.setText(start);
    // The spy is created after setText, so the expected count of one is the single step alone.
    QSignalSpy edited(&field, &DateField::textEdited);
    // Keypad rows add KeypadModifier, checking that number-pad + and - step the same way.
    QTest::keyClick(field.lineEdit(), Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(field.text(), text);
    QCOMPARE(edited.size(), 1);
}

void TestEntryFields::dateSlashIsToday()
{
    DateField field;
    field.show();
    field.lineEdit()->setFocus();
    QTest::keyClicks(field.lineEdit(), QStringLiteral("/"));
    QCOMPARE(field.text(), QStringLiteral("/"));
    QCOMPARE(field.date(), std::optional(kNow.date()));

    // Leaving the field shows the date it stands for.
    QTest::keyClick(field.lineEdit(), Qt::Key_Return);
    // Return rewrites "/" as kNow's date in the US short form.
    QCOMPARE(field.text(), QStringLiteral("2/29/24"));
    QCOMPARE(field.date(), std::optional(kNow.date()));
}

void TestEntryFields::dateKeepsExactDateOutsideWindow()
{
    // 2/29/24 read in the hundred years from 1900 would be 1924; a date set as a date
    // stays that date until the text is edited.
    DateField field;
    field.setDate(QDate(2024, 2, 29));
    QCOMPARE(field.text(), QStringLiteral("2/29/24"));
    QCOMPARE(field.date(), std::optional(QDate(2024, 2, 29)));
    // Stepping keeps the exact date: 2/29/24 plus one day is 1 March 2024, not a date in 1924.
    QTest::keyClick(field.lineEdit(), Qt::Key_Plus);
    QCOMPARE(field.date(), std::optional(QDate(2024, 3, 1)));
    // Backspace leaves "3/1/2" and "5" makes "3/1/25". This is now edited text, so it is read in
    // the 1900 window as 1925.
    QTest::keyClick(field.lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(field.lineEdit(), QStringLiteral("5"));
    QCOMPARE(field.date(), std::optional(QDate(1925, 3, 1)));
}

// A field limited to the dates a store key holds takes none beyond them: typed, set or
// stepped to.
void TestEntryFields::dateOutsideTheRangeIsNoDate()
{
    DateField field;
    // The range's last day is accepted: 12/31/2073 reads as itself, while 1/1/2074 and a date set
    // in 2125 read as no date.
    field.setDateRange({QDate(1974, 1, 1), QDate(2073, 12, 31)});
    field.setText(QStringLiteral("12/31/2073"));
    QCOMPARE(field.date(), std::optional(QDate(2073, 12, 31)));
    field.setText(QStringLiteral("1/1/2074"));
    QCOMPARE(field.date(), std::nullopt);
    field.setDate(QDate(2125, 6, 1));
    QCOMPARE(field.date(), std::nullopt);
    field.setDate(QDate(2073, 12, 31));
    // Plus on the last day in range leaves the date where it is instead of stepping past it.
    QTest::keyClick(field.lineEdit(), Qt::Key_Plus);
    QCOMPARE(field.date(), std::optional(QDate(2073, 12, 31)));
}

void TestEntryFields::popupChoosesDate()
{
    DateField field;
    field.setText(QStringLiteral("3/15/99"));
    field.show();
    QSignalSpy edited(&field, &DateField::textEdited);
    // Clicking the drop-down button opens the popup on the date the field reads.
    QTest::mouseClick(field.dropDownButton(), Qt::LeftButton);
    MonthCalendarPopup* popup = field.popup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->selectedDate(), QDate(1999, 3, 15));

    // Weeks start on Sunday: March 1999 begins on a Monday, so its first shown day is 28 Feb.
    QCOMPARE(popup->dayRect(QDate(1999, 2, 28)).topLeft().x(), 0);
    QVERIFY(popup->dayRect(QDate(1999, 3, 1)).x() > 0);

    // Forward shows April. Clicking the 20th's cell picks it, closes the popup and writes 4/20/99
    // into the field with one textEdited.
    QTest::mouseClick(popup->forwardButton(), Qt::LeftButton);
    QCOMPARE(popup->shownMonth(), 4);
    QTest::mouseClick(popup->dayGrid(), Qt::LeftButton, {},
                      popup->dayRect(QDate(1999, 4, 20)).center());
    QVERIFY(!popup->isVisible());
    QCOMPARE(field.text(), QStringLiteral("4/20/99"));
    QCOMPARE(field.date(), std::optional(QDate(1999, 4, 20)));
    QCOMPARE(edited.size(), 1);
}

void TestEntryFields::popupTodayAndRevert()
{
    DateField field;
    field.setText(QStringLiteral("3/15/99"));
    field.show();
    field.showPopup();
    MonthCalendarPopup* popup = field.popup();
    // Back shows February, yet Right still moves the selection from 15 to 16 March. Revert returns
    // the selection to 15 March and the shown month to March, and the field text is still 3/15/99.
    QTest::mouseClick(popup->backButton(), Qt::LeftButton);
    QTest::keyClick(popup, Qt::Key_Right);
    QCOMPARE(popup->selectedDate(), QDate(1999, 3, 16));
    QTest::mouseClick(popup->revertButton(), Qt::LeftButton);
    QCOMPARE(popup->selectedDate(), QDate(1999, 3, 15));
    QCOMPARE(popup->shownMonth(), 3);
    QCOMPARE(field.text(), QStringLiteral("3/15/99"));

    // Today picks kNow's date and closes the popup.
    QTest::mouseClick(popup->todayButton(), Qt::LeftButton);
    QVERIFY(!popup->isVisible());
    QCOMPARE(field.date(), std::optional(kNow.date()));

    // Escape closes without changing the field.
    field.showPopup();
    // Down moves the selection, but Escape discards it, so the field still holds kNow's date.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QCOMPARE(field.date(), std::optional(kNow.date()));
}

void TestEntryFields::timeTyping_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<QTime>>("time");

    const auto row = [](const char* name, const char* locale, const char* typed, const char* text,
                        std::optional<QTime> time) {
        QTest::newRow(name) << QString::fromUtf8(locale) << QString::fromUtf8(typed)
                            << QString::fromUtf8(text) << time;
    };
    const std::optional<QTime> none;
    // With the US settings, a time typed without a marker reads as PM. For example, 2:30 is 14:30
    // and 9 is 21:00, while 12:30 stays 12:30 and 14:30 is taken as written.
    row("no marker reads as PM", "us", "2:30", "2:30", QTime(14, 30));
    row("hour only", "us", "9", "9", QTime(21, 0));
    row("noon stays noon", "us", "12:30", "12:30", QTime(12, 30));
    row("AM", "us", "2:30 AM", "2:30 AM", QTime(2, 30));
    row("pm lower case", "us", "2:30 pm", "2:30 pm", QTime(14, 30));
    row("12 AM is midnight", "us", "12:00 AM", "12:00 AM", QTime(0, 0));
    row("24-hour form kept", "us", "14:30", "14:30", QTime(14, 30));
    row("seconds refused", "us", "2:30:15", "2:30", QTime(14, 30));
    // "2" is kept, "5" would make hour 25 and is dropped, and ":00" then gives 2:00, read as
    // 14:00.
    row("hour 25 refused", "us", "25:00", "2:00", QTime(14, 0));
    // After "2:", a "6" cannot start a minute, so it is dropped and "05" follows.
    row("minute 6x refused", "us", "2:605", "2:05", QTime(14, 5));
    row("non-marker letters refused", "us", "2:30 XM", "2:30 ", QTime(14, 30));
    // A marker or minutes begun but not finished give no time.
    row("incomplete marker", "us", "2:30 P", "2:30 P", none);
    row("incomplete minutes", "us", "2:", "2:", none);
    // A 24-hour locale adds no PM, yet it still reads a marker the user types.
    row("24-hour locale takes it as is", "de_DE", "2:30", "2:30", QTime(2, 30));
    row("24-hour locale honours a typed marker", "de_DE", "2:30 PM", "2:30 PM", QTime(14, 30));
    row("hour word", "bg_BG", "9:05 ч.", "9:05 ч.", QTime(9, 5));
    row("hour word begun", "bg_BG", "9:05 ч", "9:05 ч", none);
    row("other words refused", "bg_BG", "9:05 x", "9:05 ", QTime(9, 5));
    // The Korean settings put the marker before the time, and still read a time without a marker
    // as PM.
    row("marker first, own strings", "ko_KR", "오전 9:05", "오전 9:05", QTime(9, 5));
    row("marker-first locale reads no marker as PM", "ko_KR", "9:05", "9:05", QTime(21, 5));
}

void TestEntryFields::timeTyping()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(std::optional<QTime>, time);
    FormatSettings::setCurrent(settingsNamed(locale));

    TimeField field;
    typeText(field.lineEdit(), typed);
    QCOMPARE(field.text(), text);
    QCOMPARE(field.time(), time);
}

void TestEntryFields::timeShowsItsReadingWhenLeft_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // "10:00" already reads as 22:00, so leaving the field only writes out the PM it stood for.
    // Incomplete text and 24-hour text stay as typed.
    QTest::newRow("no marker gets its PM") << "us"
                                           << "10:00"
                                           << "10:00 PM";
    QTest::newRow("hour only") << "us"
                               << "9"
                               << "9:00 PM";
    QTest::newRow("typed AM kept") << "us"
                                   << "2:30 AM"
                                   << "2:30 AM";
    QTest::newRow("incomplete left alone") << "us"
                                           << "2:"
                                           << "2:";
    QTest::newRow("24-hour locale unchanged") << "de_DE"
                                              << "14:30"
                                              << "14:30";
}

void TestEntryFields::timeShowsItsReadingWhenLeft()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    FormatSettings::setCurrent(settingsNamed(locale));

    TimeField field;
    typeText(field.lineEdit(), typed);
    const std::optional<QTime> before = field.time();
    Q_EMIT field.lineEdit()->editingFinished(); // what leaving the field or Return raises
    QCOMPARE(field.text(), shown);
    QCOMPARE(field.time(), before); // showing it changes nothing it reads as
}

void TestEntryFields::timeColonIsNow()
{
    TimeField field;
    field.show();
    field.lineEdit()->setFocus();
    // ":" alone stands for now: kNow's 9:41:27 without its seconds, kept in the morning.
    QTest::keyClicks(field.lineEdit(), QStringLiteral(":"));
    QCOMPARE(field.time(), std::optional(QTime(9, 41))); // no seconds, and no PM guess
    QTest::keyClick(field.lineEdit(), Qt::Key_Return);
    // Return writes the reading out with its AM marker.
    QCOMPARE(field.text(), QStringLiteral("9:41 AM"));
    QCOMPARE(field.time(), std::optional(QTime(9, 41)));
}

void TestEntryFields::realLocaleTextsTypeAndReadBack_data()
{
    QTest::addColumn<QString>("locale");
    // Each name becomes one row, covering 12- and 24-hour clocks, date words and markers placed
    // before the time.
    for (const char* name :
         {"en_US", "en_GB", "de_DE", "fr_FR", "bg_BG", "hu_HU", "ja_JP", "ko_KR", "fi_FI", "pt_BR"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The short dates and times a real locale writes (its date ending, its words around the time,
// its own AM/PM) can be typed one character after another and read back as the date and time
// they stand for.
void TestEntryFields::realLocaleTextsTypeAndReadBack()
{
    QFETCH(QString, locale);
    const FormatSettings settings = FormatSettings::fromLocale(QLocale(locale));
    FormatSettings::setCurrent(settings);

    // Both years fall in the default 1900 window, so a locale's two-digit year reads back
    // correctly. The two dates also differ in whether day and month have one or two digits.
    for (const QDate& date : {QDate(1999, 3, 15), QDate(1987, 12, 1)}) {
        // ShortDateText writes the date as the current settings would. That exact text must
        // survive typing one character at a time and read back as the same date.
        const QString text = ShortDateText(date);
        DateField field;
        typeText(field.lineEdit(), text);
        QCOMPARE(field.text(), text);
        QCOMPARE(field.date(), std::optional(date));
    }
    // Both halves of the day, so a 12-hour locale types its own AM and PM strings.
    for (const QTime& time : {QTime(9, 5), QTime(21, 45)}) {
        const QString text = ShortTimeText(time);
        TimeField field;
        typeText(field.lineEdit(), text);
        QCOMPARE(field.text(), text);
        QCOMPARE(field.time(), std::optional(time));
    }
}

QTEST_MAIN(TestEntryFields)
#include "tst_entry_fields.moc"
