#pragma once

#include <QProxyStyle>

namespace punctora {

// Some styles draw a check box's frame in a shade of the window colour (Fusion does), so an
// unticked box all but vanishes on a dark palette. This proxy of the application's style
// outlines check boxes there in a colour that stands out from the field they sit on.
class ReadableIndicatorStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// The palette with placeholder texts ("Choose...", a default server) that read on its
// fields. Qt 6.4 keeps the light default (half-transparent black) when a theme or the
// program sets a dark palette without one, which vanishes on a dark field; those get the
// palette's text colour at half strength instead. Readable ones stay as they are.
QPalette WithReadablePlaceholders(QPalette palette);

// Keeps the application palette's placeholders readable, now and after each palette change
// (once).
void KeepPlaceholdersReadable();

// Wraps the application's current style in ReadableIndicatorStyle and keeps placeholders
// readable (once).
void UseReadableIndicators();

} // namespace punctora
