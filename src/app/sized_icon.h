#pragma once

#include <QIcon>
#include <QString>

#include <initializer_list>

namespace punctora {

// An icon drawn from one picture file per size, path being pathPattern with "%1" replaced by
// the edge in pixels. Each file is read the first time its size is drawn: QIcon::addFile reads
// every file at once, which made each start pay for pictures (menu images, large window
// icons) that it may never show.
QIcon SizedIcon(const QString& pathPattern, std::initializer_list<int> edges);

} // namespace punctora
