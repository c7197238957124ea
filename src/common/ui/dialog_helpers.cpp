/*
 * Links each listed widget to the next with setTabOrder; a list of fewer than two widgets does
 * nothing.
 */
#include "dialog_helpers.h"

#include <QWidget>

namespace punctora {

void SetTabChain(const QList<QWidget*>& chain)
{
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

} // namespace punctora
