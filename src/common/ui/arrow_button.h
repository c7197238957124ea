#pragma once

#include <Qt>

class QString;
class QToolButton;
class QWidget;

namespace punctora {

// A flat 23 x 22 navigation button showing a shipped arrow picture (":/pictures/" + picture),
// or Qt's own arrow where the picture is missing.
QToolButton* MakeArrowButton(QWidget* parent, const QString& name, const QString& picture,
                             Qt::ArrowType fallback, const QString& tip);

} // namespace punctora
