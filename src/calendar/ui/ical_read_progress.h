#pragma once

#include "ical_file.h"

#include <optional>

class QWidget;

namespace punctora {

// Reads an iCalendar file on a thread of its own while a progress dialog with Cancel is
// shown (from half a second on, so a small file shows none): the windows, the tick and the
// alarms go on meanwhile. nullopt when the user cancelled.
std::optional<IcalDocument> ReadIcalFileShowingProgress(QWidget* parent, const QString& filePath,
                                                        const IcalReadContext& context);

} // namespace punctora
