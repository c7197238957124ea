#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

namespace punctora {

// Writes bytes as the whole new content of path: into a new file beside it, flushed and
// synced, then renamed over the old one. Returns nothing on success; otherwise the reason
// (as the system gives it, e.g. "No space left on device"), and then the old file is as
// it was and no new file is left behind. Only a regular file is replaced: a folder, device,
// pipe or socket at path (or a link to one) is refused, and left as it is.
std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The same for content made piece by piece (a large export): open(), any number of write()s,
// then finish(), which replaces the old file only when every piece was written and synced.
// The first failure is kept and every later call gives it back; destroyed without a
// successful finish(), the new file is dropped and the old one stays.
class AtomicFileWriter
{
public:
    AtomicFileWriter();
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    std::optional<QString> open(const QString& path);
    // Buffered: a failure may show only at a later write or at finish().
    void write(QByteArrayView bytes);
    std::optional<QString> finish();
    // The failure so far, if any.
    const std::optional<QString>& failure() const { return m_failure; }

private:
    void flushBuffer();

    struct Private;
    std::unique_ptr<Private> d;
    QByteArray m_buffer;
    std::optional<QString> m_failure;
};

// Test seam: while reason is not empty, every WriteFileAtomically fails at its write with
// that reason, as a full disk would; with onlyPath, only the writes of that file fail (one
// step of a group write). An empty reason ends it.
void FailFileWritesForTesting(const QString& reason, const QString& onlyPath = {});

} // namespace punctora
