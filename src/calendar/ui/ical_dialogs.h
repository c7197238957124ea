#pragma once

#include "ical_file.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace punctora {

class TimeField;

// Shown before an iCalendar import writes anything: what the file holds and what will become
// of it, with the choices the user has (all-day events, rules the calendar cannot hold,
// dates and times already taken). Every change of a choice recounts the summary.
class IcalImportDialog : public QDialog
{
    Q_OBJECT
public:
    IcalImportDialog(const IcalDocument& document, const QString& fileName, QWidget* parent);

    IcalImportOptions options() const;
    const IcalImportPlan& plan() const { return m_plan; }

private:
    void recount();

    const IcalDocument& m_document;
    QDate m_today;
    IcalImportPlan m_plan;
    QLabel* summaryLabel;
    QGroupBox* allDayGroup;
    QRadioButton* allDayEventsRadio;
    QRadioButton* allDayHolidaysRadio;
    TimeField* allDayTimeField;
    QGroupBox* unsupportedGroup;
    QRadioButton* nextDateRadio;
    QRadioButton* skipUnsupportedRadio;
    QGroupBox* conflictGroup;
    QComboBox* conflictCombo;
};

struct IcalSaveChoice
{
    QString path;
    bool includeHolidays = false;
};

// The save dialog of the iCalendar export, with its "holidays too" check box (off at first).
// It does not confirm an overwrite; the caller asks. nullopt when cancelled.
std::optional<IcalSaveChoice> ChooseIcalSaveFile(QWidget* parent);

} // namespace punctora
