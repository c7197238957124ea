#include "calendar_file.h"

#include "calendar_keys.h"
#include "calendar_store.h"
#include "file_write.h"
#include "key_formats.h"
#include "settings_store.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <functional>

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

// The lines of a file, decoded, read a block at a time. A line ends in CR LF, LF, CR alone
// (old Mac editors) or CR CR LF (a file that went through a second CR LF conversion); blanks
// and tabs after its last character are dropped, as text editors leave them.
class FileLines
{
public:
    explicit FileLines(QFile& file) : m_file(file) {}

    // The next line; false after the last one, or when the file could not be read (error()).
    bool next(QString& line)
    {
        if (m_done)
            return false;
        if (!m_started)
            start();
        for (;;) {
            const qsizetype size = m_buffer.size();
            qsizetype i = m_position;
            while (i < size && m_buffer.at(i) != '\n' && m_buffer.at(i) != '\r')
                ++i;
            // After a fill the buffer has moved: look again.
            if (i == size) {
                if (!m_atEnd) {
                    fill();
                    continue;
                }
                // The last line, also when it is empty.
                m_done = true;
                if (!m_error.isEmpty())
                    return false;
                line = take(size);
                m_position = size;
                return true;
            }
            qsizetype end = i;
            if (m_buffer.at(i) == '\r') {
                while (end + 1 < size && m_buffer.at(end + 1) == '\r')
                    ++end;
                // Whether a LF follows shows only in the next block.
                if (end + 1 == size && !m_atEnd) {
                    fill();
                    continue;
                }
                if (end + 1 < size && m_buffer.at(end + 1) == '\n')
                    ++end;
            }
            line = take(i);
            m_position = end + 1;
            return true;
        }
    }

    QString error() const { return m_error; }

private:
    static constexpr qint64 kBlockBytes = 1024 * 1024;

    void start()
    {
        m_started = true;
        fill();
        // A file saved again as "Unicode" by an editor says so in its byte order mark.
        if (const auto marked = QStringConverter::encodingForData(m_buffer)) {
            if (*marked == QStringConverter::Utf8) {
                m_position = 3;
            } else {
                while (!m_atEnd)
                    fill();
                QStringDecoder unicode(*marked);
                m_buffer = QString(unicode(m_buffer)).toUtf8();
            }
        }
    }

    // Appends the next block, dropping the lines already read; at the end of the file (or a
    // failed read) sets m_atEnd.
    void fill()
    {
        m_buffer.remove(0, m_position);
        m_position = 0;
        const qsizetype had = m_buffer.size();
        m_buffer.resize(had + kBlockBytes);
        const qint64 read = m_file.read(m_buffer.data() + had, kBlockBytes);
        m_buffer.resize(had + std::max<qint64>(read, 0));
        if (read < 0 || m_file.error() != QFileDevice::NoError)
            m_error = m_file.errorString();
        if (read <= 0)
            m_atEnd = true;
    }

    QString take(qsizetype end) const
    {
        while (end > m_position && (m_buffer.at(end - 1) == ' ' || m_buffer.at(end - 1) == '\t'))
            --end;
        return DecodeLine(QByteArrayView(m_buffer).sliced(m_position, end - m_position));
    }

    QFile& m_file;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_started = false;
    bool m_atEnd = false;
    bool m_done = false;
    QString m_error;
};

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

// A line and its CR LF, in UTF-8.
void PutLine(const std::function<void(QByteArrayView)>& write, const QString& line)
{
    QByteArray bytes = line.toUtf8();
    bytes += "\r\n";
    write(bytes);
}

// Writes the file's lines to write as they are read, in one consistent snapshot of the key.
// False, with result.error set, when the store cannot be read.
bool WriteKeyFileLines(const QString& keyPath, const std::function<void(QByteArrayView)>& write,
                       ExportSummary& result)
{
    result = {};
    const QString readFailed =
        QCoreApplication::translate("CalendarFile", "the settings file could not be read");
    SettingsStore* store = SettingsStore::current();
    if (!store) {
        result.error = readFailed;
        return false;
    }
    for (const QString& line : {QStringLiteral("REGEDIT4"), QString(), KeyLine(keyPath)})
        PutLine(write, line);
    bool eventsKey = false; // the values being written are events
    const auto putKey = [&](const QString& below) {
        const qsizetype slash = below.indexOf(u'\\');
        eventsKey =
            slash > 0 && below.indexOf(u'\\', slash + 1) < 0 &&
            QStringView(below).sliced(slash + 1).compare(u"Events", Qt::CaseInsensitive) == 0;
        PutLine(write, KeyLine(keyPath + u'\\' + below));
    };
    const auto putValue = [&](const QString& name, const QString& text) {
        if (eventsKey)
            ++result.events;
        // No line can carry such a name back; the program never makes one.
        if (name.contains(u'=') || name.contains(u'\n') || name.contains(u'\r'))
            ++result.valuesLeftOut;
        else
            PutLine(write, ValueLine(name, text));
    };
    try {
        // One consistent snapshot of the whole key, without holding up another copy's writes.
        const StoreReadTransaction snapshot(store);
        // The store's reads give "" or a short list when they fail; only its error count
        // tells such a read from an absent key or value.
        const ReadErrorScope readErrors(store);
        bool walked = true;
        if (store->keyExists(keyPath)) {
            for (const auto& [name, text] : store->values(keyPath))
                putValue(name, text);
            walked = store->walkSubtree(keyPath, putKey, putValue);
        }
        if (!walked || readErrors.failed()) {
            result.error = readFailed;
            return false;
        }
    } catch (const StoreError& error) {
        result.error = error.message();
        return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> KeyFileText(const QString& keyPath, ExportSummary* summary)
{
    ExportSummary local;
    ExportSummary& result = summary ? *summary : local;
    QByteArray text;
    if (!WriteKeyFileLines(
            keyPath, [&text](QByteArrayView bytes) { text += bytes; }, result))
        return std::nullopt;
    return text;
}

bool ExportKeyFile(const QString& keyPath, const QString& filePath, ExportSummary* summary)
{
    ExportSummary local;
    ExportSummary& result = summary ? *summary : local;
    AtomicFileWriter file;
    if (const auto failure = file.open(filePath)) {
        result = {};
        result.error = *failure;
        return false;
    }
    // Read and written line by line: neither the calendar nor the file is held whole.
    if (!WriteKeyFileLines(
            keyPath, [&file](QByteArrayView bytes) { file.write(bytes); }, result))
        return false; // the writer drops the new file; the old one stays
    if (const auto failure = file.finish()) {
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
    // A text's own line breaks never split a line: they are written in the hex form.
    FileLines lines(file);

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
        SettingsStore::BulkWriter writer(store);
        QString line;
        QString following;
        while (lines.next(line)) {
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
            while (hexForm && line.endsWith(u'\\') && lines.next(following)) {
                line.chop(1);
                line += following.trimmed();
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
            if (parts->text.isEmpty())
                WriteSetting(QStringLiteral("\\"), path, name, parts->text);
            else
                writer.write(u'\\' + path, name, parts->text);
            ++result.valuesWritten;
            if (event)
                ++result.eventsRead;
            NotifyStoreWriteForTesting();
        }
        if (!lines.error().isEmpty())
            throw StoreError(lines.error()); // nothing of a file read in part is kept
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
    const QString message = QCoreApplication::translate("CalendarFile", kImportFailedMessage);
    return reason.isEmpty() ? message : message + QStringLiteral("\n\n(") + reason + u')';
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
