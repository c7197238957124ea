#pragma once

#include "event_drag.h"

#include <QDate>
#include <QGroupBox>

#include <functional>

class QFrame;
class QMouseEvent;
class QPushButton;

namespace punctora {

class EventImageList;
class IconGrid;

// The Custom panel "Customize Selected Date": the colour and icon of the decorated date
// (the selected date), written to the store at once. Its icon grid also starts the
// right-button drag of a picture onto any day of the month grid.
class DayDecoration : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr int kIconDragThreshold = 3;

    DayDecoration(std::function<QDate()> decoratedDate, QWidget* parent = nullptr);

    void setImages(const EventImageList& images);
    // The colour sample: a colour value (white when the date has no colour).
    int activeColor() const { return m_activeColor; }
    void setActiveColor(int colorValue);
    // Selects the cell of iconNumber (row 0, column 0 for none).
    void showIcon(int iconNumber);
    int draggedIcon() const { return m_draggedIcon; }
    void setDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }

    QFrame* colorSample = nullptr;
    QPushButton* colorButton = nullptr;
    QPushButton* defaultColorButton = nullptr;
    QPushButton* clearIconButton = nullptr;
    IconGrid* iconGrid = nullptr;

public Q_SLOTS:
    void chooseColor();
    void useDefaultColor();
    void clearIcon();
    void onIconGridPress(QMouseEvent* event);
    void onIconGridMove(QMouseEvent* event);
    void onIconGridRelease(QMouseEvent* event);

Q_SIGNALS:
    // The decorated date's colour or icon changed in the store: repaint the grid.
    void dayChanged();

private:
    std::function<QDate()> m_decoratedDate;
    int m_activeColor;
    DragStartTracker m_dragStart{kIconDragThreshold};
    int m_draggedIcon = 0;
    DragRunner m_dragRunner = RunDrag;
};

} // namespace punctora
