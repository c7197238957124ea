#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace punctora {

// Writes bytes as the whole new content of path: into a new file beside it, flushed and
// synced, then renamed over the old one. Returns nothing on success; otherwise the reason
// (as the system gives it, e.g. "No space left on device"), and then the old file is as
// it was and no new file is left behind. Only a regular file is replaced: a folder, device,
// pipe or socket at path (or a link to one) is refused, and left as it is.
std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes);

// Test seam: while reason is not empty, every WriteFileAtomically fails at its write with
// that reason, as a full disk would; with onlyPath, only the writes of that file fail (one
// step of a group write). An empty reason ends it.
void FailFileWritesForTesting(const QString& reason, const QString& onlyPath = {});

} // namespace punctora
