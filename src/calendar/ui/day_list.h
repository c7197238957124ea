#pragma once

#include "calendar_store.h"

#include <QTreeWidget>

#include <optional>

namespace punctora {

class EventImageList;

// The day list: one row per event entry of the selected date, in four columns (Time,
// Description, Location, Date), Time and Date in the user's formats with the stored keys
// beside them. Each row also carries, out of sight, what the editor and the store's changes
// of one event need (the four reminder flags, the frequency format and the listed date key).
// The rows show the day as stored when last read; a change acts on what is stored now.
class DayList : public QTreeWidget
{
    Q_OBJECT
public:
    static constexpr int kColumnCount = 4;
    static constexpr int kVisibleColumns = kColumnCount;

    explicit DayList(QWidget* parent = nullptr);

    void setImages(const EventImageList* images) { m_images = images; }

    // Empties the list, sets the sort column to Time (the flag keeps its value), adds the
    // entries, sorts and selects the first row.
    void load(const QList<EventEntry>& entries);
    // Refills the list after the store changed: the sort order, the scroll position and the
    // selected row (by the event it shows) stay; no row is selected when that event is gone
    // or none was selected.
    void reload(const QList<EventEntry>& entries);
    QList<EventEntry> entries() const;
    int selectedIndex() const; // -1 when no row is selected
    std::optional<EventEntry> selectedEntry() const;
    void selectRow(int index);
    void removeRow(int index);
    void appendRow(const EventEntry& entry);
    // The row the left button went down on and is still held over from; -1 when none.
    int pressedRow() const { return m_pressedRow; }

    // The width to remember for a column: for Description the width the user gave it, not
    // the room a larger window lends it.
    int ownColumnWidth(int column) const;

    int sortColumn() const { return m_sortColumn; }
    bool sortFlag() const { return m_sortFlag; }
    void setSortState(int column, bool flag);
    // A click on header column k: the same column toggles the flag, another column becomes
    // the sort column with the flag off.
    void chooseSortColumn(int column);
    void sortRows();

    // Negative when a goes before b. Time (column 0) puts earlier times first with the flag
    // on; Description and Location compare code units, ascending with the flag off. A time
    // key that does not parse counts as later than every time. Other columns keep the order.
    static int compareEntries(const EventEntry& a, const EventEntry& b, int column, bool flag);

    // The Time and Date columns' texts: the entry's time key and listed day key in the user's
    // formats (a weekday key as the user's weekday name); a key that reads in no format as it
    // is.
    static QString shownTime(const EventEntry& entry);
    static QString shownDay(const EventEntry& entry);

Q_SIGNALS:
    // Viewport mouse events, for the drag that starts from the list.
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Row positions in sorted order (stable).
    QList<qsizetype> sortedOrder(const QList<EventEntry>& entries) const;
    // Replaces the rows by entries in sorted order.
    void fill(const QList<EventEntry>& entries);
    QTreeWidgetItem* makeItem(const EventEntry& entry) const;
    static EventEntry entryOf(const QTreeWidgetItem* item);

    const EventImageList* m_images = nullptr;
    // Description takes the free width of the list, never less than its own width.
    void fitDescription();
    int m_descriptionWidth = 100;
    bool m_fitting = false;
    int m_sortColumn = 0;
    bool m_sortFlag = true;
    int m_pressedRow = -1;
};

} // namespace punctora
