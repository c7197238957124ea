#include "readable_indicators.h"

#include "readable_colors.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace punctora {

namespace {

// Graphical parts need 3:1 against what is around them to be seen.
constexpr double kMinimumOutlineContrast = 3.0;

QColor outlineColor(const QPalette& palette)
{
    const QColor field = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    // A softer line than the text where that still stands out, else the text colour itself.
    const QColor soft = QColor::fromRgbF(0.6f * text.redF() + 0.4f * field.redF(),
                                         0.6f * text.greenF() + 0.4f * field.greenF(),
                                         0.6f * text.blueF() + 0.4f * field.blueF());
    return ContrastRatio(soft, field) >= kMinimumOutlineContrast ? soft : text;
}

} // namespace

void ReadableIndicatorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                           QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if ((element != PE_IndicatorCheckBox && element != PE_IndicatorItemViewItemCheck) ||
        !IsDarkPalette(option->palette))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(outlineColor(option->palette));
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void UseReadableIndicators()
{
    if (qobject_cast<ReadableIndicatorStyle*>(QApplication::style()))
        return;
    // A fresh copy of the current style as the base: the proxy owns its base.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new ReadableIndicatorStyle(base));
}

} // namespace punctora
