#pragma once

#include <QString>

namespace punctora {

// The help pages of this language ("de": Help/de/index.html) where they exist, else the
// English ones; set with the translation at start. ShowHelpTopic opens HelpFilePath().
void SetHelpLanguage(const QString& language);
QString HelpFilePath();

} // namespace punctora
