/*
 * Supplies the pieces the fuzz targets share. Fail prints a broken property and aborts the
 * process. FuzzInput gives out the fuzzer's bytes from the front: single bytes, then
 * length-prefixed UTF-8 texts, then whatever is left. ChosenFormats picks one of a fixed set of
 * locale formats, built once. FuzzStore keeps one settings file in a temporary folder that is
 * emptied with clear and compared with dump. PinProcessSeams fixes the clock, formats and prompter
 * on its first call only.
 */
#include "fuzz_support.h"

#include "clock.h"
#include "fake_services.h"
#include "shell_services.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace punctora::fuzz {

void Fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "\nProperty broken: %s\n%s\n", what, qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

quint8 FuzzInput::byte()
{
    // Past the end this returns 0 without moving m_pos, so a short input reads as trailing zeros
    // rather than beyond the buffer.
    return atEnd() ? 0 : quint8(m_data.at(m_pos++));
}

QString FuzzInput::text()
{
    // The length byte is clamped to what remains: a length byte of 10 with 4 bytes left gives a
    // 4-byte text and leaves the input at its end.
    const qsizetype length = std::min<qsizetype>(byte(), m_data.size() - m_pos);
    const QByteArray bytes = m_data.mid(m_pos, length);
    m_pos += length;
    return QString::fromUtf8(bytes);
}

QByteArray FuzzInput::rest()
{
    const QByteArray bytes = m_data.mid(m_pos);
    m_pos = m_data.size();
    return bytes;
}

const QList<QLocale>& FuzzLocales()
{
    static const QList<QLocale> locales = {
        QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("de_DE")),
        QLocale(QStringLiteral("bg_BG")), QLocale(QStringLiteral("hu_HU")),
        QLocale(QStringLiteral("en_GB")), QLocale(QStringLiteral("fr_FR")),
        QLocale(QStringLiteral("ja_JP"))};
    return locales;
}

FormatSettings ChosenFormats(FuzzInput& input)
{
    // Made once per locale: building them reads Qt's locale tables.
    static const QList<FormatSettings> formats = [] {
        QList<FormatSettings> all;
        for (const QLocale& locale : FuzzLocales())
            all.append(FormatSettings::fromLocale(locale));
        return all;
    }();
    // choice takes the next byte modulo the count, so with the seven locales a byte of 9 picks
    // index 2, the bg_BG formats.
    return formats.at(input.choice(int(formats.size())));
}

QString FuzzFolderTemplate()
{
    const QString shared = QStringLiteral("/dev/shm");
    const QFileInfo info(shared);
    // The system temporary path is used when /dev/shm is missing or not writable; QTemporaryDir
    // fills in the XXXXXX suffix.
    const QString base = info.isDir() && info.isWritable() ? shared : QDir::tempPath();
    return base + QStringLiteral("/punctora-fuzz-XXXXXX");
}

FuzzStore::FuzzStore(const QString& fileName) : m_folder(FuzzFolderTemplate())
{
    // Fail never returns, so m_store is only made inside a valid folder.
    if (!m_folder.isValid())
        Fail("a temporary folder can be made", m_folder.errorString());
    m_store = std::make_unique<SettingsStore>(m_folder.filePath(fileName));
}

void FuzzStore::clear()
{
    // The top-level subkeys and the root's values are all deleted in one transaction, committed
    // after the last deletion.
    StoreTransaction transaction(m_store.get());
    for (const QString& name : m_store->subkeyNames(QStringLiteral("\\")))
        m_store->deleteKey(u'\\' + name);
    for (const QString& name : m_store->valueNames(QStringLiteral("\\")))
        m_store->deleteValue(QStringLiteral("\\"), name);
    transaction.commit();
}

namespace {

void DumpKey(const SettingsStore& store, const QString& keyPath, QStringList& lines)
{
    // Values are listed first, then each subkey in turn; the walk starts from an empty path, so a
    // top-level key shows as "\name". Paths and names are case-folded, but data is kept as stored.
    for (const auto& [name, data] : store.values(keyPath))
        lines.append(keyPath.toCaseFolded() + QStringLiteral(" | ") + name.toCaseFolded() +
                     QStringLiteral(" = ") + data);
    for (const QString& name : store.subkeyNames(keyPath))
        DumpKey(store, keyPath + u'\\' + name, lines);
}

} // namespace

QStringList FuzzStore::dump() const
{
    QStringList lines;
    DumpKey(*m_store, QString(), lines);
    // Sorting makes the list independent of the order in which the store returns keys and values.
    lines.sort();
    return lines;
}

QString Visible(const QString& text)
{
    QString shown;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            shown += c;
    }
    return shown;
}

void PinProcessSeams()
{
    // The static flag makes every call after the first return at once. The prompter is static too,
    // so the pointer handed to Prompter stays valid for the whole process.
    static bool pinned = false;
    if (pinned)
        return;
    pinned = true;
    Clock::setSource([] { return QDateTime(QDate(2024, 6, 1), QTime(12, 0)); });
    FormatSettings::setCurrent(FormatSettings::unitedStates());
    static test::ScriptedPrompter prompter(test::ScriptedPrompter::WhenDry::No);
    Prompter::setCurrent(&prompter);
}

} // namespace punctora::fuzz
