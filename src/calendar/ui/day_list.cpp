#include "day_list.h"

#include "calendar_keys.h"
#include "date_format.h"
#include "event_images.h"
#include "grid_line_delegate.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>

namespace punctora {

namespace {

enum Column : int
{
    TimeColumn = 0,
    DescriptionColumn = 1,
    LocationColumn = 2,
    DateColumn = 3,
};

constexpr int kIconRole = Qt::UserRole;
// The stored keys of the Time and Date columns, which show them in the user's formats.
constexpr int kKeyRole = Qt::UserRole + 1;
// The event's UID rides along, so a row handed back names the same event the store listed.
constexpr int kUidRole = Qt::UserRole + 2;
// What the editor and the store's changes need beside the columns on show: the reminder
// flags, the frequency format and the listed date key. Kept out of the columns, so that
// screen readers meet only the columns the user sees.
constexpr int kRemindersRole = Qt::UserRole + 3;
constexpr int kFrequencyRole = Qt::UserRole + 4;
constexpr int kListedDateKeyRole = Qt::UserRole + 5;

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// +1 when a is earlier; a time that does not parse counts as later than any time.
int compareTimes(const std::optional<QTime>& a, const std::optional<QTime>& b)
{
    if (a && b)
        return *a < *b ? 1 : (*b < *a ? -1 : 0);
    if (a.has_value() == b.has_value())
        return 0;
    return a ? 1 : -1;
}

} // namespace

QString DayList::shownTime(const EventEntry& entry)
{
    const std::optional<QTime> time = ParseTimeKey(entry.timeKey);
    return time ? ShortTimeText(*time) : entry.timeKey;
}

QString DayList::shownDay(const EventEntry& entry)
{
    // From the day key itself: a weekday key names its weekday whatever century a two-digit
    // year of the listed date would be read in.
    const std::optional<DayKeyMeaning> meaning = ReadDayKey(entry.listedDayKey);
    return meaning ? FormatDateTime(meaning->frequencyFormat, meaning->date) : entry.listedDayKey;
}

DayList::DayList(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("dayList"));
    setColumnCount(kColumnCount);
    setHeaderLabels({tr("Time"), tr("Description"), tr("Location"), tr("Date")});
    // The designed widths; the Time column also fits its picture and the widest time of the
    // current format, which the desktop's font can make wider than the design allowed for.
    const int timeWidth = fontMetrics().horizontalAdvance(ShortTimeText(QTime(12, 59))) + 16 + 24;
    const int widths[kVisibleColumns] = {std::max(75, timeWidth), 100, 100, 75};
    for (int c = 0; c < kVisibleColumns; ++c) {
        // A large desktop font still shows every caption whole.
        const int caption = fontMetrics().horizontalAdvance(headerItem()->text(c)) + 16;
        setColumnWidth(c, std::max(widths[c], caption));
    }
    m_descriptionWidth = columnWidth(DescriptionColumn);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (m_fitting)
            return;
        if (column == DescriptionColumn)
            m_descriptionWidth = width;
        fitDescription();
    });
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setIconSize(QSize(16, 16));
    setContextMenuPolicy(Qt::CustomContextMenu);
    setItemDelegate(new GridLineDelegate(this));
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &DayList::chooseSortColumn);
}

QTreeWidgetItem* DayList::makeItem(const EventEntry& entry) const
{
    auto* item = new QTreeWidgetItem;
    item->setText(TimeColumn, shownTime(entry));
    item->setData(TimeColumn, kKeyRole, entry.timeKey);
    item->setText(DescriptionColumn, entry.description);
    item->setText(LocationColumn, entry.location);
    item->setText(DateColumn, shownDay(entry));
    item->setData(DateColumn, kKeyRole, entry.listedDayKey);
    item->setData(TimeColumn, kRemindersRole,
                  QStringList(entry.reminders.cbegin(), entry.reminders.cend()));
    item->setData(TimeColumn, kFrequencyRole, entry.frequencyFormat);
    item->setData(TimeColumn, kListedDateKeyRole, entry.listedDateKey);
    item->setData(TimeColumn, kIconRole, entry.iconNumber);
    item->setData(DescriptionColumn, kUidRole, entry.uid);
    if (m_images) {
        const QPixmap picture = m_images->pixmap(entry.iconNumber);
        if (!picture.isNull())
            item->setIcon(TimeColumn, QIcon(picture));
    }
    return item;
}

EventEntry DayList::entryOf(const QTreeWidgetItem* item)
{
    EventEntry entry;
    entry.timeKey = item->data(TimeColumn, kKeyRole).toString();
    entry.description = item->text(DescriptionColumn);
    entry.location = item->text(LocationColumn);
    entry.listedDayKey = item->data(DateColumn, kKeyRole).toString();
    entry.iconNumber = item->data(TimeColumn, kIconRole).toInt();
    const QStringList reminders = item->data(TimeColumn, kRemindersRole).toStringList();
    for (int i = 0; i < int(entry.reminders.size()); ++i)
        entry.reminders[i] = reminders.value(i);
    entry.frequencyFormat = item->data(TimeColumn, kFrequencyRole).toString();
    entry.listedDateKey = item->data(TimeColumn, kListedDateKeyRole).toString();
    entry.uid = item->data(DescriptionColumn, kUidRole).toString();
    return entry;
}

void DayList::fill(const QList<EventEntry>& entries)
{
    clear();
    // Sorted before the rows are made, which is the same order as sorting the rows.
    QList<QTreeWidgetItem*> items;
    items.reserve(entries.size());
    for (qsizetype index : sortedOrder(entries))
        items.append(makeItem(entries.at(index)));
    addTopLevelItems(items);
}

void DayList::load(const QList<EventEntry>& entries)
{
    m_sortColumn = 0;
    fill(entries);
    if (topLevelItemCount() > 0)
        selectRow(0);
}

void DayList::reload(const QList<EventEntry>& entries)
{
    const std::optional<EventEntry> selected = selectedEntry();
    const int scrolled = verticalScrollBar()->value();
    fill(entries);
    if (selected) {
        for (int i = 0; i < topLevelItemCount(); ++i) {
            if (IsSameEvent(entryOf(topLevelItem(i)), *selected)) {
                selectRow(i);
                break;
            }
        }
    }
    verticalScrollBar()->setValue(scrolled);
}

QList<EventEntry> DayList::entries() const
{
    QList<EventEntry> result;
    result.reserve(topLevelItemCount());
    for (int i = 0; i < topLevelItemCount(); ++i)
        result.append(entryOf(topLevelItem(i)));
    return result;
}

int DayList::selectedIndex() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

std::optional<EventEntry> DayList::selectedEntry() const
{
    const int index = selectedIndex();
    if (index < 0)
        return std::nullopt;
    return entryOf(topLevelItem(index));
}

void DayList::selectRow(int index)
{
    QTreeWidgetItem* item = topLevelItem(index);
    if (!item)
        return;
    setCurrentItem(item);
    item->setSelected(true);
}

void DayList::removeRow(int index)
{
    delete takeTopLevelItem(index);
    // The view would pass the selection on to the next row; a second Delete (no question
    // asked) must not take that event too.
    clearSelection();
}

void DayList::appendRow(const EventEntry& entry)
{
    addTopLevelItem(makeItem(entry));
}

void DayList::setSortState(int column, bool flag)
{
    m_sortColumn = column;
    m_sortFlag = flag;
}

void DayList::chooseSortColumn(int column)
{
    if (column == m_sortColumn) {
        m_sortFlag = !m_sortFlag;
    } else {
        m_sortColumn = column;
        m_sortFlag = false;
    }
    sortRows();
}

int DayList::compareEntries(const EventEntry& a, const EventEntry& b, int column, bool flag)
{
    int base = 0;
    switch (column) {
    case TimeColumn:
        base = compareTimes(ParseTimeKey(a.timeKey), ParseTimeKey(b.timeKey));
        break;
    case DescriptionColumn:
        base = sign(a.description.toUtf8().compare(b.description.toUtf8()));
        break;
    case LocationColumn:
        base = sign(a.location.toUtf8().compare(b.location.toUtf8()));
        break;
    default:
        return 0;
    }
    return flag ? -base : base;
}

QList<qsizetype> DayList::sortedOrder(const QList<EventEntry>& entries) const
{
    QList<qsizetype> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    if (m_sortColumn == TimeColumn) {
        // Parsed once each: the sort compares every row several times.
        QList<std::optional<QTime>> times;
        times.reserve(entries.size());
        for (const EventEntry& entry : entries)
            times.append(ParseTimeKey(entry.timeKey));
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const int base = compareTimes(times.at(a), times.at(b));
            return (m_sortFlag ? -base : base) < 0;
        });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return compareEntries(entries.at(a), entries.at(b), m_sortColumn, m_sortFlag) < 0;
        });
    }
    return order;
}

void DayList::sortRows()
{
    if (topLevelItemCount() < 2)
        return;
    QTreeWidgetItem* selected =
        currentItem() && currentItem()->isSelected() ? currentItem() : nullptr;
    QList<QTreeWidgetItem*> items;
    while (topLevelItemCount() > 0)
        items.append(takeTopLevelItem(0));
    QList<EventEntry> rows;
    rows.reserve(items.size());
    for (const QTreeWidgetItem* item : items)
        rows.append(entryOf(item));
    QList<QTreeWidgetItem*> sorted;
    sorted.reserve(items.size());
    for (qsizetype index : sortedOrder(rows))
        sorted.append(items.at(index));
    addTopLevelItems(sorted);
    if (selected) {
        setCurrentItem(selected);
        selected->setSelected(true);
    }
}

int DayList::ownColumnWidth(int column) const
{
    return column == DescriptionColumn ? m_descriptionWidth : columnWidth(column);
}

void DayList::fitDescription()
{
    int others = 0;
    for (int c = 0; c < kVisibleColumns; ++c) {
        if (c != DescriptionColumn)
            others += columnWidth(c);
    }
    m_fitting = true;
    setColumnWidth(DescriptionColumn, std::max(m_descriptionWidth, viewport()->width() - others));
    m_fitting = false;
}

void DayList::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    fitDescription();
}

void DayList::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    m_pressedRow = event->button() == Qt::LeftButton
                       ? indexOfTopLevelItem(itemAt(event->position().toPoint()))
                       : -1;
    Q_EMIT mousePressed(event);
}

void DayList::mouseMoveEvent(QMouseEvent* event)
{
    // With the button held on a row, the move is the start of a drag of that row; the view
    // would otherwise move the selection to the row under the pointer, and the drag would
    // take that row instead.
    if (m_pressedRow < 0 || !event->buttons().testFlag(Qt::LeftButton))
        QTreeWidget::mouseMoveEvent(event);
    Q_EMIT mouseMoved(event);
}

void DayList::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressedRow = -1;
    QTreeWidget::mouseReleaseEvent(event);
    Q_EMIT mouseReleased(event);
}

} // namespace punctora
