/*
 * Measures colour contrast by relative luminance and picks readable text colours from it.
 * RelativeLuminance linearises each sRGB channel and weights the three; ContrastRatio compares two
 * luminances. The choosing functions keep the preferred colour when it reaches
 * kMinimumTextContrast; otherwise they fall back to a shade of it, or to black or white.
 * IsDarkPalette uses the same luminance to spot a dark theme, and PaintPictureBackdrop draws only
 * on one.
 */
#include "readable_colors.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace punctora {

namespace {

double linear(double channel)
{
    // Undoes the sRGB curve: channels up to 0.04045 are linear after the division, above it they
    // follow the power curve, so 0.5 gives about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The 0.05 added to both keeps black from dividing by zero: white on black gives 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextColor(const QColor& background)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // On a tie black wins.
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

QColor EnsureReadable(const QColor& preferred, const QColor& background)
{
    if (ContrastRatio(preferred, background) >= kMinimumTextContrast)
        return preferred;
    return ReadableTextColor(background);
}

QColor ReadableShade(const QColor& preferred, const QColor& background)
{
    if (ContrastRatio(preferred, background) >= kMinimumTextContrast)
        return preferred;
    const QColor hsl = preferred.toHsl();
    // White contrasting more means the background is dark, so the search goes lighter.
    const bool lighter =
        ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background);
    const int from = hsl.lightness();
    constexpr int kSteps = 32;
    for (int step = 1; step < kSteps; ++step) {
        // Each step moves 1/32 of the way to 255 or to 0 in integer steps: from 100 going lighter,
        // step 1 gives 100 + 155 / 32 = 104; step 31 stops short of the end, which is left to
        // ReadableTextColor.
        const int lightness =
            lighter ? from + (255 - from) * step / kSteps : from - from * step / kSteps;
        // Hue and saturation are kept, so only the lightness of the marking colour changes.
        const QColor shade = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
        if (ContrastRatio(shade, background) >= kMinimumTextContrast)
            return shade.toRgb();
    }
    return ReadableTextColor(background);
}

bool IsDarkPalette(const QPalette& palette)
{
    // Both roles must be dark; a dark window with a light base does not count.
    return RelativeLuminance(palette.color(QPalette::Base)) < 0.2 &&
           RelativeLuminance(palette.color(QPalette::Window)) < 0.2;
}

void PaintPictureBackdrop(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    if (!IsDarkPalette(palette))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE8, 0xE8, 0xE8));
    // Inset by half a pixel so the antialiased edge stays inside rect.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.restore();
}

} // namespace punctora
