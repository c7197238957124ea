#pragma once

#include <QColor>
#include <QPalette>

class QPainter;
class QRect;

namespace punctora {

// Text that every window draws itself must stay readable on whatever background the user or
// the desktop theme picked: these helpers measure and choose by relative luminance, as the
// web accessibility guidelines define it (Qt offers no contrast measure of its own).
constexpr double kMinimumTextContrast = 4.5;

double RelativeLuminance(const QColor& color);
// From 1 (equal) to 21 (black on white); symmetric.
double ContrastRatio(const QColor& a, const QColor& b);
// Black or white, whichever stands out more from the background.
QColor ReadableTextColor(const QColor& background);
// preferred when it meets the minimum contrast on background, else black or white.
QColor EnsureReadable(const QColor& preferred, const QColor& background);
// preferred when it meets the minimum contrast on background, else the nearest colour of the
// same hue that does (lighter on a dark background, darker on a light one), so a colour that
// marks something (a holiday) still marks it; black or white only where no shade does.
QColor ReadableShade(const QColor& preferred, const QColor& background);
// A palette whose window and base are dark (a dark desktop theme).
bool IsDarkPalette(const QPalette& palette);
// Behind a picture on a dark palette: a light rounded backdrop, so dark outlines stay visible.
// Draws nothing on a light palette.
void PaintPictureBackdrop(QPainter& painter, const QRect& rect, const QPalette& palette);

} // namespace punctora
