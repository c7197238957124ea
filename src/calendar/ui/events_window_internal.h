#pragma once

// Shared by the Events window's files: preference names read on showing and by Float.
#include <QString>

namespace punctora::detail {

inline const QString kPreferences = QStringLiteral("Preferences");
// Whether the window floats: read when it first shows, written by the Float command.
inline const QString kOnTopValue = QStringLiteral("Calendar OnTop");

} // namespace punctora::detail
