/*
 * Checks export and import of the Events key as REGEDIT4 text files, along with the command-line
 * export and import commands built on them. Every test gets a fresh CalendarFixture home, created
 * in init and dropped in cleanup, and fills the store through the calendar and settings calls,
 * then compares the file bytes, store dumps or printed messages. Export is checked for exact
 * bytes, the order of keys, and that it writes nothing unless every store read succeeded. Import
 * is checked for encodings, line ends, hex string forms, lines across read blocks, regional key
 * formats, dates out of range, and that it leaves the store unchanged when killed partway.
 */
#include "calendar_cli.h"
#include "calendar_file.h"
#include "calendar_store.h"
#include "calendar_test_fixture.h"
#include "file_write.h"
#include "holiday_store.h"
#include "small_disk.h"

#include <QFile>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTest>
#include <QTextStream>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace punctora;

namespace {

// A missing or unreadable file reads as an empty array.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces any earlier contents of the file.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What an export of an empty Events key writes: the format tag, a blank line and the Events key
// line, each ended with CR LF.
const QByteArray kHeader =
    "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Events]\r\n";
// The Events key line without its closing bracket, so tests append a subkey path and "]".
const QByteArray kEventsLine = "[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Events";

} // namespace

class TestCalendarFile : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<CalendarFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void exportOfEmptyCalendarIsTheHeaderOnly();
    void exportWritesKeysDepthFirst();
    void exportKeepsTheOrderKeysWereMadeIn();
    void roundTripKeepsEveryValue_data();
    void roundTripKeepsEveryValue();
    void importsWindowsProgramFile();
    void importReadsFilesOfEveryRegionalFormat_data();
    void importReadsFilesOfEveryRegionalFormat();
    void importReadsStringHexForms_data();
    void importReadsStringHexForms();
    void importReadsFilesOtherEditorsSaved_data();
    void importReadsFilesOtherEditorsSaved();
    void importReadsLinesAcrossReadBlocks_data();
    void importReadsLinesAcrossReadBlocks();
    void exportReadsTheLastCommitWhileAnotherCopyWrites();
    void exportFailureLeavesNoFile();
    void exportFailsWhenAnyReadOfItsWalkFails();
    void importOfUnreadableFileFails();
    void importKilledMidwayLeavesTheStoreAsItWas();
    void deleteAllEventsKeepsHolidays();
    void commandsWorkOnAFreshHome();
    void commandsReportFailures();
    void exportOntoAFullDiskKeepsTheOldBackup_data();
    void exportOntoAFullDiskKeepsTheOldBackup();
    void exportReportsValuesNoLineCanHold();
    void importSkipsDatesTheCalendarCannotHold();
    void exportsOntoANodeThatIsNoFileAreRefused_data();
    void exportsOntoANodeThatIsNoFileAreRefused();

private:
    // Every file lives in the fixture's fresh home folder.
    QString path(const QString& name) const { return m_fixture->home.filePath(name); }
    std::unique_ptr<CalendarFixture> m_fixture;
};

void TestCalendarFile::exportOfEmptyCalendarIsTheHeaderOnly()
{
    StoreHoliday(QDate(1999, 3, 15), "Ides"); // not part of the file
    QVERIFY(ExportKeyFile(kEventsKeyPath, path("empty.qcl")));
    QCOMPARE(ReadBytes(path("empty.qcl")), kHeader);
}

void TestCalendarFile::exportWritesKeysDepthFirst()
{
    // CalIndex is a value of the day key itself, so it follows the day's key line directly, ahead
    // of that day's subkeys.
    WriteSetting(kRootPath, "Events\\3/15/99", "CalIndex", "4");
    // Quotes and backslashes are written as they stand, with no escaping, as the expected bytes
    // show.
    WriteSetting(kRootPath, "Events\\3/15/99\\Events", "9:30 AM", "Say \"hi\" in C:\\dir\\");
    WriteSetting(kRootPath, "Events\\3/15/99\\Locations", "9:30 AM", "Home");
    // Non-ASCII text is written as UTF-8.
    WriteSetting(kRootPath, "Events\\Mon\\Events", "8:00 AM", "Café");
    StoreHoliday(QDate(1999, 3, 15), "Ides");

    QVERIFY(ExportKeyFile(kEventsKeyPath, path("out.qcl")));

    // Depth first: a key's line and values, then each subkey in turn, then the next sibling. Mon
    // has no values of its own but still gets a key line before its subkey.
    const QByteArray expected =
        kHeader + kEventsLine + "\\3/15/99]\r\n" + "\"CalIndex\"=\"4\"\r\n" + kEventsLine +
        "\\3/15/99\\Events]\r\n" + "\"9:30 AM\"=\"Say \"hi\" in C:\\dir\\\"\r\n" + kEventsLine +
        "\\3/15/99\\Locations]\r\n" + "\"9:30 AM\"=\"Home\"\r\n" + kEventsLine + "\\Mon]\r\n" +
        kEventsLine + "\\Mon\\Events]\r\n" + "\"8:00 AM\"=\"Caf\xc3\xa9\"\r\n";
    QCOMPARE(ReadBytes(path("out.qcl")), expected);
}

void TestCalendarFile::exportKeepsTheOrderKeysWereMadeIn()
{
    // Neither alphabetical nor the order of whole days: a subkey made last comes after its
    // earlier siblings, and still before the next day.
    WriteSetting(kRootPath, "Events\\Tue\\Events", "8:00 AM", "Late");
    // Mon is made after Tue, so it is exported after Tue.
    WriteSetting(kRootPath, "Events\\Mon\\Events", "8:00 AM", "Early");
    // Made after Mon, yet exported under Tue, ahead of Mon.
    WriteSetting(kRootPath, "Events\\Tue\\Locations", "8:00 AM", "There");
    // The intermediate Reminders key has no values but is still written as its own key line.
    WriteSetting(kRootPath, "Events\\Tue\\Reminders\\Day Before", "8:00 AM", "Yes");
    // Values keep their creation order too: 8:00 AM comes before 7:00 AM.
    WriteSetting(kRootPath, "Events\\Tue\\Events", "7:00 AM", "Earlier");

    QVERIFY(ExportKeyFile(kEventsKeyPath, path("out.qcl")));

    const QByteArray expected =
        kHeader + kEventsLine + "\\Tue]\r\n" + kEventsLine +
        "\\Tue\\Events]\r\n\"8:00 AM\"=\"Late\"\r\n\"7:00 AM\"=\"Earlier\"\r\n" + kEventsLine +
        "\\Tue\\Locations]\r\n\"8:00 AM\"=\"There\"\r\n" + kEventsLine + "\\Tue\\Reminders]\r\n" +
        kEventsLine + "\\Tue\\Reminders\\Day Before]\r\n\"8:00 AM\"=\"Yes\"\r\n" + kEventsLine +
        "\\Mon]\r\n" + kEventsLine + "\\Mon\\Events]\r\n\"8:00 AM\"=\"Early\"\r\n";
    QCOMPARE(ReadBytes(path("out.qcl")), expected);
}

void TestCalendarFile::roundTripKeepsEveryValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes and backslashes") << "\"Q\" \\ \\\\ \"\"";
    QTest::newRow("CR LF lines") << "first line\r\nsecond line\r\n";
    QTest::newRow("bare LF and CR") << "a\nb\rc";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Café € 日本 🎉");
    QTest::newRow("equals and key-like text") << "x=\"y\" [HKEY_CURRENT_USER\\Software]";
    QTest::newRow("leading bracket") << "[not a key]";
    QTest::newRow("blanks around") << "  padded  ";
    QTest::newRow("hex-like text") << "hex(1):41,00";
    QTest::newRow("leading byte order mark") << QString::fromUtf8("\xef\xbb\xbfMarked");
    // Trailing NUL characters must come back as well.
    QTest::newRow("line break and NULs at the end")
        << QStringLiteral("two\nlines") + QChar(0) + QChar(0);
}

void TestCalendarFile::roundTripKeepsEveryValue()
{
    QFETCH(QString, text);
    // The same text goes in both text fields, and the only reminder flag set is the first.
    AddEvent(QDateTime(QDate(2024, 6, 3), QTime(9, 0)), kFormatThisDayOnly, text, text,
             {true, false, false, false}, 3);
    AddEvent(QDateTime(QDate(2024, 6, 3), QTime(10, 0)), kFormatWeekly, "After", "", {}, 0);
    // An older copy's German key of the same weekly minute: the import files it under the key
    // format, at the next free minute.
    WriteSetting(kRootPath, QString::fromUtf8("Events\\Mo.\\Events"), "10:00", "Deutsch");
    StoreHoliday(QDate(2024, 12, 25), "Christmas");
    auto before = m_fixture->dump();
    // The expected dump moves the German value to the next free minute under the Mon key, as the
    // import should file it.
    before.remove(EventsPath("Mo.\\Events|10:00"));
    before.insert(EventsPath("Mon\\Events|10:01 AM"), "Deutsch");

    QVERIFY(ExportKeyFile(kEventsKeyPath, path("trip.qcl")));
    // Every line is a key line or a value line: no value split its line.
    const QList<QByteArray> lines = ReadBytes(path("trip.qcl")).split('\n');
    // Skips the format tag, the blank line and the Events key line, and stops before the empty
    // piece after the final line break. Any line starting with something else means a CR or LF
    // inside a value broke the line.
    for (qsizetype i = 3; i < lines.size() - 1; ++i)
        QVERIFY2(lines[i].startsWith("[HKEY_CURRENT_USER\\") || lines[i].startsWith('"'),
                 lines[i].constData());
    // DeleteAllEvents removes the whole Events key, so the import starts from nothing.
    DeleteAllEvents();
    QVERIFY(!m_fixture->store->keyExists(kEventsKeyPath));

    ImportSummary summary;
    QVERIFY(ImportKeyFile(kEventsKeyPath, path("trip.qcl"), &summary));
    // A round trip skips no line at all.
    QCOMPARE(summary.linesSkipped, 0);
    QCOMPARE(m_fixture->dump(), before);
    // The text comes back unchanged when read through the calendar API too.
    QCOMPARE(ListDayEvents(QDate(2024, 6, 3)).first().description, text);
}

void TestCalendarFile::importsWindowsProgramFile()
{
    WriteSetting(kRootPath, "Events\\3/15/99\\Events", "10:00 AM", "Old");
    WriteSetting(kRootPath, "Events\\3/15/99\\Events", "11:00 AM", "Stays");
    StoreHoliday(QDate(1999, 3, 15), "Ides");
    auto outside = m_fixture->dump();
    // The expected result for everything outside the Events subkeys: the import must not touch it.
    outside.removeIf([](auto it) { return it.key().startsWith(kEventsKeyPath + "\\"); });

    // Windows-1252 text, CR LF, unescaped values; keys outside the Events key in between.
    WriteBytes(path("windows.qcl"),
               "REGEDIT4\r\n\r\n"
               "\"Before\"=\"no key yet\"\r\n"
               "[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Events]\r\n"
               "[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Events\\3/15/99]\r\n"
               "\"CalIndex\"=\"4\"\r\n"
               "[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Events\\3/15/99\\Events]\r\n"
               "\"9:30 AM\"=\"Caf\xe9 \x80 5 \x93quoted\x94 C:\\dir\"\r\n"
               "\"10:00 AM\"=\"\"\r\n"
               "[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Holidays\\1999\\3/15]\r\n"
               "@=\"Overwritten\"\r\n"
               "[HKEY_CURRENT_USER\\Software\\Vantrel\\Punctora\\Events2]\r\n"
               "\"a\"=\"b\"\r\n"
               "[HKEY_LOCAL_MACHINE\\Software\\Vantrel\\Punctora\\Events]\r\n"
               "\"c\"=\"d\"\r\n"
               "[HKEY_CURRENT_USER\\software\\vantrel\\punctora\\events\\Mon\\Events]\r\n"
               "\"8:00 AM\"=\"Team\"\r\n");

    ImportSummary summary;
    // The file has no export header of its own; the import still accepts it.
    QVERIFY(ImportKeyFile(kEventsKeyPath, path("windows.qcl"), &summary));

    // Four values land under Events: CalIndex, the two 3/15/99 values, and Team. Team's key is
    // spelled in lower case, so the key path matches without regard to case.
    QCOMPARE(summary.valuesWritten, 4);
    // Skipped: the value before any key line, the Holidays value, and the Events2 and
    // HKEY_LOCAL_MACHINE values. A key whose name only starts like Events does not count.
    QCOMPARE(summary.linesSkipped, 4);
    // Bytes that are not UTF-8 are read as Windows-1252, as the expected text shows, and
    // backslashes are kept.
    QCOMPARE(ReadSetting(kRootPath, "Events\\3/15/99\\Events", "9:30 AM"),
             QString::fromUtf8("Café € 5 “quoted” C:\\dir"));
    // An empty quoted value is imported as an empty string.
    QCOMPARE(ReadSetting(kRootPath, "Events\\3/15/99\\Events", "10:00 AM"), "");
    // The import merges: a value missing from the file is kept.
    QCOMPARE(ReadSetting(kRootPath, "Events\\3/15/99\\Events", "11:00 AM"), "Stays");
    // The day's CalIndex is read back as its icon.
    QCOMPARE(ReadDayIcon(QDate(1999, 3, 15), false), std::optional<int>(4));
    QCOMPARE(ListDayEvents(QDate(1999, 3, 15)).size(), 3);
    auto after = m_fixture->dump();
    after.removeIf([](auto it) { return it.key().startsWith(kEventsKeyPath + "\\"); });
    QCOMPARE(after, outside);
}

void TestCalendarFile::importReadsFilesOfEveryRegionalFormat_data()
{
    QTest::addColumn<QString>("madeUnder");
    QTest::addColumn<QString>("importedUnder");
    QTest::newRow("de_DE file, en_US home") << "de_DE"
                                            << "en_US";
    QTest::newRow("en_US file, de_DE home") << "en_US"
                                            << "de_DE";
    QTest::newRow("de_DE file, C home") << "de_DE"
                                        << "C";
    QTest::newRow("de_DE file, de_DE home") << "de_DE"
                                            << "de_DE";
}

// A file an older copy saved under its regional format fills the calendar whatever the
// format of the copy that imports it, and leaves the keys in the key format, which the next
// export writes.
void TestCalendarFile::importReadsFilesOfEveryRegionalFormat()
{
    QFETCH(QString, madeUnder);
    QFETCH(QString, importedUnder);
    // The name "C" is mapped to the C locale itself; every other name is read as a locale name.
    const auto formats = [](const QString& locale) {
        return locale == QLatin1String("C") ? FormatSettings::fromLocale(QLocale::c())
                                            : FormatSettings::fromLocale(QLocale(locale));
    };
    const FormatSettings made = formats(madeUnder);
    const QDate monday(1999, 3, 15);
    // DayKey and TimeKey build keys the way a copy running under that regional format wrote them.
    const QString day = DayKey(monday, kFormatThisDayOnly, made);
    const QString morning = TimeKey(QTime(9, 30), made);
    const QString key = QString::fromLatin1(kEventsLine) + u'\\';
    const QString text = QString::fromLatin1(kHeader) + key + day +
                         "]\r\n\"CalColor\"=\"255\"\r\n" + key + day + "\\Events]\r\n\"" + morning +
                         "\"=\"Dentist\"\r\n" + key + day + "\\Reminders\\Day Before]\r\n\"" +
                         morning + "\"=\"Yes\"\r\n" + key + DayKey(monday, kFormatWeekly, made) +
                         "\\Events]\r\n\"" + TimeKey(QTime(18, 0), made) + "\"=\"Swim\"\r\n" + key +
                         DayKey(QDate(2000, 12, 25), kFormatYearly, made) + "\\Events]\r\n\"" +
                         TimeKey(QTime(14, 0), made) + "\"=\"Party\"\r\n";
    WriteBytes(path("made.qcl"), text.toUtf8());

    // The import runs under a possibly different format, which must not change how the file's keys
    // are read.
    FormatSettings::setCurrent(formats(importedUnder));
    QVERIFY(ImportKeyFile(kEventsKeyPath, path("made.qcl")));
    QCOMPARE(ReadSetting(kRootPath, "Events\\3/15/99\\Events", "9:30 AM"), "Dentist");
    QCOMPARE(ReadSetting(kRootPath, "Events\\3/15/99\\Reminders\\Day Before", "9:30 AM"), "Yes");
    QCOMPARE(ReadDayColor(monday), std::optional<int>(255));
    // The day has two events: the one-off Dentist and the weekly Swim, which falls on a Monday.
    QCOMPARE(ListDayEvents(monday).size(), 2);
    // A week later only the weekly event repeats.
    QCOMPARE(ListDayEvents(monday.addDays(7)).size(), 1);
    // The yearly event shows up on the same month and day in a later year.
    QCOMPARE(ListDayEvents(QDate(2024, 12, 25)).size(), 1);

    QVERIFY(ExportKeyFile(kEventsKeyPath, path("again.qcl")));
    const QByteArray again = ReadBytes(path("again.qcl"));
    // The export writes the key format, with its M/D/YY days, weekday names and 12-hour times,
    // whatever format the import ran under.
    for (const char* written : {"\\Events\\3/15/99\\Events]\r\n\"9:30 AM\"=\"Dentist\"",
                                "\\Events\\Mon\\Events]\r\n\"6:00 PM\"=\"Swim\"",
                                "\\Events\\12/25\\Events]\r\n\"2:00 PM\"=\"Party\""})
        QVERIFY2(again.contains(written), again.constData());
}

void TestCalendarFile::importReadsStringHexForms_data()
{
    QTest::addColumn<QByteArray>("valueLine");
    QTest::addColumn<QString>("expected");
    // hex(1) gives a string as comma-separated bytes ended by a NUL. UTF-8 bytes are decoded as
    // UTF-8, CR LF included.
    QTest::newRow("UTF-8 bytes") << QByteArray("\"v\"=hex(1):43,61,66,c3,a9,0d,0a,78,00")
                                 << QString::fromUtf8("Café\r\nx");
    // Bytes that are not valid UTF-8 are read as Windows-1252.
    QTest::newRow("ANSI bytes") << QByteArray("\"v\"=hex(1):43,61,66,e9,00")
                                << QString::fromUtf8("Café");
    // A trailing backslash continues the byte list on the next line, and the continuation's
    // leading blanks are ignored.
    QTest::newRow("continued lines")
        << QByteArray("\"v\"=hex(1):41,\\\r\n  42,0a,\\\r\n  43,00") << "AB\nC";
    // Only the last NUL is the end mark; an earlier NUL stays in the text.
    QTest::newRow("NUL before the end mark")
        << QByteArray("\"v\"=hex(1):41,0a,00,00") << QStringLiteral("A\n") + QChar(0);
    // A bad hex digit, or a line without quotes, imports nothing for v. ReadSetting then returns
    // an empty string.
    QTest::newRow("not hex") << QByteArray("\"v\"=hex(1):4g,00") << "";
    QTest::newRow("no quotes") << QByteArray("v=plain") << "";
}

void TestCalendarFile::importReadsStringHexForms()
{
    QFETCH(QByteArray, valueLine);
    QFETCH(QString, expected);
    WriteBytes(path("hex.qcl"), "REGEDIT4\r\n\r\n" + kEventsLine + "\\Mon\\Events]\r\n" +
                                    valueLine + "\r\n\"after\"=\"kept\"\r\n");
    QVERIFY(ImportKeyFile(kEventsKeyPath, path("hex.qcl")));
    QCOMPARE(ReadSetting(kRootPath, "Events\\Mon\\Events", "v"), expected);
    // A bad line does not end the import; the value after it still arrives.
    QCOMPARE(ReadSetting(kRootPath, "Events\\Mon\\Events", "after"), "kept");
}

void TestCalendarFile::importReadsFilesOtherEditorsSaved_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const QByteArray section = kEventsLine + "\\Mon\\Events]\r\n\"9:30 AM\"=\"Team\"\r\n";
    // A UTF-8 byte order mark, and no REGEDIT4 line before the first key line.
    QTest::newRow("UTF-8 mark before the first key line")
        << "\xef\xbb\xbf" + section << "Events\\Mon\\Events"
        << "9:30 AM"
        << "Team";
    const QString text = QString::fromUtf8("REGEDIT4\r\n\r\n" + section);
    // A UTF-16 little-endian byte order mark followed by UTF-16 text.
    QTest::newRow("saved as UTF-16")
        << "\xff\xfe" + QByteArray(QStringEncoder(QStringConverter::Utf16LE)(text))
        << "Events\\Mon\\Events"
        << "9:30 AM"
        << "Team";
    QByteArray doubled = "REGEDIT4\r\n\r\n" + section;
    // Every line ends with CR CR LF.
    doubled.replace("\r\n", "\r\r\n");
    QTest::newRow("CR CR LF line ends") << doubled << "Events\\Mon\\Events"
                                        << "9:30 AM"
                                        << "Team";
    QByteArray mac = "REGEDIT4\r\n\r\n" + section + "\"10:00 AM\"=hex(1):41,\\\r\n  42,00\r\n";
    // Only CR ends lines, including inside a continued hex value.
    mac.replace("\r\n", "\r");
    QTest::newRow("CR line ends (old Mac editors)") << mac << "Events\\Mon\\Events"
                                                    << "10:00 AM"
                                                    << "AB";
    // Spaces and tabs after a key line or a value line are ignored.
    QTest::newRow("blanks after a key line")
        << "REGEDIT4\r\n\r\n" + kEventsLine + "\\Mon\\Events] \t\r\n\"9:30 AM\"=\"Team\"  \r\n"
        << "Events\\Mon\\Events"
        << "9:30 AM"
        << "Team";
    // One stray Windows-1252 byte spoils only its own line.
    QTest::newRow("UTF-8 file with one Windows-1252 byte")
        << "REGEDIT4\r\n\r\n" + kEventsLine + "\\Mon\\Events]\r\n\"8:00 AM\"=\"Caf\xe9\"\r\n" +
               "\"9:30 AM\"=\"Caf\xc3\xa9 \xe2\x82\xac\"\r\n"
        << "Events\\Mon\\Events"
        << "9:30 AM" << QString::fromUtf8("Café €");
    QTest::newRow("UTF-8 file with one Windows-1252 byte, the line with it")
        << "REGEDIT4\r\n\r\n" + kEventsLine + "\\Mon\\Events]\r\n\"8:00 AM\"=\"Caf\xe9\"\r\n" +
               "\"9:30 AM\"=\"Caf\xc3\xa9 \xe2\x82\xac\"\r\n"
        << "Events\\Mon\\Events"
        << "8:00 AM" << QString::fromUtf8("Café");
    // The default value's text names a key; the next value still belongs to Mon.
    QTest::newRow("default value that reads like a key line")
        << "REGEDIT4\r\n\r\n" + kEventsLine +
               "\\Mon]\r\n@=\"see [HKEY_CURRENT_USER\\Software]\"\r\n\"CalIndex\"=\"3\"\r\n"
        << "Events\\Mon"
        << "CalIndex"
        << "3";
}

void TestCalendarFile::importReadsFilesOtherEditorsSaved()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    WriteBytes(path("other.qcl"), bytes);
    QVERIFY(ImportKeyFile(kEventsKeyPath, path("other.qcl")));
    QCOMPARE(ReadSetting(kRootPath, key, name), expected);
}

void TestCalendarFile::importReadsLinesAcrossReadBlocks_data()
{
    // The file is read a mebibyte at a time; these bytes fall on the first block's end.
    QTest::addColumn<QByteArray>("atBlockEnd");
    QTest::addColumn<QByteArray>("lineBreak");
    QTest::newRow("a value line") << QByteArray("\"split\"=\"across\"") << QByteArray("\r\n");
    QTest::newRow("CR | LF") << QByteArray("\"split\"=\"across\"\r") << QByteArray("\n");
    QTest::newRow("CR | CR LF") << QByteArray("\"split\"=\"across\"\r") << QByteArray("\r\n");
    QTest::newRow("lone CR") << QByteArray("\"split\"=\"across\"\r") << QByteArray();
}

void TestCalendarFile::importReadsLinesAcrossReadBlocks()
{
    QFETCH(QByteArray, atBlockEnd);
    QFETCH(QByteArray, lineBreak);
    // One mebibyte, the size of the import's read block.
    constexpr qsizetype kBlock = 1024 * 1024;
    QByteArray bytes = kHeader + kEventsLine + "\\Mon\\Notes]\r\n";
    int filler = 0;
    // Filler value lines of about 900 bytes each, until the file is within 2000 bytes of the block
    // end.
    while (bytes.size() < kBlock - 2000)
        bytes += "\"f" + QByteArray::number(++filler) + "\"=\"" + QByteArray(900, 'x') + "\"\r\n";
    // A line as long as it takes for the next one to straddle the block's end, or to end it
    // with its CR.
    const qsizetype start = kBlock - (atBlockEnd.endsWith('\r') ? atBlockEnd.size() : 10);
    // The "pad" line has 10 bytes of its own (7 before the padding, 3 after), so padding start
    // minus size minus 10 bytes makes the file end exactly at start.
    bytes += "\"pad\"=\"" + QByteArray(start - bytes.size() - 10, 'p') + "\"\r\n";
    QCOMPARE(bytes.size(), start);
    bytes += atBlockEnd + lineBreak;
    // In the lone CR row, this line follows the CR directly, and that CR alone has to end the
    // split line.
    bytes += "\"after\"=\"kept\"\r\n";
    WriteBytes(path("big.qcl"), bytes);

    ImportSummary summary;
    QVERIFY(ImportKeyFile(kEventsKeyPath, path("big.qcl"), &summary));
    // Every filler line plus pad, split and after.
    QCOMPARE(summary.valuesWritten, filler + 3);
    QCOMPARE(summary.linesSkipped, 0);
    QCOMPARE(ReadSetting(kRootPath, "Events\\Mon\\Notes", "split"), "across");
    QCOMPARE(ReadSetting(kRootPath, "Events\\Mon\\Notes", "after"), "kept");
    QCOMPARE(ReadSetting(kRootPath, "Events\\Mon\\Notes", "f1"), QString(900, u'x'));
}

// Another running copy in the middle of a group write neither holds up the export nor gets
// its unfinished changes into the file.
void TestCalendarFile::exportReadsTheLastCommitWhileAnotherCopyWrites()
{
    WriteSetting(kRootPath, "Events\\Mon\\Events", "8:00 AM", "Committed");
    // A second connection to the same store file, like another running copy.
    SettingsStore other(m_fixture->storePath());
    // Opens a write transaction on the second connection, which stays open until commit below.
    StoreTransaction writing(&other);
    other.writeValue(EventsPath("Mon\\Events"), "9:00 AM", "Unfinished");
    // With a zero busy timeout, any wait on the other connection's lock would fail at once. The
    // export must succeed without waiting.
    m_fixture->store->setBusyTimeout(0);

    QVERIFY(ExportKeyFile(kEventsKeyPath, path("out.qcl")));
    // Only the committed value appears; the uncommitted 9:00 AM value does not.
    QCOMPARE(ReadBytes(path("out.qcl")), kHeader + kEventsLine + "\\Mon]\r\n" + kEventsLine +
                                             "\\Mon\\Events]\r\n" +
                                             "\"8:00 AM\"=\"Committed\"\r\n");
    // Ends the other connection's transaction before both go out of scope.
    writing.commit();
}

void TestCalendarFile::exportFailureLeavesNoFile()
{
    AddEvent(QDateTime(QDate(2024, 6, 3), QTime(9, 0)), kFormatThisDayOnly, "Event", "", {}, 0);
    QVERIFY(!ExportKeyFile(kEventsKeyPath, path("no such folder/out.qcl")));
    // A failed export creates no file.
    QVERIFY(!QFile::exists(path("no such folder/out.qcl")));

    // A store that cannot be read leaves an earlier file as it was.
    WriteBytes(path("old.qcl"), "old contents");
    // With no current store, the export must fail before it touches the target.
    SettingsStore::setCurrent(nullptr);
    QVERIFY(!ExportKeyFile(kEventsKeyPath, path("old.qcl")));
    // Restored so later calls and cleanup use the fixture's store again.
    SettingsStore::setCurrent(m_fixture->store.get());
    QCOMPARE(ReadBytes(path("old.qcl")), QByteArray("old contents"));
}

void TestCalendarFile::exportFailsWhenAnyReadOfItsWalkFails()
{
    // Days with values of their own and subkeys, so the walk lists keys, lists values and
    // goes down more than one level.
    AddEvent(QDateTime(QDate(2024, 6, 3), QTime(9, 0)), kFormatThisDayOnly, "Dentist", "Town",
             {true, false, false, false}, 2);
    AddEvent(QDateTime(QDate(2024, 6, 3), QTime(10, 0)), kFormatWeekly, "Team", "", {}, 0);
    // The day key gets a value of its own besides its subkeys.
    WriteSetting(kRootPath, "Events\\6/3/24", "CalColor", "255");
    QVERIFY(ExportKeyFile(kEventsKeyPath, path("whole.qcl")));
    const QByteArray whole = ReadBytes(path("whole.qcl"));
    WriteBytes(path("old.qcl"), "old contents");

    // Fail each read step of the walk in turn, until the walk needs fewer steps than that.
    int nth = 1;
    for (;; ++nth) {
        QVERIFY2(nth < 1000, "the failure never fell outside the walk");
        // Makes the nth read step of the store fail with an I/O error.
        m_fixture->store->failReadStepForTesting(nth, SQLITE_IOERR_READ);
        const bool exported = ExportKeyFile(kEventsKeyPath, path("old.qcl"));
        // A failure still pending after the export means the walk needed fewer than nth reads, so
        // every read step has been failed once.
        if (m_fixture->store->readFailurePendingForTesting())
            break;
        // Any failed read must fail the export and leave the earlier file untouched.
        QVERIFY2(!exported, qPrintable(QString("read step %1 failed").arg(nth)));
        QCOMPARE(ReadBytes(path("old.qcl")), QByteArray("old contents"));
    }
    // The walk must have taken at least five read steps, so several kinds of read were covered.
    QVERIFY(nth > 5);
    // Without the failure the same export succeeds and writes the whole calendar.
    m_fixture->store->failReadStepForTesting(0, SQLITE_OK);
    QVERIFY(ExportKeyFile(kEventsKeyPath, path("old.qcl")));
    QCOMPARE(ReadBytes(path("old.qcl")), whole);
}

void TestCalendarFile::importOfUnreadableFileFails()
{
    ImportSummary summary;
    // A missing file fails with an error text in the summary.
    QVERIFY(!ImportKeyFile(kEventsKeyPath, path("missing.qcl"), &summary));
    QVERIFY(!summary.error.isEmpty());
    // An empty file imports nothing and is no error.
    WriteBytes(path("empty.qcl"), "");
    // Empty but readable files succeed.
    QVERIFY(ImportKeyFile(kEventsKeyPath, path("empty.qcl")));
}

void TestCalendarFile::importKilledMidwayLeavesTheStoreAsItWas()
{
    // Ten events, one an hour from 8 to 17, so the import makes enough writes for the child to die
    // partway through.
    for (int hour = 8; hour < 18; ++hour)
        AddEvent(QDateTime(QDate(2024, 6, 3), QTime(hour, 0)), kFormatThisDayOnly,
                 QString("Event %1").arg(hour), "Place", {}, 0);
    QVERIFY(ExportKeyFile(kEventsKeyPath, path("all.qcl")));
    DeleteAllEvents();
    AddEvent(QDateTime(QDate(2024, 6, 3), QTime(8, 0)), kFormatThisDayOnly, "Before import", "", {},
             0);
    // The state the killed import must leave unchanged: the pre-import event only.
    const auto before = m_fixture->dump();

    // The child is killed at its seventh store write. QVERIFY requires that it really died there,
    // so the import was unfinished and none of its writes may show.
    QVERIFY(m_fixture->killedInTheMiddle(
        [&] { ImportKeyFile(kEventsKeyPath, m_fixture->home.filePath("all.qcl")); }, 7));
    QCOMPARE(m_fixture->dump(), before);
}

void TestCalendarFile::deleteAllEventsKeepsHolidays()
{
    AddEvent(QDateTime(QDate(2024, 6, 3), QTime(9, 0)), kFormatWeekly, "Team", "", {}, 2);
    StoreHoliday(QDate(2024, 12, 25), "Christmas");
    // Preferences, like holidays, are outside the Events key.
    WriteSetting(kRootPath, "Preferences", "Show Holidays", "Yes");
    DeleteAllEvents();
    QVERIFY(ListDayEvents(QDate(2024, 6, 3)).isEmpty());
    QCOMPARE(ReadHoliday(QDate(2024, 12, 25)), "Christmas");
    QCOMPARE(ReadSetting(kRootPath, "Preferences", "Show Holidays"), "Yes");
}

void TestCalendarFile::commandsWorkOnAFreshHome()
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);

    // An export from a home that has no Events key yet writes the bare header and exits with 0.
    QCOMPARE(RunExportEventsCommand(path("empty.qcl"), out, err), 0);
    QCOMPARE(ReadBytes(path("empty.qcl")), kHeader);

    AddEvent(QDateTime(QDate(2024, 6, 3), QTime(9, 0)), kFormatThisDayOnly, "One", "", {}, 0);
    // Two events in the same minute with different formats are both kept.
    AddEvent(QDateTime(QDate(2024, 6, 3), QTime(9, 0)), kFormatYearly, "Two", "", {}, 0);
    const QList<EventEntry> before = ListDayEvents(QDate(2024, 6, 3));
    QCOMPARE(RunExportEventsCommand(path("backup.qcl"), out, err), 0);
    DeleteAllEvents();
    QCOMPARE(RunImportEventsCommand(path("backup.qcl"), out, err), 0);
    // A restored event is the same event: its UID came along.
    QCOMPARE(ListDayEvents(QDate(2024, 6, 3)), before);

    // One line for each command that succeeded: two exports and one import.
    const QStringList printed = outText.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(printed.size(), 3);
    // Counts events: two.
    QCOMPARE(printed[1], "Exported 2 calendar events to " + path("backup.qcl"));
    // Each event's description and its UID.
    QCOMPARE(printed[2], "Imported 4 calendar values from " + path("backup.qcl"));
    QVERIFY(errText.isEmpty());
}

void TestCalendarFile::commandsReportFailures()
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);

    // The commands return nonzero on failure and write the reason to err.
    QVERIFY(RunImportEventsCommand(path("missing.qcl"), out, err) != 0);
    QVERIFY(errText.contains(path("missing.qcl") + ": no such file"));
    errText.clear();
    // A folder in place of the file is refused as not a file.
    QVERIFY(RunImportEventsCommand(m_fixture->home.path(), out, err) != 0);
    QVERIFY2(errText.contains(m_fixture->home.path() + ": not a file"), qPrintable(errText));
    errText.clear();
    QVERIFY(RunExportEventsCommand(path("no such folder/out.qcl"), out, err) != 0);
    QVERIFY(errText.contains(ExportFailedMessage(path("no such folder/out.qcl"))));
    errText.clear();
    // A read of the store that fails is a failed export, not a short file.
    AddEvent(QDateTime(QDate(2024, 6, 3), QTime(9, 0)), kFormatThisDayOnly, "One", "", {}, 0);
    // The first read step fails as if the store were corrupt.
    m_fixture->store->failReadStepForTesting(1, SQLITE_CORRUPT);
    QVERIFY(RunExportEventsCommand(path("out.qcl"), out, err) != 0);
    QVERIFY(errText.contains(ExportFailedMessage(path("out.qcl"))));
    // No partial file is left, and nothing is printed to out.
    QVERIFY(!QFile::exists(path("out.qcl")));
    QVERIFY(outText.isEmpty());
}

void TestCalendarFile::exportOntoAFullDiskKeepsTheOldBackup_data()
{
    QTest::addColumn<bool>("realDisk");
    // A real small file system filled up, when one can be mounted.
    QTest::newRow("a full file system") << true;
    // A write failure injected with the same message, so the test runs even where no file system
    // can be mounted.
    QTest::newRow("a write made to fail") << false;
}

// A small calendar fits in the file's buffer, so only the last flush meets the full disk.
void TestCalendarFile::exportOntoAFullDiskKeepsTheOldBackup()
{
    QFETCH(bool, realDisk);
    // 64 KiB of space.
    test::SmallDisk disk(64 * 1024);
    // Skipped with SmallDisk's reason when mounting is impossible.
    if (realDisk && !disk.mounted())
        QSKIP(qPrintable(disk.whyNot()));
    for (int hour = 9; hour < 12; ++hour)
        AddEvent(QDateTime(QDate(2024, 6, 3), QTime(hour, 0)), kFormatThisDayOnly, "Event", "", {},
                 0);
    const QString backup = realDisk ? disk.filePath("backup.qcl") : path("backup.qcl");
    WriteBytes(backup, "old backup");
    if (realDisk)
        disk.fill();
    else
        FailFileWritesForTesting("No space left on device");
    // Clears the injected failure however the test leaves, including a failed check.
    const auto end = qScopeGuard([] { FailFileWritesForTesting({}); });

    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    // A failed export exits with 1 and prints nothing to out.
    QCOMPARE(RunExportEventsCommand(backup, out, err), 1);
    QVERIFY(outText.isEmpty());
    QVERIFY2(errText.contains(ExportFailedMessage(backup)), qPrintable(errText));
    // The operating system's reason is passed on in the message.
    QVERIFY2(errText.contains("No space left on device"), qPrintable(errText));
    // The earlier backup is unchanged, so a failed export never overwrites the old file.
    QCOMPARE(ReadBytes(backup), QByteArray("old backup"));
}

// Only an import of a hand-made file can make such names; the export says it left them out.
void TestCalendarFile::exportReportsValuesNoLineCanHold()
{
    WriteSetting(kRootPath, "Events\\Mon\\Events", "8:00 AM", "Kept");
    // A name containing = cannot be written on a value line.
    WriteSetting(kRootPath, "Events\\Mon\\Events", "a=b", "Equals");
    // Nor can a name with a CR in it.
    WriteSetting(kRootPath, "Events\\Tue\\Events", "9:00\rAM", "Break");

    ExportSummary summary;
    QVERIFY(ExportKeyFile(kEventsKeyPath, path("out.qcl"), &summary));
    // The export still succeeds, counting the two values it left out and writing the rest.
    QCOMPARE(summary.valuesLeftOut, 2);
    QVERIFY(ReadBytes(path("out.qcl")).contains("\"8:00 AM\"=\"Kept\""));

    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    // The command writes and reports the export, but exits with 1 and names on err how many values
    // were left out.
    QCOMPARE(RunExportEventsCommand(path("cli.qcl"), out, err), 1);
    QVERIFY(outText.startsWith("Exported "));
    QVERIFY2(errText.contains(ValuesLeftOutMessage(2)), qPrintable(errText));
    // The command and the direct call write the same bytes.
    QCOMPARE(ReadBytes(path("cli.qcl")), ReadBytes(path("out.qcl")));
}

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestCalendarFile)
#include "tst_calendar_file.moc"

// A file of a four-digit-year format may name a date the store's two-digit years cannot hold
// (the clock reads 2024: 1974 to 2073): its event is skipped and counted, not filed a
// century off.
void TestCalendarFile::importSkipsDatesTheCalendarCannotHold()
{
    const QString key = QString::fromLatin1(kEventsLine) + u'\\';
    // Day/month/four-digit-year keys and 24-hour times. 2125 is outside the range the store can
    // hold, and 2024 is inside it.
    const QString text = QString::fromLatin1(kHeader) + key +
                         "13/06/2125]\r\n\"CalColor\"=\"255\"\r\n" + key +
                         "13/06/2125\\Events]\r\n\"09:30\"=\"Far\"\r\n" + key +
                         "13/06/2024\\Events]\r\n\"09:30\"=\"Near\"\r\n";
    WriteBytes(path("gb.qcl"), text.toUtf8());
    ImportSummary summary;
    QVERIFY(ImportKeyFile(kEventsKeyPath, path("gb.qcl"), &summary));
    // Only the in-range event is read; the other is counted as out of range.
    QCOMPARE(summary.eventsRead, 1);
    QCOMPARE(summary.eventsOutOfRange, 1);
    QCOMPARE(ListDayEvents(QDate(2024, 6, 13)).size(), 1);
    QVERIFY(ListDayEvents(QDate(2025, 6, 13)).isEmpty());
    // The out-of-range day's colour is dropped along with its event, and nothing is filed under
    // the same month and day a century earlier.
    QCOMPARE(ReadDayColor(QDate(2025, 6, 13)), std::nullopt);

    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    // Skipped events still leave exit code 0; the skip is only reported on err, with the range.
    QCOMPARE(RunImportEventsCommand(path("gb.qcl"), out, err), 0);
    QVERIFY2(errText.contains("1 event was skipped") &&
                 errText.contains("1974-01-01 to 2073-12-31"),
             qPrintable(errText));
}

// An export goes only to a regular file: onto a pipe or a folder it fails with the reason
// and leaves the node as it was.
void TestCalendarFile::exportsOntoANodeThatIsNoFileAreRefused_data()
{
    QTest::addColumn<bool>("ics");
    QTest::addColumn<QString>("node");
    QTest::newRow("calendar file onto a named pipe") << false << "fifo";
    QTest::newRow("calendar file onto a folder") << false << "folder";
    QTest::newRow("iCalendar file onto a named pipe") << true << "fifo";
    QTest::newRow("iCalendar file onto a folder") << true << "folder";
}

void TestCalendarFile::exportsOntoANodeThatIsNoFileAreRefused()
{
    QFETCH(bool, ics);
    QFETCH(QString, node);
    AddEvent(QDateTime(QDate(2024, 6, 3), QTime(9, 0)), kFormatThisDayOnly, "One", "", {}, 0);
    // A path with no extension, made into a named pipe or a folder below.
    const QString target = path("out");
    if (node == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(target));
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int code =
        ics ? RunExportIcsCommand(target, out, err) : RunExportEventsCommand(target, out, err);
    // Both export commands refuse with exit code 1 and name the target.
    QCOMPARE(code, 1);
    QVERIFY2(errText.contains(target) && errText.contains("not a regular file"),
             qPrintable(errText));
    const QFileInfo after(target);
    // The pipe still exists as neither a file nor a folder, and the folder is still a folder.
    QVERIFY(node == "fifo" ? !after.isFile() && !after.isDir() && after.exists() : after.isDir());
}
