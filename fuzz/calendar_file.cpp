// Calendar file import: whatever file is imported, exporting the calendar and importing that
// into an empty store gives the same values, and nothing outside the Events key changes.
#include "calendar_file.h"
#include "fuzz_support.h"

#include <QFile>

using namespace punctora;
using namespace punctora::fuzz;

namespace {

// Values beside the Events key that an import must leave alone: one in a key whose name
// begins like "Events", one above it, one in another program's key.
const QList<std::array<QString, 3>> kBystanders = {
    {kRootPath + QStringLiteral("EventsArchive\\7/4"), QStringLiteral("Events"),
     QStringLiteral("kept")},
    {kRootPath + QStringLiteral("Holidays\\2024\\7/4"), QString(), QStringLiteral("Day")},
    {kRootPath, QStringLiteral("Events"), QStringLiteral("a value, not the key")},
    {QStringLiteral("\\Software\\Other"), QStringLiteral("x"), QStringLiteral("y")}};

QStringList ValuesOutsideEvents(const FuzzStore& store)
{
    const QString events = kEventsKeyPath.toCaseFolded();
    QStringList outside;
    for (const QString& line : store.dump()) {
        if (!line.startsWith(events + QStringLiteral(" | ")) && !line.startsWith(events + u'\\'))
            outside.append(line);
    }
    return outside;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzStore first(QStringLiteral("first.db"));
    static FuzzStore second(QStringLiteral("second.db"));
    const QString inputPath = first.folder() + QStringLiteral("/input.qcl");
    const QString exportPath = first.folder() + QStringLiteral("/export.qcl");

    first.clear();
    second.clear();
    {
        StoreTransaction transaction(&first.store());
        for (const auto& [key, name, text] : kBystanders)
            first.store().writeValue(key, name, text);
        transaction.commit();
    }
    const QStringList bystanders = ValuesOutsideEvents(first);

    FUZZ_CHECK(
        WriteBytes(inputPath, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))),
        inputPath);
    SettingsStore::setCurrent(&first.store());
    ImportSummary summary;
    const bool imported = ImportKeyFile(kEventsKeyPath, inputPath, &summary);
    FUZZ_CHECK(imported, summary.error);
    FUZZ_CHECK(ValuesOutsideEvents(first) == bystanders, ValuesOutsideEvents(first).join(u'\n'));

    const QStringList firstValues = first.dump();
    ExportSummary exported;
    FUZZ_CHECK(ExportKeyFile(kEventsKeyPath, exportPath, &exported), exported.error);
    SettingsStore::setCurrent(&second.store());
    FUZZ_CHECK(ImportKeyFile(kEventsKeyPath, exportPath, &summary), summary.error);
    SettingsStore::setCurrent(nullptr);

    QStringList secondValues = second.dump();
    for (const QString& line : ValuesOutsideEvents(first))
        secondValues.append(line);
    secondValues.sort();
    // Names holding "=" or a line break cannot be written back; the export counts them (and
    // says so to the user), and they are the only values allowed to be missing.
    qsizetype missing = 0;
    bool added = false;
    for (const QString& line : firstValues)
        missing += secondValues.contains(line) ? 0 : 1;
    for (const QString& line : secondValues)
        added = added || !firstValues.contains(line);
    if (added || missing != exported.valuesLeftOut) {
        QStringList lost;
        for (const QString& line : firstValues)
            if (!secondValues.contains(line))
                lost.append(QStringLiteral("- ") + Visible(line));
        for (const QString& line : secondValues)
            if (!firstValues.contains(line))
                lost.append(QStringLiteral("+ ") + Visible(line));
        Fail("the export of an import reads back as the same values, less those it reports left "
             "out",
             lost.join(u'\n'));
    }
    return 0;
}
