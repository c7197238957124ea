#include "arrow_button.h"

#include <QFile>
#include <QIcon>
#include <QToolButton>

namespace punctora {

QToolButton* MakeArrowButton(QWidget* parent, const QString& name, const QString& picture,
                             Qt::ArrowType fallback, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    // An icon-only button is named by its tip, which Qt reads as a description only.
    button->setAccessibleName(tip);
    button->setFixedSize(23, 22);
    const QString path = QStringLiteral(":/pictures/") + picture;
    if (QFile::exists(path))
        button->setIcon(QIcon(path));
    else
        button->setArrowType(fallback);
    return button;
}

} // namespace punctora
