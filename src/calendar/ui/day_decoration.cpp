#include "day_decoration.h"

#include "calendar_store.h"
#include "colour_value.h"
#include "custom_colors.h"
#include "guarded.h"
#include "icon_grid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>

namespace punctora {

namespace {

// The icon number under a viewport point of the grid: the cell's number; 0 below the last
// row; nullopt right of the last column, where no cell stands.
std::optional<int> iconNumberAt(const IconGrid* grid, const QPoint& pos)
{
    int row = 0;
    int column = 0;
    if (grid->cellAt(pos, &row, &column))
        return row * IconGrid::kColumns + column;
    const QRect last = grid->cellRect(IconGrid::kRows - 1, IconGrid::kColumns - 1);
    if (pos.x() >= 0 && pos.x() <= last.right() && pos.y() > last.bottom())
        return 0;
    return std::nullopt;
}

} // namespace

DayDecoration::DayDecoration(std::function<QDate()> decoratedDate, QWidget* parent)
    : QGroupBox(QStringLiteral("Customize Selected Date"), parent),
      m_decoratedDate(std::move(decoratedDate)), m_activeColor(kColorWhite)
{
    setObjectName(QStringLiteral("gbx_Custom"));

    pnl_Active = new QFrame(this);
    pnl_Active->setObjectName(QStringLiteral("pnl_Active"));
    pnl_Active->setFixedSize(33, 21);
    pnl_Active->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnl_Active->setAutoFillBackground(true);
    btn_Color = new QPushButton(QStringLiteral("Color"), this);
    btn_Color->setObjectName(QStringLiteral("btn_Color"));
    btn_Default = new QPushButton(QStringLiteral("Default"), this);
    btn_Default->setObjectName(QStringLiteral("btn_Default"));
    btn_ClearIcon = new QPushButton(QStringLiteral("Clear Icon"), this);
    btn_ClearIcon->setObjectName(QStringLiteral("btn_ClearIcon"));
    Grid2 = new IconGrid(this);
    Grid2->setObjectName(QStringLiteral("Grid2"));

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(pnl_Active, 0, Qt::AlignHCenter);
    buttons->addWidget(btn_Color);
    buttons->addWidget(btn_Default);
    buttons->addWidget(btn_ClearIcon);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addLayout(buttons);
    layout->addWidget(Grid2, 1);

    setActiveColor(kColorWhite);
    connect(btn_Color, &QPushButton::clicked, this, Guarded(this, &DayDecoration::btn_ColorClick));
    connect(btn_Default, &QPushButton::clicked, this,
            Guarded(this, &DayDecoration::btn_DefaultClick));
    connect(btn_ClearIcon, &QPushButton::clicked, this,
            Guarded(this, &DayDecoration::btn_ClearIconClick));
    connect(Grid2, &IconGrid::mousePressed, this, Guarded(this, &DayDecoration::Grid2MouseDown));
    connect(Grid2, &IconGrid::mouseMoved, this, Guarded(this, &DayDecoration::Grid2MouseMove));
    connect(Grid2, &IconGrid::mouseReleased, this, Guarded(this, &DayDecoration::Grid2MouseUp));
}

void DayDecoration::setImages(const EventImageList& images)
{
    Grid2->setImages(images);
}

void DayDecoration::setActiveColor(int colorValue)
{
    m_activeColor = colorValue;
    QPalette pal = pnl_Active->palette();
    pal.setColor(QPalette::Window, toQColor(colorValue, pal));
    pnl_Active->setPalette(pal);
}

void DayDecoration::showIcon(int iconNumber)
{
    Grid2->setCurrentCell(iconNumber / IconGrid::kColumns, iconNumber % IconGrid::kColumns);
}

void DayDecoration::btn_ColorClick()
{
    const std::optional<int> chosen = ChooseColorValue(window(), m_activeColor);
    if (!chosen)
        return;
    setActiveColor(*chosen);
    StoreDayColor(m_decoratedDate(), *chosen);
    Q_EMIT dayChanged();
}

void DayDecoration::btn_DefaultClick()
{
    setActiveColor(kColorWhite);
    StoreDayColor(m_decoratedDate(), kColorWhite);
    Q_EMIT dayChanged();
}

void DayDecoration::btn_ClearIconClick()
{
    Grid2->setCurrentCell(0, 0);
    Grid2->scrollToCell(0);
    StoreDayIcon(m_decoratedDate(), 0);
    Q_EMIT dayChanged();
}

void DayDecoration::Grid2MouseDown(QMouseEvent* event)
{
    m_dragStart.press(event->position().toPoint());
}

void DayDecoration::Grid2MouseMove(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (!m_dragStart.move(pos, event->buttons().testFlag(Qt::RightButton)))
        return;
    int row = 0;
    int column = 0;
    // Below the last row (or right of the last column) the dragged icon stays as it was.
    if (Grid2->cellAt(pos, &row, &column))
        m_draggedIcon = row * IconGrid::kColumns + column;
    m_dragRunner(Grid2, MakeDayIconMimeData(m_draggedIcon));
}

void DayDecoration::Grid2MouseUp(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Right of the last column no cell stands: the click stores nothing there.
    const std::optional<int> icon = iconNumberAt(Grid2, event->position().toPoint());
    if (!icon)
        return;
    StoreDayIcon(m_decoratedDate(), *icon);
    Q_EMIT dayChanged();
}

} // namespace punctora
