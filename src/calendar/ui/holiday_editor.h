#pragma once

#include "holiday_store.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace punctora {

// The Holiday Editor: the holidays of one year, by date. Moves from year to year, deletes a
// holiday, adds one through "Add New Holiday" and a country's public holidays through "Add
// Public Holidays". Reads and writes the store directly, and follows what other windows and
// processes write to it.
class HolidayEditor : public QDialog
{
    Q_OBJECT
public:
    // Runs a dialog the editor has set up (exec() by default); tests answer it.
    using DialogRunner = std::function<void(QDialog& dialog)>;

    explicit HolidayEditor(QWidget* parent = nullptr);

    void setDialogRunner(DialogRunner runner) { m_dialogRunner = std::move(runner); }
    QDateTime referenceDate() const { return m_referenceDate; }

    // Fills the list with the holidays of a four-digit year and shows the year.
    void LoadHolidayYear(const QString& yearText);
    // The rows as listed, top first.
    QList<Holiday> rows() const;

    QToolButton* previousYearButton = nullptr;
    QLabel* yearLabel = nullptr;
    QToolButton* nextYearButton = nullptr;
    QTreeWidget* holidayList = nullptr;
    QPushButton* publicHolidaysButton = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* newButton = nullptr;
    QPushButton* closeButton = nullptr;

public Q_SLOTS:
    void showPreviousYear();
    void showNextYear();
    void addHoliday();
    void deleteSelectedHoliday();
    void addPublicHolidays();
    void showHelp();
    void closeWindow();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void applyYearColors();
    // The store changed: one refresh per event-loop turn, keeping the selected holiday.
    void scheduleRefresh();
    void refreshFromStore();
    // The row of date, or -1.
    int rowOf(const QDate& date) const;
    void prepareToShow();
    void moveYears(int years);
    QString referenceYearText() const;

    QDateTime m_referenceDate;
    DialogRunner m_dialogRunner;
    bool m_shown = false;
    bool m_refreshQueued = false;
};

} // namespace punctora
