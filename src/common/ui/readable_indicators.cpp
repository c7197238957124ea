#include "readable_indicators.h"

#include "readable_colors.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

namespace punctora {

namespace {

// Graphical parts need 3:1 against what is around them to be seen.
constexpr double kMinimumOutlineContrast = 3.0;
// A placeholder is meant to be dimmer than text, but no dimmer than this.
constexpr double kMinimumPlaceholderContrast = 3.0;

// A colour as it shows when drawn over an opaque background.
QColor over(const QColor& color, const QColor& background)
{
    const float a = color.alphaF();
    return QColor::fromRgbF(a * color.redF() + (1 - a) * background.redF(),
                            a * color.greenF() + (1 - a) * background.greenF(),
                            a * color.blueF() + (1 - a) * background.blueF());
}

class PlaceholderKeeper : public QObject
{
public:
    using QObject::QObject;

    void fix()
    {
        const QPalette now = QApplication::palette();
        const QPalette readable = WithReadablePlaceholders(now);
        // Setting it comes back here once, and then finds nothing to change.
        if (readable != now)
            QApplication::setPalette(readable);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
            fix();
        return false;
    }
};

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

QPalette WithReadablePlaceholders(QPalette palette)
{
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor field = palette.color(group, QPalette::Base);
        const QColor hint = palette.color(group, QPalette::PlaceholderText);
        if (ContrastRatio(over(hint, field), field) >= kMinimumPlaceholderContrast)
            continue;
        QColor text = palette.color(group, QPalette::Text);
        text.setAlphaF(0.5f * text.alphaF());
        if (ContrastRatio(over(text, field), field) < kMinimumPlaceholderContrast)
            text.setAlphaF(1.0f);
        palette.setColor(group, QPalette::PlaceholderText, text);
    }
    return palette;
}

void KeepPlaceholdersReadable()
{
    static QPointer<PlaceholderKeeper> keeper;
    if (keeper)
        return;
    keeper = new PlaceholderKeeper(qApp);
    qApp->installEventFilter(keeper);
    keeper->fix();
}

void UseReadableIndicators()
{
    KeepPlaceholdersReadable();
    if (qobject_cast<ReadableIndicatorStyle*>(QApplication::style()))
        return;
    // A fresh copy of the current style as the base: the proxy owns its base.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new ReadableIndicatorStyle(base));
}

} // namespace punctora
