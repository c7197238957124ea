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
#include <memory>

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
class SyncSettingsDialog;
class SyncStatusLabel;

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
    // Makes the Sync Settings dialog (talking to the server by default); tests script it.
    using SyncSettingsMaker = std::function<std::unique_ptr<SyncSettingsDialog>(QWidget* parent)>;

    // The class's functions are defined in events_window.cpp unless a comment names one of
    // events_window_grid.cpp, events_window_day_list.cpp or events_window_menus.cpp.
    explicit EventsWindow(QWidget* parent = nullptr);
    ~EventsWindow() override;

    QDate selectedDate() const { return m_selectedDate; }
    void setSelectedDate(const QDate& date); // and UpdateCalendar
    const EventImageList& images() const { return m_images; }
    bool isFloating() const; // events_window_menus.cpp

    void setEditorRunner(EditorRunner runner) { m_editorRunner = std::move(runner); }
    void setPopupRunner(PopupRunner runner) { m_popupRunner = std::move(runner); }
    void setDialogRunner(DialogRunner runner) { m_dialogRunner = std::move(runner); }
    void setDragRunner(DragRunner runner);
    void setSyncSettingsMaker(SyncSettingsMaker maker) { m_syncSettingsMaker = std::move(maker); }

    // EventPrintSource: printing steps the window through the days it prints.
    QDate printDate() const override { return m_selectedDate; }
    void showPrintDate(const QDate& date) override { setSelectedDate(date); }
    QList<EventPrintRow> printRows() const override; // events_window_menus.cpp

    void UpdateCalendar();
    void LoadDayEvents();
    void LoadCalendarPrefs();
    void LoadImages();
    CellDay CellDate(int column, int row) const; // events_window_grid.cpp

    // The drop of a day-list row or a day icon on the grid cell (column, row)
    // (events_window_grid.cpp).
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
    SyncStatusLabel* syncStatus = nullptr;

    QMenuBar* menuBar = nullptr;
    QAction* floatAction = nullptr;
    QMenu* eventMenu = nullptr;
    QMenu* dropMenu = nullptr;
    GridMenu* gridMenu = nullptr;

public Q_SLOTS:
    // events_window.cpp
    void showPreviousYear();
    void showPreviousMonth();
    void showNextMonth();
    void showNextYear();
    void showPreviousDay();
    void showNextDay();
    void showToday();
    void closeWindow();
    // events_window_grid.cpp
    void selectCurrentCellDate();
    void showGridMenu(int column, int row, const QPoint& globalPos);
    void onGridMenuItemChosen(QAction* item);
    void removePopupDayIcon();
    // events_window_day_list.cpp
    void addNewEvent();
    void editSelectedEvent();
    void deleteSelectedEvent();
    void toggleDecorationPanel();
    void draftAlarmForSelectedEvent();
    void moveDroppedEvent();
    void copyDroppedEvent();
    // events_window_menus.cpp
    void toggleFloating();
    void saveCalendar();
    void importCalendar();
    void deleteAllEvents();
    void printEvents();
    void importIcal();
    void exportIcal();
    void openSyncSettings();
    void syncNow();

protected:
    // events_window.cpp
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // events_window_grid.cpp: iCalendar files dropped on the window
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // events_window.cpp
    void buildControls();
    void prepareToShow();
    void runEditor(EventEditor& editor);
    void runDialog(QDialog& dialog);
    void runPopup(QMenu& menu, const QPoint& globalPos);
    void refreshIfDeferred();
    // A change of the store, from this window, another one or another process: one refresh
    // per event-loop turn.
    void scheduleRefresh();
    void refreshFromStore();
    void refreshDayPanel();
    // events_window_grid.cpp
    void onDayListMouseMove(QMouseEvent* event);
    // events_window_day_list.cpp
    void openEditorForDrop(bool asMove);
    bool dayListKey(QKeyEvent* event);
    // events_window_menus.cpp
    void buildMenus();
    void unfloat();
    void setFloating(bool on);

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
    SyncSettingsMaker m_syncSettingsMaker;
    // While an editor, a dialog or a menu of the window runs, the list stays as it was when
    // the user opened it (a menu names its rows); a refresh waits until it returns.
    int m_busy = 0;
    bool m_refreshQueued = false;
    bool m_refreshAfterBusy = false;
};

} // namespace punctora
