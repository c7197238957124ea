#pragma once

#include "calendar_store.h"
#include "event_drag.h"
#include "event_images.h"
#include "event_print.h"
#include "month_grid.h"

#include <QDate>
#include <QDialog>
#include <QWidget>

#include <functional>

class QAction;

class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedLayout;
class QToolButton;

namespace punctora {

class DayDecoration;
class DayList;
class GridMenu;
class EventEditor;

// The Events Calendar window: the month grid, navigation, the day list of the selected date
// or the Custom panel that decorates it, and the Calendar, Tools and Help menus. The parts
// live in classes of their own; this class wires them to the selected date and the store.
class EventsWindow : public QWidget, public EventPrintSource
{
    Q_OBJECT
public:
    // Runs an event editor the window has set up (exec() by default); tests answer it.
    using EditorRunner = std::function<void(EventEditor& editor)>;
    // Shows a popup menu at a global point (exec() by default); tests pick an item.
    using PopupRunner = std::function<void(QMenu& menu, const QPoint& globalPos)>;
    // Runs one of the window's other dialogs modally (exec() by default); tests answer it.
    using DialogRunner = std::function<void(QDialog& dialog)>;

    explicit EventsWindow(QWidget* parent = nullptr);
    ~EventsWindow() override;

    QDate selectedDate() const { return m_selectedDate; }
    void setSelectedDate(const QDate& date); // and UpdateCalendar
    const EventImageList& images() const { return m_images; }
    bool isFloating() const;

    void setEditorRunner(EditorRunner runner) { m_editorRunner = std::move(runner); }
    void setPopupRunner(PopupRunner runner) { m_popupRunner = std::move(runner); }
    void setDialogRunner(DialogRunner runner) { m_dialogRunner = std::move(runner); }
    void setDragRunner(DragRunner runner);

    // EventPrintSource: printing steps the window through the days it prints.
    QDate printDate() const override { return m_selectedDate; }
    void showPrintDate(const QDate& date) override { setSelectedDate(date); }
    QList<EventPrintRow> printRows() const override;

    void UpdateCalendar();
    void LoadDayEvents();
    void LoadCalendarPrefs();
    void LoadImages();
    CellDay CellDate(int column, int row) const;
    // Stores the day list as the selected date's events.
    void RewriteDay();

    // The drop of a day-list row or a day icon on the grid cell (column, row).
    void dropOnGridCell(DropSource source, int iconNumber, int column, int row,
                        const QPoint& globalPos);
    QDate dropDate() const { return m_dropDate; }
    QDate popupDate() const { return m_popupDate; }

    QToolButton* previousYearButton = nullptr;
    QToolButton* previousMonthButton = nullptr;
    QLabel* monthLabel = nullptr;
    QToolButton* nextMonthButton = nullptr;
    QToolButton* nextYearButton = nullptr;
    MonthGrid* dayGrid = nullptr;
    QToolButton* previousDayButton = nullptr;
    QLabel* dayLabel = nullptr;
    QToolButton* nextDayButton = nullptr;
    DayList* dayList = nullptr;
    DayDecoration* decorationPanel = nullptr;
    QPushButton* customizeButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* newButton = nullptr;
    QPushButton* closeButton = nullptr;

    QMenuBar* menuBar = nullptr;
    QAction* floatAction = nullptr;
    QMenu* eventMenu = nullptr;
    QMenu* dropMenu = nullptr;
    GridMenu* gridMenu = nullptr;

public Q_SLOTS:
    void selectCurrentCellDate();
    void showPreviousYear();
    void showPreviousMonth();
    void showNextMonth();
    void showNextYear();
    void showPreviousDay();
    void showNextDay();
    void showToday();
    void closeWindow();
    void toggleFloating();
    void addNewEvent();
    void editSelectedEvent();
    void deleteSelectedEvent();
    void toggleDecorationPanel();
    void draftAlarmForSelectedEvent();
    void onGridMenuItemChosen(QAction* item);
    void removePopupDayIcon();
    void moveDroppedEvent();
    void copyDroppedEvent();
    void saveCalendar();
    void importCalendar();
    void deleteAllEvents();
    void printEvents();
    void importIcal();
    void exportIcal();
    void showGridMenu(int column, int row, const QPoint& globalPos);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void prepareToShow();
    void unfloat();
    void setFloating(bool on);
    void runEditor(EventEditor& editor);
    void runDialog(QDialog& dialog);
    void runPopup(QMenu& menu, const QPoint& globalPos);
    void refreshIfDeferred();
    void openEditorForDrop(bool asMove);
    void onDayListMouseMove(QMouseEvent* event);
    // A change of the store, from this window or any other: one refresh per event-loop turn.
    void scheduleRefresh();
    void refreshFromStore();
    void refreshDayPanel();
    bool dayListKey(QKeyEvent* event);

    QDate m_selectedDate;
    QDate m_popupDate;
    QDate m_dropDate;
    bool m_updating = false;
    bool m_shown = false;
    EventImageList m_images;
    QStackedLayout* m_listStack = nullptr; // the day list or the Custom panel
    DragStartTracker m_listDrag{10};
    EditorRunner m_editorRunner;
    PopupRunner m_popupRunner;
    DialogRunner m_dialogRunner = [](QDialog& dialog) {
        dialog.exec();
    };
    DragRunner m_dragRunner = RunDrag;
    // While an editor or a menu runs, the window's code holds rows of the day list by index:
    // a refresh then waits until it returns.
    int m_busy = 0;
    bool m_refreshQueued = false;
    bool m_refreshAfterBusy = false;
};

} // namespace punctora
