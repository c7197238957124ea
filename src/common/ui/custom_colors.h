#pragma once

#include <QStringList>

#include <array>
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

// Between the lines and a colour dialog's sixteen slots (colour values, A first). A letter
// is looked up by its first line, as the dialog always did; letters without a usable line
// are white.
std::array<int, 16> CustomColorValues(const QStringList& customColors);
// The sixteen lines of a confirmed dialog: "ColorA=ffffff" ... "ColorP=...".
QStringList CustomColorLines(const std::array<int, 16>& values);

} // namespace punctora
