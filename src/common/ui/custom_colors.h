#pragma once

#include <QStringList>

#include <optional>

class QWidget;

namespace punctora {

// The colour dialog's sixteen custom colours, kept under "Custom Colors" as lines like
// "ColorA=ffffff" (blue, green, red). Load appends the stored lines to list; Save writes
// the sixteen lines of a confirmed dialog.
void LoadCustomColors(QStringList& customColors);
void SaveCustomColors(const QStringList& customColors);

// Asks for a colour the way every colour button does: initial colour, custom colours
// loaded, dialog shown through the prompter, custom colours saved on confirmation.
// nullopt when cancelled.
std::optional<int> ChooseColorValue(QWidget* parent, int initialColor);

} // namespace punctora
