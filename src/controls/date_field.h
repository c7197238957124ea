#pragma once

#include "date_format.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QLineEdit;
class QToolButton;

namespace punctora {

class MonthCalendarPopup;

// A date entry field with a drop-down month calendar: weeks from Sunday, weekends and the
// chosen day in red, buttons for today and revert, month navigation. + and - step the date,
// a field holding only "/" reads as today. Malformed input is refused as it is typed.
class DateField : public QWidget
{
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);
    ~DateField() override;

    QString text() const;
    void setText(const QString& text); // as rendered "ddddd"
    // The typed date; today for "/"; nullopt when the text is no valid date.
    std::optional<QDate> date() const;
    void setDate(const QDate& date);
    // Two-digit years are read in the hundred years from this year (default 1900).
    void setTwoDigitYearStart(int firstYear);
    // The same with the full choice: an unset first year slides with the current year.
    void setTwoDigitYears(TwoDigitYears twoDigitYears);
    // The dates the field takes; a date outside reads as no date (nullopt), and the steps and
    // the drop-down calendar stay inside. Unset: every date.
    void setDateRange(const DateSpan& range);
    QLineEdit* lineEdit() const;
    QToolButton* dropDownButton() const;
    void showPopup();
    MonthCalendarPopup* popup() const; // null until first shown

Q_SIGNALS:
    void textEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stepDays(int days);
    void expandShortcut();

    struct Private;
    Private* d;
};

} // namespace punctora
