#pragma once

#include "preferences.h"

#include <QString>

#include <stdexcept>

namespace punctora {

// A text that should have been a whole number.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString& text);
};

// Decimal integer, surrounding blanks allowed; throws ConversionError otherwise.
int StrToInt(const QString& text);

// "Tray Double Click" as a number ("" counts as 0); throws ConversionError.
int TrayDoubleClickSetting();

} // namespace punctora
