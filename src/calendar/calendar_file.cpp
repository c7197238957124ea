#include "calendar_file.h"

#include "calendar_keys.h"
#include "calendar_store.h"
#include "file_write.h"
#include "key_formats.h"
#include "settings_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QStringDecoder>

namespace punctora {

namespace {

const QString kKeyLinePrefix = QStringLiteral("[HKEY_CURRENT_USER");
const QString kHexStringPrefix = QStringLiteral("hex(1):");
const QString kNewline = QStringLiteral("\r\n");

QString KeyLine(const QString& keyPath)
{
    return kKeyLinePrefix + keyPath + u']';
}

// A text with a line break would split its line, so it goes in the string hex form:
// its UTF-8 bytes and the terminating 00, comma separated.
QString ValueLine(const QString& name, const QString& text)
{
    const QString quotedName = u'"' + name + QStringLiteral("\"=");
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return quotedName + u'"' + text + u'"';
    const QByteArray bytes = text.toUtf8() + '\0';
    return quotedName + kHexStringPrefix + QString::fromLatin1(bytes.toHex(','));
}

// Files of the Windows program are in its ANSI code page; ours are UTF-8. Decided per line,
// so one stray byte of another code page does not turn every other line into mojibake.
QString DecodeLine(QByteArrayView bytes)
{
    // Stateless: a truncated sequence at the end is an error, not input still to come. A
    // leading U+FEFF is part of the text, not a mark to drop.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("Windows-1252");
    if (windows1252.isValid())
        return windows1252(bytes);
    return QString::fromLatin1(bytes);
}

// The lines of a file, decoded. A line ends in CR LF, LF, CR alone (old Mac editors) or
// CR CR LF (a file that went through a second CR LF conversion); blanks and tabs after its
// last character are dropped, as text editors leave them.
QStringList DecodeLines(QByteArray bytes)
{
    // A file saved again as "Unicode" by an editor says so in its byte order mark.
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        if (*marked == QStringConverter::Utf8) {
            bytes.remove(0, 3);
        } else {
            QStringDecoder unicode(*marked);
            bytes = QString(unicode(bytes)).toUtf8();
        }
    }
    QStringList lines;
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    const auto endLine = [&](qsizetype end) {
        while (end > start && (bytes.at(end - 1) == ' ' || bytes.at(end - 1) == '\t'))
            --end;
        lines.append(DecodeLine(QByteArrayView(bytes).sliced(start, end - start)));
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes.at(i);
        if (c != '\n' && c != '\r')
            continue;
        endLine(i);
        while (c == '\r' && i + 1 < size && bytes.at(i + 1) == '\r')
            ++i;
        if (c == '\r' && i + 1 < size && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    endLine(size);
    return lines;
}

std::optional<QString> DecodeHexString(QStringView hex)
{
    QByteArray bytes;
    for (const QStringView part : hex.split(u',', Qt::SkipEmptyParts)) {
        const QStringView digits = part.trimmed();
        bool ok = false;
        const uint byte = digits.toUInt(&ok, 16);
        if (!ok || digits.size() > 2)
            return std::nullopt;
        bytes.append(char(byte));
    }
    // Only the terminating 00: NUL characters of the text itself come before it.
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    return DecodeLine(bytes);
}

bool IsAtOrBelow(const QString& key, const QString& top)
{
    if (key.compare(top, Qt::CaseInsensitive) == 0)
        return true;
    return key.size() > top.size() && key.at(top.size()) == u'\\' &&
           key.startsWith(top, Qt::CaseInsensitive);
}

struct ValueLineParts
{
    QString name;
    QString text;
};

// "name"="text", @="text" or "name"=hex(1):..; nullopt for anything else. The name runs to
// the first "=" and the text to the line's last quote, neither one unescaped.
std::optional<ValueLineParts> ParseValueLine(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 1)
        return std::nullopt;
    ValueLineParts parts;
    if (line.startsWith(u'"') && equals >= 2 && line.at(equals - 1) == u'"')
        parts.name = line.mid(1, equals - 2);
    else if (!(line.startsWith(u'@') && equals == 1))
        return std::nullopt;
    const QStringView rest = QStringView(line).mid(equals + 1);
    if (rest.size() >= 2 && rest.startsWith(u'"') && rest.endsWith(u'"')) {
        parts.text = rest.mid(1, rest.size() - 2).toString();
        return parts;
    }
    if (rest.startsWith(kHexStringPrefix, Qt::CaseInsensitive)) {
        const auto text = DecodeHexString(rest.mid(kHexStringPrefix.size()));
        if (!text)
            return std::nullopt;
        parts.text = *text;
        return parts;
    }
    return std::nullopt;
}

// A file made under any regional format: its day keys and time keys go into the store in the
// key format, each distinct one read once. A key that reads under no format goes in as
// written. Two events of the file that meet at one key and minute (a file of a store that
// older copies wrote under several formats) stay two: the later one goes to the next free
// minute, as an iCalendar import does. An event of the store meeting one of the file is
// overwritten, as a file of this program always did.
class FileKeyConverter
{
public:
    // top: the Events key, relative to HKEY_CURRENT_USER.
    explicit FileKeyConverter(const QString& top) : m_top(top) {}

    // Where a value of a key line's key (at or below the Events key) goes: its key path
    // and name; nullopt for a value of a date the calendar cannot hold, which is skipped.
    std::optional<std::pair<QString, QString>> place(const QString& key, const QString& name)
    {
        if (key.size() <= m_top.size())
            return std::pair(key, name); // the Events key's own values
        const QString below = key.mid(m_top.size() + 1);
        const QString dayText = below.section(u'\\', 0, 0);
        const QString rest = below.mid(dayText.size()); // "" or "\Events", "\Reminders\.."
        const Day& day = dayOf(dayText);
        if (day.outOfRange)
            return std::nullopt;
        if (rest.isEmpty())
            return std::pair(m_top + u'\\' + day.key, name); // the day's colour and icon
        const QString slot = (dayText + u'\\' + name).toCaseFolded();
        auto placed = m_placed.constFind(slot);
        if (placed == m_placed.cend())
            placed = m_placed.insert(slot, placeEvent(day, name, slot));
        return std::pair(m_top + u'\\' + placed->first + rest, placed->second);
    }

private:
    struct Day
    {
        QString key;
        std::optional<DayKeyMeaning> meaning;
        bool outOfRange = false; // a date its key in the key format would not read back as
    };

    const Day& dayOf(const QString& text)
    {
        auto it = m_days.constFind(text);
        if (it == m_days.cend()) {
            Day day{text, m_formats.readFirst([&](const FormatSettings& settings) {
                        return ReadDayKey(text, settings);
                    })};
            if (day.meaning)
                day.key = DayKey(day.meaning->date, day.meaning->frequencyFormat);
            // A four-digit year of another format's key may lie outside what the key format's
            // two-digit year can hold.
            day.outOfRange = day.meaning && day.meaning->frequencyFormat == kFormatThisDayOnly &&
                             !m_storable.contains(day.meaning->date);
            it = m_days.insert(text, day);
        }
        return *it;
    }

    // The day key and time key of the file's event slot, the first minute from its own on
    // that no other event of the file took.
    std::pair<QString, QString> placeEvent(const Day& day, const QString& name, const QString& slot)
    {
        const std::optional<QTime> time = m_formats.time(name);
        std::pair<QString, QString> target{day.key, time ? TimeKey(*time) : name};
        if (time && day.meaning) {
            const bool oneTime = day.meaning->frequencyFormat == kFormatThisDayOnly;
            QDateTime at(day.meaning->date, QTime(time->hour(), time->minute()), Qt::UTC);
            for (int minute = 0; minute < 24 * 60 && isTaken(target, slot); ++minute) {
                at = at.addSecs(60);
                if (!oneTime)
                    at.setDate(day.meaning->date);
                target = {DayKey(at.date(), day.meaning->frequencyFormat), TimeKey(at.time())};
            }
        }
        m_taken.insert((target.first + u'\\' + target.second).toCaseFolded(), slot);
        return target;
    }

    bool isTaken(const std::pair<QString, QString>& target, const QString& slot) const
    {
        const auto it = m_taken.constFind((target.first + u'\\' + target.second).toCaseFolded());
        return it != m_taken.cend() && *it != slot;
    }

    QString m_top;
    DateSpan m_storable = StorableDates();
    KnownKeyFormats m_formats;
    QHash<QString, Day> m_days;
    QHash<QString, std::pair<QString, QString>> m_placed; // file slot -> where it goes
    QHash<QString, QString> m_taken;                      // store slot -> file slot
};

} // namespace

namespace {

// The key is known to exist: a subkey listed by its parent.
void AppendExistingKeyLines(const SettingsStore& store, const QString& keyPath, QStringList& lines,
                            int& valuesLeftOut)
{
    for (const auto& [name, text] : store.values(keyPath)) {
        // No line can carry such a name back; the program never makes one.
        if (name.contains(u'=') || name.contains(u'\n') || name.contains(u'\r')) {
            ++valuesLeftOut;
            continue;
        }
        lines.append(ValueLine(name, text));
    }
    for (const QString& name : store.subkeyNames(keyPath)) {
        const QString subkey = keyPath + u'\\' + name;
        lines.append(KeyLine(subkey));
        AppendExistingKeyLines(store, subkey, lines, valuesLeftOut);
    }
}

} // namespace

bool AppendKeyLines(const QString& keyPath, QStringList& lines, int* valuesLeftOut)
{
    int leftOut = 0;
    const auto count = qScopeGuard([&] {
        if (valuesLeftOut)
            *valuesLeftOut += leftOut;
    });
    const SettingsStore* store = SettingsStore::current();
    if (!store)
        return false;
    // The store's reads give "" or a short list when they fail; only its error count tells
    // such a read from an absent key or value.
    const ReadErrorScope readErrors(store);
    if (store->keyExists(keyPath))
        AppendExistingKeyLines(*store, keyPath, lines, leftOut);
    return !readErrors.failed();
}

std::optional<QByteArray> KeyFileText(const QString& keyPath, ExportSummary* summary)
{
    ExportSummary local;
    ExportSummary& result = summary ? *summary : local;
    result = {};
    const QString readFailed = QStringLiteral("the settings file could not be read");
    SettingsStore* store = SettingsStore::current();
    if (!store) {
        result.error = readFailed;
        return std::nullopt;
    }
    QStringList lines = {QStringLiteral("REGEDIT4"), QString(), KeyLine(keyPath)};
    try {
        // One consistent snapshot of the whole key, without holding up another copy's writes.
        const StoreReadTransaction snapshot(store);
        if (!AppendKeyLines(keyPath, lines, &result.valuesLeftOut)) {
            result.error = readFailed;
            return std::nullopt;
        }
    } catch (const StoreError& error) {
        result.error = error.message();
        return std::nullopt;
    }
    return (lines.join(kNewline) + kNewline).toUtf8();
}

bool ExportKeyFile(const QString& keyPath, const QString& filePath, ExportSummary* summary)
{
    ExportSummary local;
    ExportSummary& result = summary ? *summary : local;
    const std::optional<QByteArray> text = KeyFileText(keyPath, &result);
    if (!text)
        return false;
    if (const auto failure = WriteFileAtomically(filePath, *text)) {
        result.error = *failure;
        return false;
    }
    return true;
}

bool ImportKeyFile(const QString& keyPath, const QString& filePath, ImportSummary* summary)
{
    ImportSummary local;
    ImportSummary& result = summary ? *summary : local;
    result = {};
    SettingsStore* store = SettingsStore::current();
    if (!store) {
        result.error = QStringLiteral("No settings store is open.");
        return false;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return false;
    }
    // A text's own line breaks never split a line: they are written in the hex form.
    const QStringList lines = DecodeLines(bytes);

    // Key lines name paths from HKEY_CURRENT_USER without the leading backslash.
    QString top = keyPath;
    while (top.startsWith(u'\\'))
        top.remove(0, 1);
    QString current;
    std::optional<FileKeyConverter> keys;
    if (top.compare(QStringView(kEventsKeyPath).mid(1), Qt::CaseInsensitive) == 0)
        keys.emplace(top);
    try {
        StoreTransaction transaction(store);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString line = lines.at(i);
            // A value line ("name"=.. or @=..) may hold the words of a key line in its text.
            const bool valueLine = line.startsWith(u'"') || line.startsWith(u'@');
            if (line.startsWith(u'[') ||
                (!valueLine && line.contains(QStringLiteral("HKEY_CURRENT_USER")))) {
                current.clear();
                if (line.startsWith(kKeyLinePrefix + u'\\') && line.endsWith(u']')) {
                    const QString key = line.mid(kKeyLinePrefix.size() + 1,
                                                 line.size() - kKeyLinePrefix.size() - 2);
                    if (IsAtOrBelow(key, top))
                        current = key;
                }
                continue;
            }
            if (!line.contains(u'='))
                continue;
            // A long string hex value may go on over lines ending in a backslash.
            const bool hexForm = QStringView(line)
                                     .mid(line.indexOf(u'=') + 1)
                                     .startsWith(kHexStringPrefix, Qt::CaseInsensitive);
            while (hexForm && line.endsWith(u'\\') && i + 1 < lines.size()) {
                line.chop(1);
                line += lines.at(++i).trimmed();
            }
            const auto parts = ParseValueLine(line);
            if (!parts || current.isEmpty()) {
                ++result.linesSkipped;
                continue;
            }
            // An event is filed as its description under <day key>\Events.
            const bool event = current.size() > top.size() &&
                               current.endsWith(QLatin1String("\\Events"), Qt::CaseInsensitive);
            const auto placed =
                keys ? keys->place(current, parts->name) : std::pair(current, parts->name);
            if (!placed) {
                if (event)
                    ++result.eventsOutOfRange;
                continue;
            }
            const auto& [path, name] = *placed;
            WriteSetting(QStringLiteral("\\"), path, name, parts->text);
            ++result.valuesWritten;
            if (event)
                ++result.eventsRead;
            NotifyStoreWriteForTesting();
        }
        transaction.commit();
    } catch (const StoreError& error) {
        result.error = error.message();
        result.valuesWritten = 0;
        result.eventsRead = 0;
        return false;
    }
    return true;
}

void DeleteAllEvents()
{
    SettingsStore* store = SettingsStore::current();
    if (!store)
        throw StoreError(QStringLiteral("No settings store is open."));
    store->deleteKey(kEventsKeyPath);
}

QString ExportOverwriteQuestion(const QString& filePath)
{
    return QCoreApplication::translate("CalendarFile",
                                       "%1 already exists. Do you want to overwrite it?")
        .arg(filePath);
}

QString ExportSucceededMessage(const QString& filePath)
{
    return QCoreApplication::translate("CalendarFile",
                                       "The Calendar Events file %1 was created successfully.")
        .arg(filePath);
}

QString ImportFailedMessage(const QString& reason)
{
    return reason.isEmpty() ? kImportFailedMessage
                            : kImportFailedMessage + QStringLiteral("\n\n(") + reason + u')';
}

QString ExportFailedMessage(const QString& filePath, const QString& reason)
{
    QString message =
        QCoreApplication::translate("CalendarFile",
                                    "An error occurred while trying to write to %1. Make sure "
                                    "the disk is not full or write protected.")
            .arg(filePath);
    if (!reason.isEmpty())
        message += QStringLiteral("\n\n(") + reason + u')';
    return message;
}

QString ValuesLeftOutMessage(int count)
{
    if (count == 1)
        return QCoreApplication::translate(
            "CalendarFile",
            "1 calendar value was left out of the file: their names hold \"=\" or a "
            "line break, which no line of a calendar file can carry.");
    return QCoreApplication::translate(
        "CalendarFile",
        "%n calendar values were left out of the file: their names hold \"=\" or a "
        "line break, which no line of a calendar file can carry.",
        nullptr, count);
}

QString OutOfRangeMessage(int events)
{
    if (events == 1)
        return QCoreApplication::translate("CalendarFile",
                                           "1 event was skipped: their dates lie outside those the "
                                           "calendar holds (%1).")
            .arg(StorableDatesText());
    return QCoreApplication::translate("CalendarFile",
                                       "%n events were skipped: their dates lie outside those the "
                                       "calendar holds (%1).",
                                       nullptr, events)
        .arg(StorableDatesText());
}

QString ImportSucceededMessage(int eventsRead)
{
    return eventsRead == 1
               ? QCoreApplication::translate("CalendarFile",
                                             "1 event was read from the Calendar file.")
               : QCoreApplication::translate("CalendarFile",
                                             "%n events were read from the Calendar file.", nullptr,
                                             eventsRead);
}

} // namespace punctora
