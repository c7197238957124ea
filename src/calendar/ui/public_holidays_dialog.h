#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace punctora {

// "Add Public Holidays": a country and a year, the holidays they give listed for the user to
// tick, and "Add" storing the ticked ones as ordinary holidays. Dates that already hold a
// holiday keep it and are shown but cannot be ticked.
class PublicHolidaysDialog : public QDialog
{
    Q_OBJECT
public:
    PublicHolidaysDialog(QWidget* parent, int year);

    QString countryCode() const;
    void setCountryCode(const QString& code);
    int year() const;
    void setYear(int year);

    QComboBox* countryCombo = nullptr;
    QSpinBox* yearSpin = nullptr;
    QTreeWidget* holidayList = nullptr;
    QLabel* summaryLabel = nullptr;
    QPushButton* addHolidaysButton = nullptr;
    QPushButton* cancelButton = nullptr;

public Q_SLOTS:
    void addTickedHolidays();

private:
    void fillList();
    void updateSummary();
};

} // namespace punctora
