#pragma once

#include <QList>

class QWidget;

namespace punctora {

// Sets the Tab order to the given reading order. Qt keeps unlisted widgets where they were
// created, so a dialog must list every control it wants in the chain, in order.
void SetTabChain(const QList<QWidget*>& chain);

} // namespace punctora
