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
// holiday (rewriting the year), adds one through "Add New Holiday" and a country's public
// holidays through "Add Public Holidays". Reads and writes the store directly.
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
    // Stores the rows now listed as the holidays of the year shown.
    void RewriteHolidayYear();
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
    void prepareToShow();
    void moveYears(int years);
    QString referenceYearText() const;

    QDateTime m_referenceDate;
    DialogRunner m_dialogRunner;
    bool m_shown = false;
};

} // namespace punctora
