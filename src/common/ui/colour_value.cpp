/*
 * Converts between stored colour values and Qt colours. A negative value names a system colour:
 * toQColor reads its low byte as an index, and a switch maps that index to a palette group and
 * role that are read from the given palette. Any other value is unpacked with red in the low byte,
 * then green, then blue. fromQColor only ever packs the plain RGB form. parseColorValue accepts
 * the decimal text that these values are written as.
 */
#include "colour_value.h"

#include <QString>

namespace punctora {

namespace {

// The palette lookup that a system colour index stands for: the colour group (active, inactive or
// disabled) and the role within it.
struct PaletteEntry
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The nearest palette role for each system colour index; unused indexes read as black, as
// they do on the platform the values come from.
std::optional<PaletteEntry> paletteEntry(int index)
{
    using P = QPalette;
    // toQColor has already masked the index to 0..255, so only the listed cases, 0 to 24 and 26 to
    // 30, yield an entry.
    switch (index) {
    case SystemColor::ScrollBar:
        return PaletteEntry{P::Active, P::Button};
    case SystemColor::Background:
        return PaletteEntry{P::Active, P::Window};
    case SystemColor::ActiveCaption:
        return PaletteEntry{P::Active, P::Highlight};
    case SystemColor::InactiveCaption:
        return PaletteEntry{P::Inactive, P::Highlight};
    case SystemColor::Menu:
        return PaletteEntry{P::Active, P::Window};
    case SystemColor::Window:
        return PaletteEntry{P::Active, P::Base};
    case SystemColor::WindowFrame:
        return PaletteEntry{P::Active, P::Shadow};
    case SystemColor::MenuText:
        return PaletteEntry{P::Active, P::WindowText};
    case SystemColor::WindowText:
        return PaletteEntry{P::Active, P::Text};
    case SystemColor::CaptionText:
        return PaletteEntry{P::Active, P::HighlightedText};
    case SystemColor::ActiveBorder:
        return PaletteEntry{P::Active, P::Window};
    case SystemColor::InactiveBorder:
        return PaletteEntry{P::Inactive, P::Window};
    case SystemColor::AppWorkspace:
        return PaletteEntry{P::Active, P::Dark};
    case SystemColor::Highlight:
        return PaletteEntry{P::Active, P::Highlight};
    case SystemColor::HighlightText:
        return PaletteEntry{P::Active, P::HighlightedText};
    case SystemColor::BtnFace:
        return PaletteEntry{P::Active, P::Button};
    case SystemColor::BtnShadow:
        return PaletteEntry{P::Active, P::Dark};
    case SystemColor::GrayText:
        return PaletteEntry{P::Disabled, P::Text};
    case SystemColor::BtnText:
        return PaletteEntry{P::Active, P::ButtonText};
    case SystemColor::InactiveCaptionText:
        return PaletteEntry{P::Inactive, P::HighlightedText};
    case SystemColor::BtnHighlight:
        return PaletteEntry{P::Active, P::Light};
    case SystemColor::DkShadow3D:
        return PaletteEntry{P::Active, P::Shadow};
    case SystemColor::Light3D:
        // The shade between button face and highlight, as Qt's own Windows palette maps it;
        // Light is the button highlight, white, which would hide neighbouring-month days.
        return PaletteEntry{P::Active, P::Midlight};
    case SystemColor::InfoText:
        return PaletteEntry{P::Active, P::ToolTipText};
    case SystemColor::InfoBk:
        return PaletteEntry{P::Active, P::ToolTipBase};
    case 26:
        return PaletteEntry{P::Active, P::Link}; // hot-tracked item
    case 27:
        return PaletteEntry{P::Active, P::Highlight}; // caption gradient
    case 28:
        return PaletteEntry{P::Inactive, P::Highlight}; // inactive gradient
    case 29:
        return PaletteEntry{P::Active, P::Highlight}; // menu highlight
    case 30:
        return PaletteEntry{P::Active, P::Window}; // menu bar
    default:
        return std::nullopt;
    }
}

} // namespace

QColor toQColor(int colorValue, const QPalette& palette)
{
    if (isSystemColorValue(colorValue)) {
        // Only the low byte is the index. For example, systemColorValue(13) is 0x8000000D, which
        // is negative and masks to 13, Highlight; bits between the sign bit and that byte are
        // ignored.
        const auto entry = paletteEntry(colorValue & 0xFF);
        return entry ? palette.color(entry->group, entry->role) : QColor(Qt::black);
    }
    // A plain value is 0x00BBGGRR, so 255 gives (255, 0, 0), red, and 16711680 gives blue; the top
    // byte is dropped.
    return QColor(colorValue & 0xFF, (colorValue >> 8) & 0xFF, (colorValue >> 16) & 0xFF);
}

int fromQColor(const QColor& color)
{
    // Converting with toRgb first means a colour held in another spec still yields red, green and
    // blue; alpha is not kept.
    const QColor rgb = color.toRgb();
    // For example, red 0x12, green 0x34 and blue 0x56 pack to 0x563412; with every channel in
    // 0..255 the result is never negative, so it never reads back as a system colour.
    return rgb.red() | rgb.green() << 8 | rgb.blue() << 16;
}

std::optional<int> parseColorValue(const QString& text)
{
    // Plain decimal only: an optional sign and digits, nothing around them.
    const qsizetype digitsFrom = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    // An empty string or a lone sign has no digits and is refused.
    if (text.size() == digitsFrom)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        // Any other character, including spaces and hex letters, refuses the whole text.
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // Digits that overflow int, such as 2147483648, make toInt fail and give nullopt; -2147483635,
    // the stored form of system colour 13, parses.
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace punctora
