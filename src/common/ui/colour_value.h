#pragma once

#include <QColor>
#include <QPalette>

#include <optional>

namespace punctora {

// Colour values as stored: signed decimal of 0x00BBGGRR, or 0x80000000 + a system colour
// index (a palette role).
namespace SystemColor {
enum Index : int
{
    ScrollBar = 0,
    Background = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkspace = 12,
    Highlight = 13,
    HighlightText = 14,
    BtnFace = 15,
    BtnShadow = 16,
    GrayText = 17,
    BtnText = 18,
    InactiveCaptionText = 19,
    BtnHighlight = 20,
    DkShadow3D = 21,
    Light3D = 22,
    InfoText = 23,
    InfoBk = 24,
};
}

constexpr int kColorWhite = 16777215;
constexpr int kColorBlack = 0;
constexpr int systemColorValue(int index)
{
    return int(0x80000000u + unsigned(index));
}
constexpr bool isSystemColorValue(int value)
{
    return value < 0;
}

// A colour value to a QColor; system colours come from the palette.
QColor toQColor(int colorValue, const QPalette& palette = QPalette());
// A plain RGB colour value from a QColor (never a system colour).
int fromQColor(const QColor& color);
// Decimal text to a colour value; nullopt when it is not a decimal integer.
std::optional<int> parseColorValue(const QString& text);

} // namespace punctora
