/*
 * Shows and edits the colour and icon of the date that the decoratedDate callback returns, writing
 * each change to the store as soon as it is made and then emitting dayChanged. The Color, Default
 * and Clear Icon buttons and the grid's left-button release are the only paths that store
 * anything. setActiveColor and showIcon only update the widgets. The grid's press and move signals
 * feed m_dragStart, which decides when a right-button drag of the icon under the pointer begins
 * through m_dragRunner. The date is asked for again at every store, so it always follows the
 * current selection.
 */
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
    // Zeroed because cellAt fills them only when it finds a cell.
    int row = 0;
    int column = 0;
    if (grid->cellAt(pos, &row, &column))
        return row * IconGrid::kColumns + column;
    // The last cell's rectangle gives the right and bottom edges of the cells.
    const QRect last = grid->cellRect(IconGrid::kRows - 1, IconGrid::kColumns - 1);
    // Within the cells' width but under the last row counts as icon 0, so a release there stores
    // "no icon".
    if (pos.x() >= 0 && pos.x() <= last.right() && pos.y() > last.bottom())
        return 0;
    return std::nullopt;
}

} // namespace

DayDecoration::DayDecoration(std::function<QDate()> decoratedDate, QWidget* parent)
    : QGroupBox(tr("Customize Selected Date"), parent), m_decoratedDate(std::move(decoratedDate)),
      m_activeColor(kColorWhite)
{
    setObjectName(QStringLiteral("decorationPanel"));

    colorSample = new QFrame(this);
    colorSample->setObjectName(QStringLiteral("colorSample"));
    // A fixed swatch that stays the same size whatever the layout offers.
    colorSample->setFixedSize(33, 21);
    colorSample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without auto-fill the palette's Window colour set in setActiveColor would not be painted.
    colorSample->setAutoFillBackground(true);
    colorButton = new QPushButton(tr("Color"), this);
    colorButton->setObjectName(QStringLiteral("colorButton"));
    defaultColorButton = new QPushButton(tr("Default"), this);
    defaultColorButton->setObjectName(QStringLiteral("defaultColorButton"));
    clearIconButton = new QPushButton(tr("Clear Icon"), this);
    clearIconButton->setObjectName(QStringLiteral("clearIconButton"));
    iconGrid = new IconGrid(this);
    iconGrid->setObjectName(QStringLiteral("iconGrid"));

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(colorSample, 0, Qt::AlignHCenter);
    buttons->addWidget(colorButton);
    buttons->addWidget(defaultColorButton);
    buttons->addWidget(clearIconButton);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addLayout(buttons);
    // Stretch 1 gives the grid all the width the button column does not need.
    layout->addWidget(iconGrid, 1);

    // The member initialiser sets only the value; this call also paints the swatch.
    setActiveColor(kColorWhite);
    // Each slot is connected through Guarded rather than directly.
    connect(colorButton, &QPushButton::clicked, this, Guarded(this, &DayDecoration::chooseColor));
    connect(defaultColorButton, &QPushButton::clicked, this,
            Guarded(this, &DayDecoration::useDefaultColor));
    connect(clearIconButton, &QPushButton::clicked, this, Guarded(this, &DayDecoration::clearIcon));
    connect(iconGrid, &IconGrid::mousePressed, this,
            Guarded(this, &DayDecoration::onIconGridPress));
    connect(iconGrid, &IconGrid::mouseMoved, this, Guarded(this, &DayDecoration::onIconGridMove));
    connect(iconGrid, &IconGrid::mouseReleased, this,
            Guarded(this, &DayDecoration::onIconGridRelease));
}

void DayDecoration::setImages(const EventImageList& images)
{
    iconGrid->setImages(images);
}

void DayDecoration::setActiveColor(int colorValue)
{
    m_activeColor = colorValue;
    QPalette pal = colorSample->palette();
    pal.setColor(QPalette::Window, toQColor(colorValue, pal));
    colorSample->setPalette(pal);
}

void DayDecoration::showIcon(int iconNumber)
{
    // Splits the number row-major; for example, number kColumns + 2 selects row 1, column 2, and 0
    // selects the first cell.
    iconGrid->setCurrentCell(iconNumber / IconGrid::kColumns, iconNumber % IconGrid::kColumns);
}

void DayDecoration::chooseColor()
{
    const std::optional<int> chosen = ChooseColorValue(window(), m_activeColor);
    // Nothing chosen leaves the swatch, the store and the grid untouched.
    if (!chosen)
        return;
    setActiveColor(*chosen);
    // The swatch is updated first, then the store for the date as it is now, and dayChanged
    // follows the store so a repaint reads the new value.
    StoreDayColor(m_decoratedDate(), *chosen);
    Q_EMIT dayChanged();
}

void DayDecoration::useDefaultColor()
{
    setActiveColor(kColorWhite);
    StoreDayColor(m_decoratedDate(), kColorWhite);
    Q_EMIT dayChanged();
}

void DayDecoration::clearIcon()
{
    // Cell 0 stands for no icon; the grid is scrolled back to it so the cleared state is in view.
    iconGrid->setCurrentCell(0, 0);
    iconGrid->scrollToCell(0);
    StoreDayIcon(m_decoratedDate(), 0);
    Q_EMIT dayChanged();
}

void DayDecoration::onIconGridPress(QMouseEvent* event)
{
    // Only the start point is recorded here; whether a drag starts is decided on move.
    m_dragStart.press(event->position().toPoint());
}

void DayDecoration::onIconGridMove(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // The tracker is built with kIconDragThreshold and is told whether the right button is held; a
    // drag runs only when it reports a start.
    if (!m_dragStart.move(pos, event->buttons().testFlag(Qt::RightButton)))
        return;
    int row = 0;
    int column = 0;
    // Below the last row (or right of the last column) the dragged icon stays as it was.
    if (iconGrid->cellAt(pos, &row, &column))
        m_draggedIcon = row * IconGrid::kColumns + column;
    // m_dragRunner is RunDrag unless setDragRunner replaced it; the MIME data carries the icon
    // number.
    m_dragRunner(iconGrid, MakeDayIconMimeData(m_draggedIcon));
}

void DayDecoration::onIconGridRelease(QMouseEvent* event)
{
    // Only a left-button release picks an icon; the right button belongs to the drag.
    if (event->button() != Qt::LeftButton)
        return;
    // Right of the last column no cell stands: the click stores nothing there.
    const std::optional<int> icon = iconNumberAt(iconGrid, event->position().toPoint());
    if (!icon)
        return;
    StoreDayIcon(m_decoratedDate(), *icon);
    Q_EMIT dayChanged();
}

} // namespace punctora
