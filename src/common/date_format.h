#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>

#include <optional>

namespace punctora {

// The user's regional date and time settings, in the letters of the format renderer below
// (d, m, y, h, n, s, am/pm; "/" is the date separator, ":" the time separator).
struct FormatSettings
{
    QString shortDateFormat;     // e.g. "M/d/yy"
    QString longDateFormat;      // e.g. "dddd, MMMM d, yyyy"
    QChar dateSeparator;         // what "/" renders as
    QString shortTimeFormat;     // hours and minutes, e.g. "h:mm AMPM"
    QString longTimeFormat;      // with seconds, e.g. "h:mm:ss AMPM"
    QChar timeSeparator;         // what ":" renders as
    QString timeAMString;        // "AM"
    QString timePMString;        // "PM"
    QStringList shortDayNames;   // seven, Sunday first
    QStringList longDayNames;    // seven, Sunday first
    QStringList shortMonthNames; // twelve, January first
    QStringList longMonthNames;  // twelve, January first
    // A two-digit year lands in the hundred years starting this many years before the
    // current year (0: in the current century).
    int twoDigitYearCenturyWindow = 50;

    // From a locale's LC_TIME conventions; the C/POSIX locale gives the United States forms.
    static FormatSettings fromLocale(const QLocale& locale);
    // The same from a locale's format strings (Qt's letters) with the names and AM/PM strings
    // of `names`: what fromLocale does after picking the formats, open for formats that no
    // locale of this Qt uses (a short time with seconds).
    static FormatSettings fromLocaleFormats(const QString& shortDate, const QString& longDate,
                                            const QString& shortTime, const QString& longTime,
                                            const QLocale& names);
    // Pinned settings for tests: en-US (M/d/yy, h:mm AM/PM), en-GB (dd/MM/yyyy, HH:mm),
    // de-DE (dd.MM.yy, HH:mm).
    static FormatSettings unitedStates();
    static FormatSettings unitedKingdom();
    static FormatSettings germany();

    // The settings every rendering and parsing for the user uses unless told otherwise.
    // Starts as fromLocale(QLocale::system()); tests pin their own.
    static const FormatSettings& current();
    static void setCurrent(const FormatSettings& settings);

    // The one format of the settings store's keys (dates, times, weekday, month-day, year-day
    // and holiday keys), whatever the process's locale, so a store reads the same in every
    // process: the United States forms the C/POSIX locale gives, in which most stores and
    // calendar files were written. Never what the user sees.
    static const FormatSettings& storeKeys();
};

// Renders in the Delphi style: c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn
// s ss z zzz t tt am/pm a/p ampm / : and 'quoted' or "quoted" literals; other characters are
// copied. Letters are case-insensitive; m right after h or hh is the minute.
QString FormatDateTime(const QString& format, const QDate& date, const QTime& time = QTime(0, 0),
                       const FormatSettings& settings = FormatSettings::current());
QString FormatDateTime(const QString& format, const QDateTime& dateTime,
                       const FormatSettings& settings = FormatSettings::current());

// One piece of a format in the renderer's letters, as the renderer reads it.
struct FormatToken
{
    enum class Kind
    {
        Text,          // copied as it stands (quotes removed)
        DateSeparator, // "/"
        TimeSeparator, // ":"
        Field,         // a run of one letter
        AmPm,          // am/pm, a/p or ampm
    };
    Kind kind = Kind::Text;
    // Field: the letter in upper case, N for an m that means the minute; AmPm: A.
    QChar field;
    int count = 0; // Field: the length of the run
    QString text;  // Text: the literal; Field and AmPm: the letters as written
};

// Splits a format into the pieces FormatDateTime renders; every reader of formats uses it.
QList<FormatToken> TokenizeFormat(QStringView format);

// True when the format shows the hour in 12-hour form (it holds an AM/PM marker).
bool UsesTwelveHourClock(QStringView format);

// Where the short date format puts day, month and year, and the texts it writes around them.
struct DateLayout
{
    std::array<QChar, 3> fields{u'M', u'D', u'Y'}; // D, M and Y in the format's order
    bool monthNames = false;                       // the month may be written as a name
    QString tail;                                  // the text after the last field (" г.")
    QStringList gaps; // the texts between the fields other than the separator, " " for blanks
};
DateLayout ShortDateLayout(const FormatSettings& settings = FormatSettings::current());

// The words the time formats write around the time ("Kl." of 'Kl'. HH.mm, "ч." of H:mm 'ч'.).
QStringList TimeFormatWords(const FormatSettings& settings = FormatSettings::current());

// How a two-digit year is read: into the hundred years starting at firstYear (1900 reads
// 27 as 1927), or when firstYear is unset into the hundred years starting
// settings.twoDigitYearCenturyWindow years before the current year.
struct TwoDigitYears
{
    std::optional<int> firstYear;
};

// Parses a date in the order of the short date format (day, month, year numbers separated by
// the date separator; a missing year means the current year, from Clock). Month names are
// accepted where the format has mmm/mmmm. Leading and trailing blanks are ignored. nullopt
// when it is no valid date.
std::optional<QDate> ParseDate(const QString& text,
                               const FormatSettings& settings = FormatSettings::current(),
                               TwoDigitYears twoDigitYears = {});
// True when text is the start of something ParseDate reads: more typing can still make it a
// date. The numbers must fit their fields (a month of 1 to 12 when it has two digits).
bool IsDatePrefix(QStringView text, const FormatSettings& settings = FormatSettings::current());
// Parses h[:mm[:ss]] with an optional AM/PM marker (before or after the numbers, as the
// locale writes it) in either 12- or 24-hour form. nullopt when it is no valid time.
std::optional<QTime> ParseTime(const QString& text,
                               const FormatSettings& settings = FormatSettings::current());

// The date key ("ddddd") and time key ("t") of the calendar and alarm stores, in the key
// format; other settings give the keys as a copy under those settings once wrote them.
QString DateKey(const QDate& date, const FormatSettings& settings = FormatSettings::storeKeys());
QString TimeKey(const QTime& time, const FormatSettings& settings = FormatSettings::storeKeys());
// A key read back: only a text that DateKey or TimeKey gives under settings (compared as the
// store compares names, ignoring case) is one, so a key of another format is never misread
// as one of these ("03/04/2021" is no key of M/d/yy).
std::optional<QDate> ParseDateKey(const QString& key,
                                  const FormatSettings& settings = FormatSettings::storeKeys(),
                                  TwoDigitYears twoDigitYears = {});
std::optional<QTime> ParseTimeKey(const QString& key,
                                  const FormatSettings& settings = FormatSettings::storeKeys());

// The dates a date key holds: its two-digit year reads back in the hundred years of the key
// format's window around today (Clock), so a date outside them would come back a century
// off. Every writer of a date key checks its date here first.
struct DateSpan
{
    QDate first;
    QDate last;
    bool contains(const QDate& date) const
    {
        return date.isValid() && date >= first && date <= last;
    }
};
DateSpan StorableDates();
// "1976-01-01 to 2075-12-31": the span as a message names it, in the form the command line
// takes (a two-digit year would not tell the centuries apart).
QString StorableDatesText();

// The short date ("ddddd") and short time ("t") as the user reads and types them.
QString ShortDateText(const QDate& date,
                      const FormatSettings& settings = FormatSettings::current());
QString ShortTimeText(const QTime& time,
                      const FormatSettings& settings = FormatSettings::current());

} // namespace punctora
