#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace punctora {

class EventPrintSource;

// "Print Event Options": the day, week or month of the Events window's selected date, with or
// without holidays. Its two controls are stored as they change, under "Print Events".
class EventPrintDialog : public QDialog
{
    Q_OBJECT
public:
    explicit EventPrintDialog(EventPrintSource& source, QWidget* parent = nullptr);

    // The chosen range: 0 day, 1 week, 2 month, -1 none.
    int optionIndex() const;

    QGroupBox* rangeGroup = nullptr;
    QButtonGroup* m_choices = nullptr;
    QCheckBox* includeHolidaysCheck = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* cancelButton = nullptr;

public Q_SLOTS:
    void storeOptionIndex();
    void storeIncludeHolidays();
    void printChosenRange();
    void cancelPrinting();

private:
    void loadStoredChoices();
    void setOptionIndex(int index);

    EventPrintSource& m_source;
};

} // namespace punctora
