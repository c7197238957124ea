/*
 * Runs a dialog that lists one year's holidays sorted by date, with buttons to step the year, add
 * a holiday, add public holidays and delete the selected row. m_referenceDate is the shared state:
 * it is set from the clock on first show, and the year buttons and the public-holiday dialog move
 * it. The year label always shows the year last loaded, and store refreshes and deletes reload
 * from that label. Any store change queues a single refresh, which reloads the shown year and
 * keeps the selected holiday and the scroll position. Window placement is restored on first show
 * and saved on every close.
 */
#include "holiday_editor.h"

#include "arrow_button.h"
#include "clock.h"
#include "date_format.h"
#include "grid_line_delegate.h"
#include "guarded.h"
#include "new_holiday_dialog.h"
#include "public_holidays_dialog.h"
#include "readable_colors.h"
#include "settings_store.h"
#include "shell_services.h"
#include "store_changes.h"
#include "window_placement.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace punctora {

namespace {

const QString kPlacementKey = QStringLiteral("Holidays Editor");
// The date sits in a data role on column 0, so sorting and lookups use the date itself rather than
// the displayed text.
constexpr int kDateRole = Qt::UserRole;

// A row keeps the date it was listed for; rows sort by it, earliest first.
class HolidayItem : public QTreeWidgetItem
{
public:
    explicit HolidayItem(const Holiday& holiday)
    {
        setData(0, kDateRole, holiday.date);
        setText(0, ShortDateText(holiday.date));
        setText(1, holiday.name);
    }
    QDate date() const { return data(0, kDateRole).toDate(); }
    // Rows compare by stored date, so sortItems orders them by date whatever format ShortDateText
    // produces.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        return date() < other.data(0, kDateRole).toDate();
    }
};

} // namespace

HolidayEditor::HolidayEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HolidayEditor"));
    setWindowTitle(tr("Holiday Editor"));
    setSizeGripEnabled(true);
    // Sub-dialogs run through m_dialogRunner, which here is a plain modal exec.
    m_dialogRunner = [](QDialog& dialog) {
        dialog.exec();
    };

    previousYearButton = MakeArrowButton(this, QStringLiteral("previousYearButton"),
                                         QStringLiteral("arrow-double-left.png"), Qt::LeftArrow,
                                         tr("Previous year"));
    nextYearButton =
        MakeArrowButton(this, QStringLiteral("nextYearButton"),
                        QStringLiteral("arrow-double-right.png"), Qt::RightArrow, tr("Next year"));
    yearLabel = new QLabel(this);
    yearLabel->setObjectName(QStringLiteral("yearLabel"));
    yearLabel->setAlignment(Qt::AlignCenter);
    yearLabel->setAutoFillBackground(true);
    yearLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont yearFont = yearLabel->font();
    yearFont.setBold(true);
    yearLabel->setFont(yearFont);
    // changeEvent checks yearLabel, because change events such as the title change above arrive
    // before the label exists.
    applyYearColors();
    yearLabel->setFixedHeight(22);

    holidayList = new QTreeWidget(this);
    holidayList->setObjectName(QStringLiteral("holidayList"));
    holidayList->setColumnCount(2);
    holidayList->setHeaderLabels({tr("Date"), tr("Holiday")});
    holidayList->setAccessibleName(tr("Holidays"));
    // Column 0 is fixed at 100 pixels; stretchLastSection gives the Holiday column the remaining
    // width.
    holidayList->setColumnWidth(0, 100);
    // The Holiday column takes the rest of the width (250 at the designed size), so no
    // horizontal scroll bar appears for nothing.
    holidayList->setRootIsDecorated(false);
    holidayList->setItemsExpandable(false);
    holidayList->setUniformRowHeights(true);
    holidayList->setAllColumnsShowFocus(true);
    holidayList->setSelectionMode(QAbstractItemView::SingleSelection);
    holidayList->setSelectionBehavior(QAbstractItemView::SelectRows);
    holidayList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    holidayList->setItemDelegate(new GridLineDelegate(holidayList));
    holidayList->header()->setSectionsClickable(false);
    holidayList->header()->setStretchLastSection(true);

    publicHolidaysButton = new QPushButton(tr("Add &Public Holidays..."), this);
    publicHolidaysButton->setObjectName(QStringLiteral("publicHolidaysButton"));
    helpButton = new QPushButton(tr("Help"), this);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    deleteButton = new QPushButton(tr("&Delete"), this);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    newButton = new QPushButton(tr("&New"), this);
    newButton->setObjectName(QStringLiteral("newButton"));
    closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // With autoDefault off, no button becomes the default when it takes focus, so Enter presses
    // none of them.
    for (QPushButton* button :
         {publicHolidaysButton, helpButton, deleteButton, newButton, closeButton})
        button->setAutoDefault(false);

    auto* yearRow = new QHBoxLayout;
    yearRow->setSpacing(2);
    yearRow->addWidget(previousYearButton);
    yearRow->addWidget(yearLabel, 1);
    yearRow->addWidget(nextYearButton);
    auto* publicRow = new QHBoxLayout;
    publicRow->addWidget(publicHolidaysButton);
    publicRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addStretch(1);
    for (QPushButton* button : {helpButton, deleteButton, newButton, closeButton}) {
        button->setMinimumWidth(0);
        // Each bottom button is capped at 72 pixels or its own size hint, whichever is larger, so
        // a long caption still fits.
        button->setMaximumWidth(qMax(72, button->sizeHint().width()));
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addLayout(yearRow);
    layout->addWidget(holidayList, 1);
    layout->addLayout(publicRow);
    layout->addLayout(buttons);
    // The designed size is 319 by 424, grown to the minimum size hint if the layout needs more. A
    // restored placement replaces it on first show.
    resize(QSize(319, 424).expandedTo(minimumSizeHint()));

    // The Delete key does what the button does.
    auto* deleteKey = new QAction(holidayList);
    deleteKey->setShortcut(QKeySequence::Delete);
    // WidgetShortcut makes Delete act only while the list has focus.
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    holidayList->addAction(deleteKey);

    connect(previousYearButton, &QToolButton::clicked, this,
            Guarded(this, &HolidayEditor::showPreviousYear));
    connect(nextYearButton, &QToolButton::clicked, this,
            Guarded(this, &HolidayEditor::showNextYear));
    connect(publicHolidaysButton, &QPushButton::clicked, this,
            Guarded(this, &HolidayEditor::addPublicHolidays));
    connect(helpButton, &QPushButton::clicked, this, Guarded(this, &HolidayEditor::showHelp));
    connect(deleteButton, &QPushButton::clicked, this,
            Guarded(this, &HolidayEditor::deleteSelectedHoliday));
    connect(deleteKey, &QAction::triggered, this,
            Guarded(this, &HolidayEditor::deleteSelectedHoliday));
    connect(newButton, &QPushButton::clicked, this, Guarded(this, &HolidayEditor::addHoliday));
    connect(closeButton, &QPushButton::clicked, this, Guarded(this, &HolidayEditor::closeWindow));
    // Store changes go through scheduleRefresh rather than reloading at once, so a burst of
    // changes gives one reload.
    connect(StoreChanges::instance(), &StoreChanges::changed, this,
            Guarded(this, &HolidayEditor::scheduleRefresh));
}

// Navy on white, as designed; on a dark palette the panel takes the palette's field colour
// and a shade of navy that reads on it, so it does not stand out as a white block.
void HolidayEditor::applyYearColors()
{
    const QPalette inherited = palette();
    // ReadableShade adjusts the navy against whichever background was chosen.
    const QColor background =
        IsDarkPalette(inherited) ? inherited.color(QPalette::Base) : QColor(Qt::white);
    QPalette yearPalette = inherited;
    yearPalette.setColor(QPalette::Window, background);
    yearPalette.setColor(QPalette::WindowText, ReadableShade(QColor(0, 0, 128), background));
    yearLabel->setPalette(yearPalette);
}

void HolidayEditor::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && yearLabel)
        RunGuarded([this] { applyYearColors(); });
}

void HolidayEditor::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        // prepareToShow runs only on the first show; later shows keep the year and list they had.
        if (!m_shown) {
            m_shown = true;
            prepareToShow();
        }
        QDialog::showEvent(event);
    });
}

void HolidayEditor::prepareToShow()
{
    // The reference date is taken when the dialog is first shown, not when it is constructed.
    m_referenceDate = Clock::now();
    RestoreWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    LoadHolidayYear(referenceYearText());
}

// Every way out (Close, Escape, the title bar) comes through here.
void HolidayEditor::done(int result)
{
    // A placement that cannot be stored is shown, but never keeps the editor open.
    try {
        // If saving throws, the dialog is still closed through QDialog::done, and then the
        // exception is rethrown to the caller. Without the catch, a failing save would skip done
        // and leave the editor open.
        SaveWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    } catch (...) {
        QDialog::done(result);
        throw;
    }
    QDialog::done(result);
}

QString HolidayEditor::referenceYearText() const
{
    return FormatDateTime(QStringLiteral("yyyy"), m_referenceDate.date());
}

void HolidayEditor::LoadHolidayYear(const QString& yearText)
{
    holidayList->clear();
    bool ok = false;
    // A year text that does not parse gives an empty list, yet the label still shows that text.
    const int year = yearText.toInt(&ok);
    if (ok) {
        for (const Holiday& holiday : ListHolidays(year))
            holidayList->addTopLevelItem(new HolidayItem(holiday));
    }
    yearLabel->setText(yearText);
    // Sorting once after all inserts orders the rows through HolidayItem::operator<, that is by
    // stored date.
    holidayList->sortItems(0, Qt::AscendingOrder);
}

QList<Holiday> HolidayEditor::rows() const
{
    QList<Holiday> holidays;
    for (int i = 0; i < holidayList->topLevelItemCount(); ++i) {
        // The cast holds because LoadHolidayYear, which adds only HolidayItem rows, is the sole
        // place that fills the list.
        const auto* item = static_cast<const HolidayItem*>(holidayList->topLevelItem(i));
        holidays.append({item->date(), item->text(1)});
    }
    return holidays;
}

int HolidayEditor::rowOf(const QDate& date) const
{
    for (int i = 0; i < holidayList->topLevelItemCount(); ++i) {
        if (static_cast<const HolidayItem*>(holidayList->topLevelItem(i))->date() == date)
            return i;
    }
    // The result is -1 when the date is not listed. topLevelItem(-1) returns null, so callers that
    // pass the result on select nothing.
    return -1;
}

void HolidayEditor::scheduleRefresh()
{
    // While a refresh is queued, further changes add none. The flag clears first thing in
    // refreshFromStore, so a change arriving during the reload queues another refresh.
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(this, Guarded(this, &HolidayEditor::refreshFromStore),
                              Qt::QueuedConnection);
}

void HolidayEditor::refreshFromStore()
{
    m_refreshQueued = false;
    // Before the first show there is no list to keep, and prepareToShow loads the list itself.
    if (!m_shown)
        return;
    const QTreeWidgetItem* current = holidayList->currentItem();
    // Only a current row that is also selected counts. Otherwise the date is invalid, rowOf finds
    // nothing, and no row becomes current after the reload.
    const QDate selected = current && current->isSelected()
                               ? static_cast<const HolidayItem*>(current)->date()
                               : QDate();
    // The scroll position is read before the list is cleared and set again afterwards, so a reload
    // does not jump back to the top.
    const int scrolled = holidayList->verticalScrollBar()->value();
    LoadHolidayYear(yearLabel->text());
    if (QTreeWidgetItem* item = holidayList->topLevelItem(rowOf(selected)))
        holidayList->setCurrentItem(item);
    holidayList->verticalScrollBar()->setValue(scrolled);
}

void HolidayEditor::moveYears(int years)
{
    // QDate::addMonths keeps the day and clamps it to the target month (29 February to 28).
    m_referenceDate = m_referenceDate.addMonths(12 * years);
    // The label and list follow the moved reference year.
    LoadHolidayYear(referenceYearText());
}

void HolidayEditor::showPreviousYear()
{
    moveYears(-1);
}

void HolidayEditor::showNextYear()
{
    moveYears(1);
}

void HolidayEditor::deleteSelectedHoliday()
{
    QTreeWidgetItem* item = holidayList->currentItem();
    // A current row that is not selected is not deleted.
    if (!item || !item->isSelected())
        return;
    // The row's index is taken before the reload, so the selection can land at the same position
    // once the deleted row is gone.
    const int index = holidayList->indexOfTopLevelItem(item);
    const Holiday listed{static_cast<const HolidayItem*>(item)->date(), item->text(1)};
    // The holiday is passed as listed, date and name. Changed means the stored holiday differs and
    // nothing was deleted.
    const ListedState state = DeleteHoliday(listed);
    // The list is reloaded in both outcomes, so it always shows what is stored.
    LoadHolidayYear(yearLabel->text());
    if (state == ListedState::Changed) {
        // The list shows the holiday as it is stored now, selected for another Delete.
        holidayList->setCurrentItem(holidayList->topLevelItem(rowOf(listed.date)));
        AskUser(tr("This holiday was changed by another program after it was listed, so it was "
                   "not deleted. The list now shows it as it is stored."),
                MB_ICONINFORMATION);
        return;
    }
    // The next row is selected, so Delete can be pressed again.
    if (QTreeWidgetItem* next =
            holidayList->topLevelItem(qMin(index, holidayList->topLevelItemCount() - 1))) {
        holidayList->setCurrentItem(next);
    }
}

void HolidayEditor::addHoliday()
{
    NewHolidayDialog dialog(this);
    // The new-holiday dialog starts at the reference date, which lies in the year shown.
    dialog.setDate(m_referenceDate.date());
    m_dialogRunner(dialog);
    // The list is reloaded however the dialog ended. Only the shown year is loaded, so a holiday
    // added in another year appears once that year is shown.
    LoadHolidayYear(referenceYearText());
}

void HolidayEditor::addPublicHolidays()
{
    PublicHolidaysDialog dialog(this, m_referenceDate.date().year());
    m_dialogRunner(dialog);
    // Only when accepted does the editor move to the dialog's year; addYears keeps the month and
    // day of the reference date.
    if (dialog.result() == QDialog::Accepted)
        m_referenceDate = m_referenceDate.addYears(dialog.year() - m_referenceDate.date().year());
    LoadHolidayYear(referenceYearText());
}

void HolidayEditor::showHelp()
{
    ShowHelpTopic(QStringLiteral("Holiday Editor"));
}

void HolidayEditor::closeWindow()
{
    // close on a visible dialog ends as a rejection, which reaches done and saves the placement.
    close();
}

} // namespace punctora
