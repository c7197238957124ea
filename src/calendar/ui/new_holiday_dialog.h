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

    DateField* oph_Date = nullptr;
    QLineEdit* txt_Holiday = nullptr;
    QPushButton* btn_Save = nullptr;
    QPushButton* btn_Close = nullptr;

public Q_SLOTS:
    void btn_SaveClick();
    void btn_CloseClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool m_shown = false;
};

} // namespace punctora
