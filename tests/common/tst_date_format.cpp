/*
 * Checks that date and time format strings render as expected, that Qt locale formats convert and
 * split into tokens, and that date prefixes, dates, times and two-digit years parse, under pinned
 * settings and under settings built from Qt's locale data. Before each test, init makes the US
 * settings current and fixes the clock at 15 June 2024, 10:00. The tests that parse a date with no
 * year or a two-digit year rely on that clock; twoDigitYears and storableDates set their own year
 * instead. Table rows name their settings as short strings, and settingsNamed turns each string
 * into a FormatSettings value. The key tests check that DateKey and TimeKey text reads back to the
 * same date and time across the whole two-digit-year span.
 */
#include "clock.h"
#include "date_format.h"
#include "key_formats.h"

#include <QtTest>

using namespace punctora;

// Lets FormatSettings be a QtTest column type, which keysRoundTrip_data uses to pass whole
// settings values per row.
Q_DECLARE_METATYPE(punctora::FormatSettings)

namespace {

// Settings by name, so the case tables can say which ones a row uses.
FormatSettings settingsNamed(const QString& name)
{
    if (name == u"us")
        return FormatSettings::unitedStates();
    if (name == u"gb")
        return FormatSettings::unitedKingdom();
    if (name == u"de")
        return FormatSettings::germany();
    if (name == u"c")
        return FormatSettings::fromLocale(QLocale::c());
    // Only names like "de_DE" reach this branch: "us-mmm" has six characters and "dots" four, so
    // neither is taken for a locale name.
    if (name.size() == 5 && name.at(2) == u'_') // a real locale, as Qt's data gives it
        return FormatSettings::fromLocale(QLocale(name));
    // US settings whose short date spells the month ("d-mmm-yy") and uses '-', so rows can render
    // and parse month names such as "27-Jul-99".
    if (name == u"us-mmm") { // a short date with month names
        FormatSettings s = FormatSettings::unitedStates();
        s.shortDateFormat = QStringLiteral("d-mmm-yy");
        s.dateSeparator = u'-';
        return s;
    }
    // US settings with the year first and '-' separators; the parse rows read "1999-07-27" and
    // "99-7-27" with it.
    if (name == u"ymd") {
        FormatSettings s = FormatSettings::unitedStates();
        s.shortDateFormat = QStringLiteral("yyyy-mm-dd");
        s.dateSeparator = u'-';
        return s;
    }
    if (name == u"dots") { // time separator and AM/PM strings that are not the English ones
        FormatSettings s = FormatSettings::unitedStates();
        // The "ampm" marker and the ':' placeholder take their text from these fields, so rows
        // under "dots" show whether the settings' own strings are used.
        s.shortTimeFormat = QStringLiteral("h:mm ampm");
        s.timeSeparator = u'.';
        s.timeAMString = QStringLiteral("a.m.");
        s.timePMString = QStringLiteral("p.m.");
        return s;
    }
    // Stops the run on a name no branch knows, so a mistyped row fails at once instead of running
    // with some other settings.
    qFatal("unknown settings %s", qPrintable(name));
}

// Tokens in short: H1 for a field, / and : for the separators, 'text', ampm(as written).
QString describe(const QList<FormatToken>& tokens)
{
    // Builds one short word per token, e.g. "h:mm" comes out as "H1 : N2": field H with count 1,
    // the time separator, then field N with count 2.
    QStringList parts;
    for (const FormatToken& t : tokens) {
        switch (t.kind) {
        case FormatToken::Kind::Text:
            // Text is wrapped in single quotes so blanks stay visible; a lone space shows as ' '.
            parts << u'\'' + t.text + u'\'';
            break;
        case FormatToken::Kind::DateSeparator:
            parts << QStringLiteral("/");
            break;
        case FormatToken::Kind::TimeSeparator:
            parts << QStringLiteral(":");
            break;
        case FormatToken::Kind::Field:
            parts << t.field + QString::number(t.count);
            break;
        case FormatToken::Kind::AmPm:
            parts << QStringLiteral("ampm(%1)").arg(t.text);
            break;
        }
    }
    // Words are joined by single blanks, which is the form the tokenize_data rows are written in.
    return parts.join(u' ');
}

const QDate kJuly27(1999, 7, 27);  // a Tuesday
const QDate kMarch15(1999, 3, 15); // a Monday

// When compareNames is false, only the four formats and two separators are compared. The AM/PM
// strings and the day and month names are skipped.
void compareSettings(const FormatSettings& actual, const FormatSettings& expected,
                     bool compareNames)
{
    QCOMPARE(actual.shortDateFormat, expected.shortDateFormat);
    QCOMPARE(actual.longDateFormat, expected.longDateFormat);
    QCOMPARE(actual.dateSeparator, expected.dateSeparator);
    QCOMPARE(actual.shortTimeFormat, expected.shortTimeFormat);
    QCOMPARE(actual.longTimeFormat, expected.longTimeFormat);
    QCOMPARE(actual.timeSeparator, expected.timeSeparator);
    // Rows where the pinned names differ from Qt's locale names stop here; the de_DE row needs
    // this.
    if (!compareNames)
        return;
    QCOMPARE(actual.timeAMString, expected.timeAMString);
    QCOMPARE(actual.timePMString, expected.timePMString);
    QCOMPARE(actual.shortDayNames, expected.shortDayNames);
    QCOMPARE(actual.longDayNames, expected.longDayNames);
    QCOMPARE(actual.shortMonthNames, expected.shortMonthNames);
    QCOMPARE(actual.longMonthNames, expected.longMonthNames);
}

} // namespace

class Tst_date_format : public QObject
{
    Q_OBJECT
private slots:
    // Makes the US settings current before each test function, because some tests change the
    // current settings and others rely on the US default.
    void init()
    {
        FormatSettings::setCurrent(FormatSettings::unitedStates());
        // Fixes "now" at 2024-06-15, so a date typed without a year, such as "7/27", reads as
        // 2024-07-27, and the two-digit-year span starts from 2024.
        Clock::setSource([] { return QDateTime(QDate(2024, 6, 15), QTime(10, 0)); });
    }
    // Gives Clock an empty source after each test, in place of the lambdas set by init and by the
    // tests that choose their own clock year.
    void cleanup() { Clock::setSource({}); }

    // QtTest pairs each X_data slot with the slot X of the same name and runs X once for every row
    // that X_data adds.
    void render_data();
    void render();
    void selfNamingSettingsFormatStops();
    void currentSettingsAreUsedByDefault();
    void keysKeepOneFormat_data();
    void keysKeepOneFormat();

    void fromLocaleMatchesPinned_data();
    void fromLocaleMatchesPinned();
    void fromLocaleRendersAsQtDoes();
    void convertsLocaleFormats_data();
    void convertsLocaleFormats();

    void tokenize_data();
    void tokenize();
    void realLocaleLayouts_data();
    void realLocaleLayouts();
    void datePrefix_data();
    void datePrefix();

    void parseDate_data();
    void parseDate();
    void twoDigitYears_data();
    void twoDigitYears();
    void parseTime_data();
    void parseTime();

    void keysRoundTrip_data();
    void keysRoundTrip();
    void storableDatesAreThoseAKeyReadsBackAs_data();
    void storableDatesAreThoseAKeyReadsBackAs();
};

void Tst_date_format::render_data()
{
    // The settings column holds a name that settingsNamed resolves, so each row states which
    // settings it uses.
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");

    const QTime t1430(14, 30);
    const QTime midnight(0, 0);
    // The keys of the calendar store.
    QTest::newRow("us date key") << "us"
                                 << "ddddd" << kJuly27 << t1430 << "7/27/99";
    QTest::newRow("us time key") << "us"
                                 << "t" << kJuly27 << t1430 << "2:30 PM";
    // Under the 12-hour US time key, hour 0 is shown as 12 with the AM marker.
    QTest::newRow("us time key midnight") << "us"
                                          << "t" << kJuly27 << midnight << "12:00 AM";
    // Hour 12 is shown as 12 with the PM marker, not as 0.
    QTest::newRow("us time key noon") << "us"
                                      << "t" << kJuly27 << QTime(12, 0) << "12:00 PM";
    QTest::newRow("us weekday key") << "us"
                                    << "ddd" << kJuly27 << t1430 << "Tue";
    QTest::newRow("us weekday key monday") << "us"
                                           << "ddd" << kMarch15 << midnight << "Mon";
    QTest::newRow("us month-day key") << "us"
                                      << "d" << kMarch15 << midnight << "15";
    // Neither m nor d follows an hour, so m is the month; the '/' placeholder prints the settings'
    // date separator, which is '/' for the US.
    QTest::newRow("us year-day key") << "us"
                                     << "m/d" << kMarch15 << midnight << "3/15";
    // The C++ literal is yyyy\m/d. The backslash is copied as it stands, as the "copied
    // characters" row also shows.
    QTest::newRow("us holiday key") << "us"
                                    << "yyyy\\m/d" << kMarch15 << midnight << "1999\\3/15";
    QTest::newRow("us long date") << "us"
                                  << "dddd, mmmm d, yyyy" << kJuly27 << t1430
                                  << "Tuesday, July 27, 1999";
    // Six d letters expand to the settings' long date format.
    QTest::newRow("us dddddd") << "us"
                               << "dddddd" << kJuly27 << t1430 << "Tuesday, July 27, 1999";
    QTest::newRow("us long time") << "us"
                                  << "tt" << kJuly27 << QTime(14, 30, 5) << "2:30:05 PM";
    // "c" gives the short date, then the long time, with a blank between them.
    QTest::newRow("us c with time") << "us"
                                    << "c" << kJuly27 << QTime(14, 30, 5) << "7/27/99 2:30:05 PM";
    // At exactly midnight "c" leaves the time out and prints only the date.
    QTest::newRow("us c at midnight") << "us"
                                      << "c" << kJuly27 << midnight << "7/27/99";
    // Format letters are read without regard to case; "MMM" here gives the same month name as
    // "mmm".
    QTest::newRow("upper-case letters")
        << "us"
        << "DDDD, MMM D YY" << kJuly27 << t1430 << "Tuesday, Jul 27 99";
    // Doubled letters pad to two digits. mm follows dd, not an hour, so it is the month (01); nn
    // gives the minutes.
    QTest::newRow("padding") << "us"
                             << "dd/mm/yyyy hh:nn:ss" << QDate(2005, 1, 2) << QTime(3, 4, 5)
                             << "02/01/2005 03:04:05";
    // For year 987, yy and a single y both give the last two digits, 87, and yyyy pads to four
    // digits, 0987.
    QTest::newRow("short year and early year")
        << "us"
        << "yy yyyy y" << QDate(987, 1, 2) << midnight << "87 0987 87";
    // zzz pads the milliseconds to three digits (007); a single z prints them unpadded (7).
    QTest::newRow("milliseconds") << "us"
                                  << "s.zzz s.z" << kJuly27 << QTime(14, 30, 5, 7) << "5.007 5.7";

    // m right after an hour is the minute; elsewhere it is the month.
    QTest::newRow("m after h") << "us"
                               << "h:m" << kMarch15 << QTime(9, 5) << "9:5";
    QTest::newRow("mm after hh with blank") << "us"
                                            << "hh mm" << kMarch15 << QTime(9, 5) << "09 05";
    // mm after nn does not follow an hour, so it is the month: March gives "03".
    QTest::newRow("mm after minutes is month") << "us"
                                               << "h:nn mm" << kMarch15 << QTime(9, 5) << "9:05 03";
    QTest::newRow("mm before h is month") << "us"
                                          << "mm h" << kMarch15 << QTime(9, 5) << "03 9";
    // mmm is always a month name, even right after an hour.
    QTest::newRow("mmm after h is month name") << "us"
                                               << "h mmm" << kMarch15 << QTime(9, 5) << "9 Mar";

    // The hour turns 12-hour only where the format holds a marker.
    QTest::newRow("24-hour") << "us"
                             << "h:nn" << kJuly27 << t1430 << "14:30";
    // The marker switches the hour to 12-hour (14 becomes 02), and the lower-case spelling is kept
    // in the output.
    QTest::newRow("am/pm as written") << "us"
                                      << "hh:nn am/pm" << kJuly27 << t1430 << "02:30 pm";
    QTest::newRow("AM/PM as written") << "us"
                                      << "h AM/PM" << kJuly27 << QTime(9, 0) << "9 AM";
    // "a/p" prints the single letter p for an afternoon time.
    QTest::newRow("a/p") << "us"
                         << "h a/p" << kJuly27 << t1430 << "2 p";
    // "ampm" takes its text from the settings; the gb strings are lower-case, and hour 0 shows as
    // 12.
    QTest::newRow("ampm from settings") << "gb"
                                        << "h ampm" << kJuly27 << QTime(0, 30) << "12 am";
    // Once quoted, "am/pm" is plain text, so the hour stays on the 24-hour clock and shows as 14.
    QTest::newRow("marker in quotes is literal") << "us"
                                                 << "h 'am/pm'" << kJuly27 << t1430 << "14 am/pm";

    // Literals and copied characters.
    QTest::newRow("single quotes") << "us"
                                   << "'d m y' d" << kJuly27 << t1430 << "d m y 27";
    // Double quotes let the quoted text hold an apostrophe.
    QTest::newRow("double quotes") << "us"
                                   << "\"It's\" d" << kJuly27 << t1430 << "It's 27";
    // A quote with no closing quote makes the rest of the format literal, so "at h" is printed as
    // written.
    QTest::newRow("unclosed quote") << "us"
                                    << "d 'at h" << kJuly27 << t1430 << "27 at h";
    // Characters that are not format letters (-, comma, brackets, backslash) are copied as they
    // stand. The m after "d-" is the month, 7.
    QTest::newRow("copied characters") << "us"
                                       << "d-m, [x] \\" << kJuly27 << t1430 << "27-7, [x] \\";

    // Other settings.
    QTest::newRow("gb date key") << "gb"
                                 << "ddddd" << kJuly27 << t1430 << "27/07/1999";
    QTest::newRow("gb time key") << "gb"
                                 << "t" << kJuly27 << t1430 << "14:30";
    // The gb short time has no marker and pads the hour, so midnight is "00:00".
    QTest::newRow("gb time key midnight") << "gb"
                                          << "t" << kJuly27 << midnight << "00:00";
    // Month names come from the settings; the gb short name for September is "Sept".
    QTest::newRow("gb short month") << "gb"
                                    << "mmm" << QDate(1999, 9, 1) << midnight << "Sept";
    QTest::newRow("de date key") << "de"
                                 << "ddddd" << kJuly27 << t1430 << "27.07.99";
    // The '/' placeholder prints the German separator '.', so March 15 becomes "3.15".
    QTest::newRow("de year-day key") << "de"
                                     << "m/d" << kMarch15 << midnight << "3.15";
    QTest::newRow("de holiday key") << "de"
                                    << "yyyy\\m/d" << kMarch15 << midnight << "1999\\3.15";
    // The German settings give two-letter day names and "Mär" for March, the names that
    // compareSettings skips for de_DE.
    QTest::newRow("de names") << "de"
                              << "ddd dddd mmm mmmm" << kMarch15 << midnight
                              << "Mo Montag Mär März";
    QTest::newRow("de long date") << "de"
                                  << "dddddd" << kJuly27 << t1430 << "Dienstag, 27. Juli 1999";
    QTest::newRow("de long time") << "de"
                                  << "tt" << kJuly27 << QTime(9, 5, 7) << "09:05:07";
    // Settings built from Qt's C locale render exactly like the pinned US settings.
    QTest::newRow("c date key") << "c"
                                << "ddddd" << kJuly27 << t1430 << "7/27/99";
    QTest::newRow("c time key") << "c"
                                << "t" << kJuly27 << t1430 << "2:30 PM";
    QTest::newRow("c long date") << "c"
                                 << "dddddd" << kJuly27 << t1430 << "Tuesday, July 27, 1999";
    // ':' prints the "dots" time separator '.'. '/' still prints the US date separator. The format
    // has no marker, so the hour is 14.
    QTest::newRow("separator placeholders") << "dots"
                                            << "h:nn d/m" << kJuly27 << t1430 << "14.30 27/7";
}

void Tst_date_format::render()
{
    QFETCH(QString, settings);
    QFETCH(QString, format);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    // Both overloads, one taking a date and a time and one taking a QDateTime, must give the same
    // text for the same row.
    QCOMPARE(FormatDateTime(format, date, time, settingsNamed(settings)), expected);
    QCOMPARE(FormatDateTime(format, QDateTime(date, time), settingsNamed(settings)), expected);
}

void Tst_date_format::selfNamingSettingsFormatStops()
{
    FormatSettings s = FormatSettings::unitedStates();
    // The short date format contains "ddddd", which expands back to the short date format itself.
    s.shortDateFormat = QStringLiteral("ddddd!");
    s.shortTimeFormat = QStringLiteral("t");
    // Each level copies its "!"; the point is that it ends.
    QVERIFY(FormatDateTime(QStringLiteral("ddddd"), kJuly27, QTime(0, 0), s).startsWith(u'!'));
    // A short time format of just "t" refers only to itself, so it renders as an empty string.
    QCOMPARE(FormatDateTime(QStringLiteral("t"), kJuly27, QTime(0, 0), s), QString());
}

void Tst_date_format::currentSettingsAreUsedByDefault()
{
    FormatSettings::setCurrent(FormatSettings::germany());
    // ShortDateText and ShortTimeText take no settings argument; the German results show they
    // follow whatever setCurrent installed.
    QCOMPARE(ShortDateText(kJuly27), QStringLiteral("27.07.99"));
    QCOMPARE(ShortTimeText(QTime(14, 30)), QStringLiteral("14:30"));
    // {1900} is passed as the two-digit-year rule; with it, "99" reads as 1999.
    QCOMPARE(ParseDate(QStringLiteral("27.07.99"), FormatSettings::current(), {1900}),
             std::optional<QDate>(kJuly27));
    // Switching back to the US settings changes the next result at once, so nothing from the
    // German settings stays cached.
    FormatSettings::setCurrent(FormatSettings::unitedStates());
    QCOMPARE(ShortDateText(kJuly27), QStringLiteral("7/27/99"));
}

void Tst_date_format::keysKeepOneFormat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shownDate");
    QTest::addColumn<QString>("shownTime");
    // "en_US" and "de_DE" reach fromLocale through the five-character rule in settingsNamed; "c"
    // uses the C locale.
    QTest::newRow("en_US") << "en_US"
                           << "7/27/99"
                           << "2:30 PM";
    QTest::newRow("de_DE") << "de_DE"
                           << "27.07.99"
                           << "14:30";
    QTest::newRow("C") << "c"
                       << "7/27/99"
                       << "2:30 PM";
}

// The store's keys read the same under every locale; what the user reads follows the locale.
void Tst_date_format::keysKeepOneFormat()
{
    QFETCH(QString, locale);
    QFETCH(QString, shownDate);
    QFETCH(QString, shownTime);
    FormatSettings::setCurrent(settingsNamed(locale));
    // DateKey and TimeKey give the US short forms under all three rows' current settings.
    QCOMPARE(DateKey(kJuly27), QStringLiteral("7/27/99"));
    QCOMPARE(TimeKey(QTime(14, 30)), QStringLiteral("2:30 PM"));
    QCOMPARE(ParseDateKey(QStringLiteral("7/27/99"), FormatSettings::storeKeys(), {1900}),
             std::optional<QDate>(kJuly27));
    // The key parser accepts the lower-case marker "pm" even though keys are written with "PM".
    QCOMPARE(ParseTimeKey(QStringLiteral("2:30 pm")), std::optional<QTime>(QTime(14, 30)));
    QCOMPARE(ShortDateText(kJuly27), shownDate);
    QCOMPARE(ShortTimeText(QTime(14, 30)), shownTime);
    QCOMPARE(FormatDateTime(QStringLiteral("ddddd"), kJuly27), shownDate);

    // Only the text a key is written as reads as one: another format's text is no key of this
    // one, even where the parser would take it.
    for (const char* text : {"07/27/99", "7/27/1999", "7/27", "27.07.99"})
        QVERIFY2(!ParseDateKey(QString::fromLatin1(text)), text);
    for (const char* text : {"14:30", "2:30:00 PM", "02:30 PM"})
        QVERIFY2(!ParseTimeKey(QString::fromLatin1(text)), text);
    // ... but the known formats read what an older copy wrote under German settings.
    KnownKeyFormats known;
    QCOMPARE(known.dateKey(QStringLiteral("27.07.99")), std::optional<QString>(u"7/27/99"_qs));
    QCOMPARE(known.timeKey(QStringLiteral("14:30")), std::optional<QString>(u"2:30 PM"_qs));
    QCOMPARE(known.dateKey(QStringLiteral("7/27/99")), std::optional<QString>(u"7/27/99"_qs));
    QCOMPARE(known.dateKey(QStringLiteral("someday")), std::nullopt);
}

void Tst_date_format::fromLocaleMatchesPinned_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("pinned");
    QTest::addColumn<bool>("compareNames");
    QTest::newRow("en_US") << QLocale(QStringLiteral("en_US")) << "us" << true;
    // Qt's C and POSIX locales must both give exactly the pinned US settings, names included.
    QTest::newRow("C") << QLocale::c() << "us" << true;
    QTest::newRow("POSIX") << QLocale(QStringLiteral("POSIX")) << "us" << true;
    QTest::newRow("en_GB") << QLocale(QStringLiteral("en_GB")) << "gb" << true;
    // The pinned German settings keep the plain abbreviations ("Mo", "Mär").
    QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE")) << "de" << false;
}

void Tst_date_format::fromLocaleMatchesPinned()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, pinned);
    QFETCH(bool, compareNames);
    // Builds settings from the row's Qt locale and compares them with the pinned settings that the
    // row names.
    compareSettings(FormatSettings::fromLocale(locale), settingsNamed(pinned), compareNames);
}

// The converted formats must show a date as the locale itself does, for every locale Qt
// knows; the time only where the locale's short form has no seconds and no zone.
void Tst_date_format::fromLocaleRendersAsQtDoes()
{
    const QTime time(14, 30);
    int checked = 0;
    // Goes through every locale in Qt's data, for any language, script and territory.
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        // Keys are written in ASCII digits, whatever digits the locale uses.
        if (locale.language() == QLocale::C || locale.zeroDigit() != u'0')
            continue;
        // Formats the same date and time under settings converted from each locale, to compare
        // against Qt's own output.
        const FormatSettings s = FormatSettings::fromLocale(locale);
        const QString name = locale.name();
        // ddddd must render exactly like Qt's own short date for 27 July 1999, and dddddd like its
        // long date.
        QVERIFY2(FormatDateTime(QStringLiteral("ddddd"), kJuly27, time, s) ==
                     locale.toString(kJuly27, QLocale::ShortFormat),
                 qPrintable(name));
        QVERIFY2(FormatDateTime(QStringLiteral("dddddd"), kJuly27, time, s) ==
                     locale.toString(kJuly27, QLocale::LongFormat),
                 qPrintable(name));
        // The time is compared only where Qt's short time format has no 's' (seconds) and no 't'
        // (zone), because the converted short time keeps neither.
        const QString qtShortTime = locale.timeFormat(QLocale::ShortFormat);
        if (!qtShortTime.contains(u's') && !qtShortTime.contains(u't'))
            QVERIFY2(FormatDateTime(QStringLiteral("t"), kJuly27, time, s) ==
                         locale.toString(time, QLocale::ShortFormat),
                     qPrintable(name));
        // The time 9:05:07 has a 7 only in its seconds, so a 7 in "t" would mean the short time
        // kept the seconds, and a missing 7 in "tt" would mean the long time lost them.
        QVERIFY2(!FormatDateTime(QStringLiteral("t"), kJuly27, QTime(9, 5, 7), s).contains(u'7'),
                 qPrintable(name + QStringLiteral(": seconds in the short time")));
        QVERIFY2(FormatDateTime(QStringLiteral("tt"), kJuly27, QTime(9, 5, 7), s).contains(u'7'),
                 qPrintable(name + QStringLiteral(": no seconds in the long time")));
        // The converted long time has no zone, so the text "UTC" must not appear.
        QVERIFY2(!FormatDateTime(QStringLiteral("tt"), kJuly27, QTime(9, 5, 7), s)
                      .contains(QStringLiteral("UTC")),
                 qPrintable(name + QStringLiteral(": zone in the long time")));
        ++checked;
    }
    // Requiring more than 100 checked locales catches a loop that ran over no data or skipped
    // nearly everything.
    QVERIFY(checked > 100); // the loop really ran over Qt's locale data
}

void Tst_date_format::convertsLocaleFormats_data()
{
    QTest::addColumn<QStringList>("qtFormats"); // short date, long date, short time, long time
    QTest::addColumn<QStringList>("expected");  // the same four, then the two separators

    // The seconds are removed from the short time only. The zone 't' is removed from both times,
    // and Qt's "AP" becomes "AMPM".
    QTest::newRow("seconds leave the short time, the zone both")
        << QStringList{"M/d/yy", "dddd, MMMM d, yyyy", "h:mm:ss AP", "h:mm:ss AP t"}
        << QStringList{"M/d/yy", "dddd, MMMM d, yyyy", "h:mm AMPM", "h:mm:ss AMPM", "/", ":"};
    // Removing the seconds also removes the unit character that follows them. The leading "t " and
    // its blank leave the long time.
    QTest::newRow("unit names after the fields")
        << QStringList{"yyyy/MM/dd", "yyyy年M月d日", "H時mm分ss秒", "t H時mm分ss秒"}
        << QStringList{"yyyy/MM/dd", "yyyy年M月d日", "H時mm分", "H時mm分ss秒", "/", ":"};
    // In "mm:ss" the minutes do not follow an hour, so they become "nn". The colon is not the time
    // separator '.', so it is quoted, and the bracketed zone is removed with its brackets.
    QTest::newRow("zone in brackets, minutes not after hours, literal colon")
        << QStringList{"d.M.yyyy", "d. MMMM yyyy", "H.mm", "mm:ss (t)"}
        << QStringList{"d.M.yyyy", "d. MMMM yyyy", "H.mm", "nn':'ss", ".", "."};
    // Qt's doubled quote inside a quoted word becomes a double-quoted "o'clock". The quoted 'h'
    // between hour and minute becomes the time separator.
    QTest::newRow("quoted words stay quoted")
        << QStringList{"dd/MM yyyy", "d 'de' MMMM 'o''clock'", "HH 'h' mm", "HH 'h' mm 'h' ss"}
        << QStringList{
               "dd/MM yyyy", "d 'de' MMMM \"o'clock\"", "HH 'h' mm", "HH 'h' mm 'h' ss", "/", "h"};
    // In the long date, '/' and ':' do not match the '-' date separator, so they are quoted as
    // literal text.
    QTest::newRow("slash and colon that are no separators")
        << QStringList{"dd-MM-yy", "d/M: yyyy", "HH.mm", "HH.mm.ss"}
        << QStringList{"dd-MM-yy", "d'/'M':' yyyy", "HH.mm", "HH.mm.ss", "-", "."};
    // A long time without seconds has ":ss" added after the minutes, and "AP" becomes "AMPM".
    QTest::newRow("long time gets seconds")
        << QStringList{"M/d/yy", "MMMM d, yyyy", "h:mm AP", "h:mm AP"}
        << QStringList{"M/d/yy", "MMMM d, yyyy", "h:mm AMPM", "h:mm:ss AMPM", "/", ":"};
    // When the short date separates its fields with blanks, the date separator is a blank.
    QTest::newRow("blank date separator")
        << QStringList{"d MMM yyyy", "d MMMM yyyy", "HH:mm", "HH:mm:ss"}
        << QStringList{"d MMM yyyy", "d MMMM yyyy", "HH:mm", "HH:mm:ss", " ", ":"};
}

void Tst_date_format::convertsLocaleFormats()
{
    QFETCH(QStringList, qtFormats);
    QFETCH(QStringList, expected);
    // Feeds the four Qt format strings of a row, in order: short date, long date, short time, long
    // time.
    const FormatSettings s = FormatSettings::fromLocaleFormats(
        qtFormats[0], qtFormats[1], qtFormats[2], qtFormats[3], QLocale(QStringLiteral("en_US")));
    // The six values are compared in the same order as the expected column, with each separator
    // turned into a one-character string.
    QCOMPARE(QStringList({s.shortDateFormat, s.longDateFormat, s.shortTimeFormat, s.longTimeFormat,
                          QString(s.dateSeparator), QString(s.timeSeparator)}),
             expected);
}

void Tst_date_format::tokenize_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("tokens");

    // An m right after an hour becomes field N, the minute; the ':' becomes the time separator
    // token.
    QTest::newRow("m after h is the minute") << "h:mm"
                                             << "H1 : N2";
    QTest::newRow("after hh and a blank too") << "hh mm"
                                              << "H2 ' ' N2";
    QTest::newRow("mmm after h is the month") << "h mmm"
                                              << "H1 ' ' M3";
    // Each marker spelling is kept in its token as written, so rendering can repeat its case and
    // form.
    QTest::newRow("markers as written") << "am/pm a/p AMPM"
                                        << "ampm(am/pm) ' ' ampm(a/p) ' ' ampm(AMPM)";
    // A lone 'a' becomes field A1, and the m after it no longer follows an hour, so it is the
    // month, M1.
    QTest::newRow("a lone a ends the hour") << "h a m"
                                            << "H1 ' ' A1 ' ' M1";
    // Quoted letters join the blanks around them in one text token, ' de '.
    QTest::newRow("quoted letters are text") << "d 'de' MMMM yyyy"
                                             << "D1 ' de ' M4 ' ' Y4";
    // Double-quoted text merges with the following blank into 'at ', and '/' becomes a date
    // separator token.
    QTest::newRow("double quotes and a date separator") << "\"at\" d/m"
                                                        << "'at ' D1 / M1";
    // An unclosed quote makes everything after it, blank included, a single text token.
    QTest::newRow("unclosed quote runs to the end") << "yy 'h:mm"
                                                    << "Y2 ' h:mm'";
}

void Tst_date_format::tokenize()
{
    QFETCH(QString, format);
    QFETCH(QString, tokens);
    // The tokens are compared through describe's short form rather than field by field.
    QCOMPARE(describe(TokenizeFormat(format)), tokens);
}

void Tst_date_format::realLocaleLayouts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("tail");
    // twoHour states whether the locale's short time uses a 12-hour clock.
    QTest::addColumn<bool>("twelveHour");

    QTest::newRow("en_US") << "en_US"
                           << "MDY"
                           << "" << true;
    QTest::newRow("en_GB") << "en_GB"
                           << "DMY"
                           << "" << false;
    QTest::newRow("de_DE") << "de_DE"
                           << "DMY"
                           << "" << false;
    QTest::newRow("fr_FR") << "fr_FR"
                           << "DMY"
                           << "" << false;
    // Bulgarian short dates close with the text "г." after the year.
    QTest::newRow("bg_BG") << "bg_BG"
                           << "DMY"
                           << "г." << false;
    // Hungarian dates put the year first and close with a dot.
    QTest::newRow("hu_HU") << "hu_HU"
                           << "YMD"
                           << "." << false;
    QTest::newRow("ja_JP") << "ja_JP"
                           << "YMD"
                           << "" << false;
    // ko_KR is a year-first locale that also uses a 12-hour short time.
    QTest::newRow("ko_KR") << "ko_KR"
                           << "YMD"
                           << "." << true;
}

// The order, closing text and clock of real locales; every start of their date keys is
// taken as the start of a date.
void Tst_date_format::realLocaleLayouts()
{
    QFETCH(QString, locale);
    QFETCH(QString, order);
    QFETCH(QString, tail);
    QFETCH(bool, twelveHour);
    const FormatSettings s = settingsNamed(locale);
    // Only the first three entries of layout.fields are compared, as order letters such as "MDY".
    const DateLayout layout = ShortDateLayout(s);
    QCOMPARE(QString(layout.fields.data(), 3), order);
    QCOMPARE(layout.tail, tail);
    QCOMPARE(UsesTwelveHourClock(s.shortTimeFormat), twelveHour);
    // The three dates cover single-digit and two-digit days and months, so keys of different
    // lengths are checked.
    for (const QDate& date : {kJuly27, QDate(2003, 1, 2), QDate(1987, 12, 31)}) {
        const QString key = DateKey(date, s);
        // n runs from 0 up to the key's full length, so both the empty start and the whole key
        // must count as date prefixes.
        for (qsizetype n = 0; n <= key.size(); ++n)
            QVERIFY2(IsDatePrefix(QStringView(key).left(n), s), qPrintable(key.left(n)));
    }
}

void Tst_date_format::datePrefix_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prefix");

    // Empty text counts as the start of a date.
    QTest::newRow("empty") << "us"
                           << "" << true;
    QTest::newRow("month begun") << "us"
                                 << "1" << true;
    // Blanks around the numbers and separators are allowed in a prefix.
    QTest::newRow("month and separator") << "us"
                                         << " 12 / " << true;
    // No month starts with 13 or with 00, so these are rejected as soon as they are typed.
    QTest::newRow("month 13") << "us"
                              << "13" << false;
    QTest::newRow("month 00") << "us"
                              << "00" << false;
    QTest::newRow("day 32") << "us"
                            << "1/32" << false;
    // A day field cannot take a third digit.
    QTest::newRow("third digit of a day") << "us"
                                          << "1/123" << false;
    QTest::newRow("four-digit year") << "us"
                                     << "1/3/1999" << true;
    // The year takes up to four digits; a fifth digit makes the text no prefix.
    QTest::newRow("five-digit year") << "us"
                                     << "1/3/19999" << false;
    QTest::newRow("separator after the year") << "us"
                                              << "1/3/99/" << false;
    // Two separators in a row leave an empty field, which is not allowed.
    QTest::newRow("empty field") << "us"
                                 << "1//" << false;
    QTest::newRow("letters") << "us"
                             << "x" << false;
    // German settings separate with '.', so '/' after a day cannot start a date.
    QTest::newRow("wrong separator") << "de_DE"
                                     << "15/" << false;
    // A partial month name counts, in any case: "ju" can still become Jun or Jul.
    QTest::newRow("month name begun") << "us-mmm"
                                      << "27-ju" << true;
    QTest::newRow("month name then year") << "us-mmm"
                                          << "27-Jul-9" << true;
    QTest::newRow("no such month name") << "us-mmm"
                                        << "27-Jux" << false;
    // A partial closing word counts as long as it starts the locale's tail, "г.".
    QTest::newRow("closing word begun") << "bg_BG"
                                        << "15.03.99 г" << true;
    QTest::newRow("other closing word") << "bg_BG"
                                        << "15.03.99 д" << false;
    // A year-first Hungarian date may start with the month and day and still close with its dot.
    QTest::newRow("month and day, closing dot") << "hu_HU"
                                                << "03. 15." << true;
    QTest::newRow("two closing dots") << "hu_HU"
                                      << "1999. 03. 15.." << false;
}

void Tst_date_format::datePrefix()
{
    QFETCH(QString, settings);
    QFETCH(QString, text);
    QFETCH(bool, prefix);
    QCOMPARE(IsDatePrefix(text, settingsNamed(settings)), prefix);
}

void Tst_date_format::parseDate_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected"); // invalid: no date

    // An invalid QDate in the expected column means the text must not parse at all.
    const QDate none;
    // A date typed without a year takes the clock's year, which init fixes at 2024.
    const QDate july27This(2024, 7, 27);
    QTest::newRow("us date key") << "us"
                                 << "7/27/99" << kJuly27;
    QTest::newRow("us four-digit year") << "us"
                                        << "7/27/1999" << kJuly27;
    QTest::newRow("us padded") << "us"
                               << "07/27/1999" << kJuly27;
    QTest::newRow("us blanks around") << "us"
                                      << "  7 / 27 / 99 " << kJuly27;
    QTest::newRow("us month and day") << "us"
                                      << "7/27" << july27This;
    QTest::newRow("us leap day") << "us"
                                 << "2/29/2000" << QDate(2000, 2, 29);
    // 1900 is not a leap year, so 29 February 1900 is rejected.
    QTest::newRow("us no leap day 1900") << "us"
                                         << "2/29/1900" << none;
    QTest::newRow("us feb 30") << "us"
                               << "2/30/99" << none;
    QTest::newRow("us month 13") << "us"
                                 << "13/1/99" << none;
    QTest::newRow("us day 0") << "us"
                              << "7/0/99" << none;
    QTest::newRow("us wrong separator") << "us"
                                        << "7-27-99" << none;
    QTest::newRow("us trailing text") << "us"
                                      << "7/27/99x" << none;
    QTest::newRow("us four fields") << "us"
                                    << "7/27/99/1" << none;
    QTest::newRow("us five-digit year") << "us"
                                        << "7/27/19999" << none;
    QTest::newRow("us three-digit day") << "us"
                                        << "7/027/99" << none;
    QTest::newRow("us one number") << "us"
                                   << "7" << none;
    QTest::newRow("us empty") << "us"
                              << "" << none;
    QTest::newRow("us separator alone") << "us"
                                        << "/" << none;
    // The US format has no month names, so "Jul" is not accepted as a month.
    QTest::newRow("us month name unwanted") << "us"
                                            << "Jul/27/99" << none;
    QTest::newRow("gb date key") << "gb"
                                 << "27/07/1999" << kJuly27;
    QTest::newRow("gb day and month") << "gb"
                                      << "27/7" << july27This;
    // The gb format reads the first field as the day, so 07/27 would make 27 the month, which is
    // rejected.
    QTest::newRow("gb us order") << "gb"
                                 << "07/27/1999" << none;
    QTest::newRow("de date key") << "de"
                                 << "27.07.99" << kJuly27;
    QTest::newRow("de day and month") << "de"
                                      << "27.7" << july27This;
    // A closing dot after the month is accepted under German settings.
    QTest::newRow("de closing dot") << "de"
                                    << "27.7." << july27This;
    QTest::newRow("de slash") << "de"
                              << "27/07/99" << none;
    QTest::newRow("c date key") << "c"
                                << "7/27/99" << kJuly27;
    QTest::newRow("month short name") << "us-mmm"
                                      << "27-Jul-99" << kJuly27;
    QTest::newRow("month long name any case") << "us-mmm"
                                              << "27-JULY-99" << kJuly27;
    // A month number is still accepted when the format uses month names.
    QTest::newRow("month number too") << "us-mmm"
                                      << "27-7-99" << kJuly27;
    QTest::newRow("month name unknown") << "us-mmm"
                                        << "27-Jux-99" << none;
    QTest::newRow("ymd") << "ymd"
                         << "1999-07-27" << kJuly27;
    QTest::newRow("ymd month and day") << "ymd"
                                       << "7-27" << july27This;
    // Under year-first settings, a two-digit first field is read as the year, and with the 1900
    // rule "99" becomes 1999.
    QTest::newRow("ymd two-digit year first") << "ymd"
                                              << "99-7-27" << kJuly27;
}

void Tst_date_format::parseDate()
{
    QFETCH(QString, settings);
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    // The rule {1900} is the same one currentSettingsAreUsedByDefault uses.
    const auto parsed = ParseDate(text, settingsNamed(settings), {1900});
    if (!expected.isValid()) {
        // On failure, the message shows the date that was wrongly parsed, in ISO form.
        QVERIFY2(!parsed, qPrintable(parsed ? parsed->toString(Qt::ISODate) : QString()));
        return;
    }
    QVERIFY(parsed);
    QCOMPARE(*parsed, expected);
}

void Tst_date_format::twoDigitYears_data()
{
    QTest::addColumn<int>("clockYear");
    QTest::addColumn<int>("window");    // settings.twoDigitYearCenturyWindow
    QTest::addColumn<int>("firstYear"); // 0: none
    QTest::addColumn<QString>("year");  // as typed
    QTest::addColumn<int>("expected");

    // With first year 1900, two digits map into 1900–1999, so "27" is 1927 and "5" is 1905.
    QTest::newRow("first year 1900, 27") << 2024 << 50 << 1900 << "27" << 1927;
    QTest::newRow("first year 1900, 05") << 2024 << 50 << 1900 << "05" << 1905;
    QTest::newRow("first year 1900, 5") << 2024 << 50 << 1900 << "5" << 1905;
    // With first year 1950 the span is 1950–2049, so "49" is 2049 and "50" is 1950.
    QTest::newRow("first year 1950, 49") << 2024 << 50 << 1950 << "49" << 2049;
    QTest::newRow("first year 1950, 50") << 2024 << 50 << 1950 << "50" << 1950;
    // No first year is set, so the window applies: clock 2024 minus 50 gives a span of 1974–2073,
    // so "74" is 1974, "73" is 2073 and "00" is 2000.
    QTest::newRow("window 50, bottom") << 2024 << 50 << 0 << "74" << 1974;
    QTest::newRow("window 50, top") << 2024 << 50 << 0 << "73" << 2073;
    QTest::newRow("window 50, 00") << 2024 << 50 << 0 << "00" << 2000;
    // With the clock at 2031, the span starts at 2031 − 50 = 1981 and ends at 2080, so "80" is
    // 2080.
    QTest::newRow("window moves with the clock") << 2031 << 50 << 0 << "80" << 2080;
    // Window 20 with clock 2024 starts the span at 2004, so "04" is 2004 and "03" is 2103.
    QTest::newRow("window 20") << 2024 << 20 << 0 << "03" << 2103;
    QTest::newRow("window 20, pivot year") << 2024 << 20 << 0 << "04" << 2004;
    QTest::newRow("window 0 is this century") << 2024 << 0 << 0 << "99" << 2099;
    // Three or four typed digits are taken as the year itself, so "099" and "0099" are both year
    // 99.
    QTest::newRow("three digits as is") << 2024 << 50 << 1900 << "099" << 99;
    QTest::newRow("four digits as is") << 2024 << 50 << 1900 << "0099" << 99;
}

void Tst_date_format::twoDigitYears()
{
    QFETCH(int, clockYear);
    QFETCH(int, window);
    QFETCH(int, firstYear);
    QFETCH(QString, year);
    QFETCH(int, expected);
    // Sets the clock to 1 March of the row's year, because the window is counted back from the
    // clock year.
    Clock::setSource([clockYear] { return QDateTime(QDate(clockYear, 3, 1), QTime(8, 0)); });
    FormatSettings s = FormatSettings::unitedStates();
    s.twoDigitYearCenturyWindow = window;
    TwoDigitYears rule;
    // When a row gives no first year, the rule is left at its default, so the settings' window
    // decides the century.
    if (firstYear)
        rule.firstYear = firstYear;
    // Typing "1/2/" before the year makes every row parse to 2 January, so only the year can
    // differ.
    const auto parsed = ParseDate(QStringLiteral("1/2/") + year, s, rule);
    QVERIFY(parsed);
    QCOMPARE(*parsed, QDate(expected, 1, 2));
}

void Tst_date_format::parseTime_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("expected"); // invalid: no time

    const QTime none;
    QTest::newRow("us time key") << "us"
                                 << "2:30 PM" << QTime(14, 30);
    // The marker may follow the minutes with no blank, and in lower case.
    QTest::newRow("us marker attached, lower case") << "us"
                                                    << "2:30pm" << QTime(14, 30);
    // The marker may come before the time.
    QTest::newRow("us marker first") << "us"
                                     << "PM 2:30" << QTime(14, 30);
    // 12 AM is hour 0, and 12 PM is hour 12.
    QTest::newRow("us 12 AM") << "us"
                              << "12:00 AM" << QTime(0, 0);
    QTest::newRow("us 12 PM") << "us"
                              << "12:00 PM" << QTime(12, 0);
    QTest::newRow("us hour and marker") << "us"
                                        << "9 am" << QTime(9, 0);
    // US settings still accept a 24-hour time without a marker.
    QTest::newRow("us 24-hour") << "us"
                                << "14:30" << QTime(14, 30);
    QTest::newRow("us hour alone") << "us"
                                   << "9" << QTime(9, 0);
    QTest::newRow("us seconds") << "us"
                                << "9:05:07 PM" << QTime(21, 5, 7);
    QTest::newRow("us blanks") << "us"
                               << "  9 : 05  " << QTime(9, 5);
    QTest::newRow("us 25:00") << "us"
                              << "25:00" << none;
    QTest::newRow("us 10:61") << "us"
                              << "10:61" << none;
    // An hour of 13 cannot take a marker, so "13 PM" is rejected.
    QTest::newRow("us 13 PM") << "us"
                              << "13 PM" << none;
    // Seconds must be below 60, just as minutes must be below 60 ("10:61").
    QTest::newRow("us seconds 60") << "us"
                                   << "9:05:60" << none;
    QTest::newRow("us empty") << "us"
                              << "" << none;
    QTest::newRow("us separator alone") << "us"
                                        << ":" << none;
    QTest::newRow("us missing minutes") << "us"
                                        << "9:" << none;
    QTest::newRow("us three-digit minutes") << "us"
                                            << "9:005" << none;
    // A '.' between the fields is not the US time separator, so "9.30" is rejected.
    QTest::newRow("us wrong separator") << "us"
                                        << "9.30" << none;
    QTest::newRow("us unknown marker") << "us"
                                       << "2:30 XM" << none;
    // At most one marker is allowed.
    QTest::newRow("us two markers") << "us"
                                    << "AM 2:30 PM" << none;
    QTest::newRow("us four fields") << "us"
                                    << "1:2:3:4" << none;
    QTest::newRow("gb time key") << "gb"
                                 << "14:30" << QTime(14, 30);
    QTest::newRow("gb with marker") << "gb"
                                    << "2:30 pm" << QTime(14, 30);
    QTest::newRow("de long time") << "de"
                                  << "14:30:05" << QTime(14, 30, 5);
    // German settings still accept the English AM/PM markers.
    QTest::newRow("de english marker") << "de"
                                       << "2:30 PM" << QTime(14, 30);
    // The settings' own markers are matched without regard to case: "P.M." matches "p.m.".
    QTest::newRow("dots with own markers") << "dots"
                                           << "2.30 P.M." << QTime(14, 30);
    QTest::newRow("dots english marker") << "dots"
                                         << "2.30 am" << QTime(2, 30);
    // Under "dots" the time separator is '.', so a colon is rejected even with a valid marker.
    QTest::newRow("dots colon") << "dots"
                                << "2:30 p.m." << none;
}

void Tst_date_format::parseTime()
{
    QFETCH(QString, settings);
    QFETCH(QString, text);
    QFETCH(QTime, expected);
    const auto parsed = ParseTime(text, settingsNamed(settings));
    if (!expected.isValid()) {
        // On failure, the message shows the time that was wrongly parsed.
        QVERIFY2(!parsed, qPrintable(parsed ? parsed->toString() : QString()));
        return;
    }
    QVERIFY(parsed);
    QCOMPARE(*parsed, expected);
}

void Tst_date_format::keysRoundTrip_data()
{
    // A whole FormatSettings per row is possible because of Q_DECLARE_METATYPE above.
    QTest::addColumn<FormatSettings>("settings");
    QTest::newRow("us") << FormatSettings::unitedStates();
    QTest::newRow("gb") << FormatSettings::unitedKingdom();
    QTest::newRow("de") << FormatSettings::germany();
    QTest::newRow("c") << FormatSettings::fromLocale(QLocale::c());
    QTest::newRow("us-mmm") << settingsNamed(QStringLiteral("us-mmm"));
    QTest::newRow("ko_KR") << FormatSettings::fromLocale(QLocale(QStringLiteral("ko_KR")));
    QTest::newRow("bg_BG") << FormatSettings::fromLocale(QLocale(QStringLiteral("bg_BG")));
    QTest::newRow("fr_CA") << FormatSettings::fromLocale(QLocale(QStringLiteral("fr_CA")));
    // Adds more locales built from Qt's data, each row named by its locale.
    for (const char* name : {"de_DE", "en_GB", "fr_FR", "hu_HU", "ja_JP", "fi_FI"})
        QTest::newRow(name) << FormatSettings::fromLocale(QLocale(QString::fromLatin1(name)));
}

// Every date of the two-digit window and every minute of a day read back as they were keyed.
void Tst_date_format::keysRoundTrip()
{
    QFETCH(FormatSettings, settings);
    // Clock year 2024 and window 50: two-digit years cover 1974 to 2073.
    for (QDate d(1974, 1, 1); d <= QDate(2073, 12, 31); d = d.addDays(1)) {
        const QString key = DateKey(d, settings);
        // No two-digit-year rule is passed here, so the window from the settings applies.
        const auto parsed = ParseDate(key, settings);
        // Fails on the first date that does not read back, and names both the key and the date.
        if (!parsed || *parsed != d)
            QFAIL(qPrintable(key + QStringLiteral(" does not read back as ") +
                             d.toString(Qt::ISODate)));
    }
    for (int minute = 0; minute < 24 * 60; ++minute) {
        // The minute count gives the hour and minute, e.g. 870 gives 14:30.
        const QTime time(minute / 60, minute % 60);
        const QString key = TimeKey(time, settings);
        const auto parsed = ParseTime(key, settings);
        if (!parsed || *parsed != time)
            QFAIL(qPrintable(key + QStringLiteral(" does not read back as ") + time.toString()));
    }
}

// Provides main() without a GUI application object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(Tst_date_format)
#include "tst_date_format.moc"

// The span StorableDates gives is exactly where a date key reads back as its own date: its
// edges do, the days beyond them come back a century off.
void Tst_date_format::storableDatesAreThoseAKeyReadsBackAs_data()
{
    QTest::addColumn<int>("clockYear");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    // With the clock at 2024 the span runs from 1974-01-01 to 2073-12-31, that is, from the clock
    // year minus 50 to the clock year plus 49.
    QTest::newRow("2024") << 2024 << QDate(1974, 1, 1) << QDate(2073, 12, 31);
    QTest::newRow("the span moves with the clock")
        << 2031 << QDate(1981, 1, 1) << QDate(2080, 12, 31);
}

void Tst_date_format::storableDatesAreThoseAKeyReadsBackAs()
{
    QFETCH(int, clockYear);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    Clock::setSource([clockYear] { return QDateTime(QDate(clockYear, 3, 1), QTime(8, 0)); });
    // StorableDates takes no clock argument; it follows the source set just above.
    const DateSpan span = StorableDates();
    QCOMPARE(span.first, first);
    QCOMPARE(span.last, last);
    // Both edges and the clock's own date must lie in the span and come back unchanged from
    // DateKey and ParseDateKey.
    for (const QDate& date : {first, last, QDate(clockYear, 3, 1)}) {
        QVERIFY(span.contains(date));
        QCOMPARE(ParseDateKey(DateKey(date)), std::optional(date));
    }
    // The day before the span, the day after it and the last day of year 9999 lie outside it, and
    // their keys must read back as some other date.
    for (const QDate& date : {first.addDays(-1), last.addDays(1), QDate(9999, 12, 31)}) {
        QVERIFY(!span.contains(date));
        QVERIFY(ParseDateKey(DateKey(date)) != std::optional(date));
    }
    // The text form joins the two edges in ISO form, e.g. "1974-01-01 to 2073-12-31" for clock
    // year 2024.
    QCOMPARE(StorableDatesText(),
             first.toString(Qt::ISODate) + " to " + last.toString(Qt::ISODate));
}
