#pragma once

#include <QDate>
#include <QFrame>

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace punctora {

class MonthDayGrid;

// The drop-down month calendar of the date field: a title with the month and year between
// back and forward buttons, the days of six weeks from Sunday (neighbouring months grey,
// weekends and the chosen day red), and "Today" and "Revert" buttons. Clicking a day or
// pressing Enter chooses it; "Today" chooses the current date; "Revert" goes back to the
// date the calendar was opened with.
class MonthCalendarPopup : public QFrame
{
    Q_OBJECT
public:
    explicit MonthCalendarPopup(QWidget* parent = nullptr);

    // Shows the calendar on date (today when none) below anchor.
    void popup(QWidget* anchor, std::optional<QDate> date);
    void setSelectedDate(const QDate& date);
    QDate selectedDate() const { return m_selected; }
    int shownYear() const { return m_year; }
    int shownMonth() const { return m_month; }
    void showMonth(int year, int month);

    // For drivers and tests: the day grid and where a date lies on it.
    QWidget* dayGrid() const;
    QRect dayRect(const QDate& date) const;
    QToolButton* backButton() const { return m_back; }
    QToolButton* forwardButton() const { return m_forward; }
    QPushButton* todayButton() const { return m_today; }
    QPushButton* revertButton() const { return m_revert; }

Q_SIGNALS:
    void dateChosen(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class MonthDayGrid;
    void choose(const QDate& date);
    void updateTitle();

    QDate m_selected;
    std::optional<QDate> m_original;
    int m_year = 2000;
    int m_month = 1;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QLabel* m_title = nullptr;
    MonthDayGrid* m_grid = nullptr;
    QPushButton* m_today = nullptr;
    QPushButton* m_revert = nullptr;
};

} // namespace punctora
