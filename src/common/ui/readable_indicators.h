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

// Wraps the application's current style in ReadableIndicatorStyle (once).
void UseReadableIndicators();

} // namespace punctora
