#include "ical_dialogs.h"

#include "clock.h"
#include "guarded.h"
#include "time_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace punctora {

IcalImportDialog::IcalImportDialog(const IcalDocument& document, const QString& fileName,
                                   QWidget* parent)
    : QDialog(parent), m_document(document), m_today(Clock::today())
{
    setObjectName(QStringLiteral("dlg_IcalImport"));
    setWindowTitle(QStringLiteral("Import iCalendar File"));
    auto* layout = new QVBoxLayout(this);

    auto* lblFile = new QLabel(QStringLiteral("Importing \"%1\".").arg(fileName), this);
    lblFile->setWordWrap(true);
    layout->addWidget(lblFile);
    lbl_Summary = new QLabel(this);
    lbl_Summary->setObjectName(QStringLiteral("lbl_Summary"));
    lbl_Summary->setWordWrap(true);
    lbl_Summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lbl_Summary);

    const auto any = [&](auto test) {
        return std::any_of(document.events.cbegin(), document.events.cend(), test);
    };

    gbx_AllDay = new QGroupBox(QStringLiteral("All-day events"), this);
    gbx_AllDay->setObjectName(QStringLiteral("gbx_AllDay"));
    auto* allDay = new QGridLayout(gbx_AllDay);
    rad_AllDayEvents = new QRadioButton(QStringLiteral("As &events at"), gbx_AllDay);
    rad_AllDayEvents->setObjectName(QStringLiteral("rad_AllDayEvents"));
    rad_AllDayEvents->setChecked(true);
    oph_AllDayTime = new TimeField(gbx_AllDay);
    oph_AllDayTime->setObjectName(QStringLiteral("oph_AllDayTime"));
    oph_AllDayTime->setTime(QTime(9, 0));
    rad_AllDayHolidays = new QRadioButton(QStringLiteral("As &holidays"), gbx_AllDay);
    rad_AllDayHolidays->setObjectName(QStringLiteral("rad_AllDayHolidays"));
    allDay->addWidget(rad_AllDayEvents, 0, 0);
    allDay->addWidget(oph_AllDayTime, 0, 1);
    allDay->addWidget(rad_AllDayHolidays, 1, 0, 1, 2);
    allDay->setColumnStretch(2, 1);
    gbx_AllDay->setVisible(any([](const IcalEvent& e) { return e.allDay && !e.holiday; }));
    layout->addWidget(gbx_AllDay);

    gbx_Unsupported =
        new QGroupBox(QStringLiteral("Events that repeat in a way the calendar cannot hold"), this);
    gbx_Unsupported->setObjectName(QStringLiteral("gbx_Unsupported"));
    auto* unsupported = new QVBoxLayout(gbx_Unsupported);
    rad_NextDate = new QRadioButton(QStringLiteral("Import their &next date as a one-time event"),
                                    gbx_Unsupported);
    rad_NextDate->setObjectName(QStringLiteral("rad_NextDate"));
    rad_NextDate->setChecked(true);
    rad_SkipUnsupported = new QRadioButton(QStringLiteral("&Skip them"), gbx_Unsupported);
    rad_SkipUnsupported->setObjectName(QStringLiteral("rad_SkipUnsupported"));
    unsupported->addWidget(rad_NextDate);
    unsupported->addWidget(rad_SkipUnsupported);
    gbx_Unsupported->setVisible(
        any([](const IcalEvent& e) { return e.repeat == IcalRepeat::Unsupported; }));
    layout->addWidget(gbx_Unsupported);

    gbx_Conflict = new QGroupBox(QStringLiteral("Events on a date and time already taken"), this);
    gbx_Conflict->setObjectName(QStringLiteral("gbx_Conflict"));
    auto* conflict = new QVBoxLayout(gbx_Conflict);
    cmb_Conflict = new QComboBox(gbx_Conflict);
    cmb_Conflict->setObjectName(QStringLiteral("cmb_Conflict"));
    cmb_Conflict->addItem(QStringLiteral("Keep both: move the imported one a minute later"),
                          int(IcalConflict::KeepBoth));
    cmb_Conflict->addItem(QStringLiteral("Replace the calendar's event"),
                          int(IcalConflict::Replace));
    cmb_Conflict->addItem(QStringLiteral("Skip the imported one"), int(IcalConflict::Skip));
    conflict->addWidget(cmb_Conflict);
    layout->addWidget(gbx_Conflict);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* import =
        buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    import->setObjectName(QStringLiteral("btn_Import"));
    import->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addStretch(1);
    layout->addWidget(buttons);

    for (QRadioButton* radio :
         {rad_AllDayEvents, rad_AllDayHolidays, rad_NextDate, rad_SkipUnsupported})
        connect(radio, &QRadioButton::toggled, this, Guarded(this, &IcalImportDialog::recount));
    connect(oph_AllDayTime, &TimeField::textEdited, this,
            Guarded(this, &IcalImportDialog::recount));
    connect(cmb_Conflict, &QComboBox::currentIndexChanged, this,
            Guarded(this, &IcalImportDialog::recount));
    recount();
    // Taken dates are a question only when some exist with the first choices.
    gbx_Conflict->setVisible(m_plan.conflicts > 0);
}

IcalImportOptions IcalImportDialog::options() const
{
    IcalImportOptions options;
    options.allDayAsHolidays = rad_AllDayHolidays->isChecked();
    options.allDayTime = oph_AllDayTime->time().value_or(QTime(9, 0));
    options.skipUnsupported = rad_SkipUnsupported->isChecked();
    options.conflict = IcalConflict(cmb_Conflict->currentData().toInt());
    options.today = m_today;
    return options;
}

void IcalImportDialog::recount()
{
    oph_AllDayTime->setEnabled(rad_AllDayEvents->isChecked());
    m_plan = PlanIcalImport(m_document, options());
    lbl_Summary->setText(m_plan.summaryText());
}

std::optional<IcalSaveChoice> ChooseIcalSaveFile(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Export iCalendar File"));
    dialog.setObjectName(QStringLiteral("dlg_IcalSave"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(kIcalFileFilter);
    dialog.setDefaultSuffix(kIcalFileExtension);
    dialog.setDirectory(QDir::homePath());
    // Qt's own dialog, so the check box can sit in it; the overwrite question is the caller's.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    auto* holidays = new QCheckBox(QStringLiteral("Include &holidays as all-day events"), &dialog);
    holidays->setObjectName(QStringLiteral("chk_Holidays"));
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(holidays, grid->rowCount(), 0, 1, -1);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return IcalSaveChoice{dialog.selectedFiles().constFirst(), holidays->isChecked()};
}

} // namespace punctora
