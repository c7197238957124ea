/*
 * Finds a version record inside a file's bytes and gives its four numbers as dotted text, or empty
 * text when none is found. The file is memory-mapped when possible and read whole otherwise.
 * versionText searches for the unmasked marker and accepts a match only when the record's stored
 * check value agrees with checkValue over its fields.
 */
#include "shell_services.h"
#include "version_record.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

namespace punctora {

namespace {

// Rebuilds the marker by XOR-ing each masked byte with the mask, giving kMarkerSize bytes.
QByteArray marker()
{
    // volatile keeps the compiler from folding the plain marker into this binary.
    volatile unsigned char mask = version_record::kMarkerMask;
    QByteArray bytes(qsizetype(version_record::kMarkerSize), Qt::Uninitialized);
    for (std::size_t i = 0; i < version_record::kMarkerSize; ++i)
        bytes[qsizetype(i)] = char(version_record::kMaskedMarker[i] ^ mask);
    return bytes;
}

quint32 littleEndian32(const unsigned char* bytes)
{
    return quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 |
           quint32(bytes[3]) << 24;
}

QString versionText(QByteArrayView data)
{
    const QByteArray wanted = marker();
    // Each occurrence is tried in turn, searching again from one byte past the last one, so a
    // chance match whose check fails does not hide a later real record.
    for (qsizetype at = data.indexOf(wanted); at >= 0; at = data.indexOf(wanted, at + 1)) {
        // A match too close to the end to hold a whole record ends the search, because any later
        // match would be closer still.
        if (data.size() - at < qsizetype(version_record::kRecordSize))
            break;
        const auto* fields =
            reinterpret_cast<const unsigned char*>(data.data() + at + wanted.size());
        if (littleEndian32(fields + version_record::kFieldsSize) !=
            version_record::checkValue(fields))
            continue;
        QStringList numbers;
        // Each number is two bytes, low byte first: the bytes 0x02 and 0x01 give 258.
        for (int i = 0; i < 4; ++i)
            numbers << QString::number(fields[2 * i] | fields[2 * i + 1] << 8);
        return numbers.join(u'.');
    }
    return {};
}

} // namespace

QString FileVersionText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (size < qint64(version_record::kRecordSize))
        return {};
    if (const uchar* mapped = file.map(0, size))
        return versionText(QByteArrayView(mapped, size));
    // Files that cannot be mapped are read whole.
    return versionText(file.readAll());
}

} // namespace punctora
