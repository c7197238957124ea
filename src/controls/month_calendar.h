#pragma once

#include <QDate>
#include <QWidget>

namespace punctora {

// A month calendar that shows one month: its name and year in blue, three-letter day names
// in maroon from Sunday, six weeks of days with the neighbouring months' days grey, weekends
// and the active day red. Clicking a day moves the active day; nothing else reacts.
class MonthCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit MonthCalendar(QWidget* parent = nullptr);

    QDate date() const { return m_date; }
    // Shows date's month with date as the active day.
    void setDate(const QDate& date);
    // The month title, e.g. "July 1999".
    QString title() const;
    // Where a shown day is drawn; empty when it is not on the page.
    QRect dayRect(const QDate& date) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void dateClicked(const QDate& date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QDate firstShown() const;
    QRect gridRect() const;
    int titleHeight() const;

    QDate m_date = QDate(2000, 1, 1);
};

} // namespace punctora
