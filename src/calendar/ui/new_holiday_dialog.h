#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace punctora {

class DateField;

// "Add New Holiday": stores one holiday for the date in its date field. Its opener sets the
// date before showing it; each opening makes a new dialog.
class NewHolidayDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NewHolidayDialog(QWidget* parent = nullptr);

    void setDate(const QDate& date);

    DateField* dateField = nullptr;
    QLineEdit* holidayEdit = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;

public Q_SLOTS:
    void saveHoliday();
    void discardHoliday();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool m_shown = false;
};

} // namespace punctora
