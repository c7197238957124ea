/*
 * Builds the dialog shown before an iCalendar import, and the save dialog used for export. The
 * import dialog shows the all-day and repeat groups only when the document holds events they apply
 * to. Every change of a choice calls recount, which turns the widgets into IcalImportOptions
 * through options(), asks PlanIcalImport for a new plan and puts that plan's summary text in the
 * label. The caller reads options() and plan() after the dialog closes. m_document is held by
 * reference, so the document must outlive the dialog. ChooseIcalSaveFile runs Qt's file dialog
 * with an added check box and returns the chosen path and the box's state, or nullopt.
 */
#include "ical_dialogs.h"

#include "accessibility.h"
#include "clock.h"
#include "guarded.h"
#include "time_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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

// m_today is taken once from Clock::today() here, so every recount plans against the same day,
// even if midnight passes while the dialog is open.
IcalImportDialog::IcalImportDialog(const IcalDocument& document, const QString& fileName,
                                   QWidget* parent)
    : QDialog(parent), m_document(document), m_today(Clock::today())
{
    setObjectName(QStringLiteral("icalImportDialog"));
    setWindowTitle(tr("Import iCalendar File"));
    auto* layout = new QVBoxLayout(this);

    auto* fileLabel = new QLabel(tr("Importing \"%1\".").arg(fileName), this);
    fileLabel->setWordWrap(true);
    layout->addWidget(fileLabel);
    summaryLabel = new QLabel(this);
    summaryLabel->setObjectName(QStringLiteral("summaryLabel"));
    summaryLabel->setWordWrap(true);
    summaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(summaryLabel);

    // any(test) is true when at least one event of the document passes test; for a document with
    // no events, each group it decides stays hidden.
    const auto any = [&](auto test) {
        return std::any_of(document.events.cbegin(), document.events.cend(), test);
    };

    allDayGroup = new QGroupBox(tr("All-day events"), this);
    allDayGroup->setObjectName(QStringLiteral("allDayGroup"));
    auto* allDay = new QGridLayout(allDayGroup);
    allDayEventsRadio = new QRadioButton(tr("As &events at"), allDayGroup);
    allDayEventsRadio->setObjectName(QStringLiteral("allDayEventsRadio"));
    allDayEventsRadio->setChecked(true);
    allDayTimeField = new TimeField(allDayGroup);
    allDayTimeField->setObjectName(QStringLiteral("allDayTimeField"));
    allDayTimeField->setTime(QTime(9, 0));
    // The time completes the choice's own words: "As events at 9:00 AM".
    allDayTimeField->setAccessibleName(PlainLabelText(allDayEventsRadio->text()));
    allDayHolidaysRadio = new QRadioButton(tr("As &holidays"), allDayGroup);
    allDayHolidaysRadio->setObjectName(QStringLiteral("allDayHolidaysRadio"));
    allDay->addWidget(allDayEventsRadio, 0, 0);
    allDay->addWidget(allDayTimeField, 0, 1);
    allDay->addWidget(allDayHolidaysRadio, 1, 0, 1, 2);
    allDay->setColumnStretch(2, 1);
    // The choice concerns only all-day events not already marked holiday, so the group shows only
    // when at least one such event exists.
    allDayGroup->setVisible(any([](const IcalEvent& e) { return e.allDay && !e.holiday; }));
    layout->addWidget(allDayGroup);

    unsupportedGroup =
        new QGroupBox(tr("Events that repeat in a way the calendar cannot hold"), this);
    unsupportedGroup->setObjectName(QStringLiteral("unsupportedGroup"));
    auto* unsupported = new QVBoxLayout(unsupportedGroup);
    nextDateRadio =
        new QRadioButton(tr("Import their &next date as a one-time event"), unsupportedGroup);
    nextDateRadio->setObjectName(QStringLiteral("nextDateRadio"));
    nextDateRadio->setChecked(true);
    skipUnsupportedRadio = new QRadioButton(tr("&Skip them"), unsupportedGroup);
    skipUnsupportedRadio->setObjectName(QStringLiteral("skipUnsupportedRadio"));
    unsupported->addWidget(nextDateRadio);
    unsupported->addWidget(skipUnsupportedRadio);
    // The group shows only when some event's repeat rule is Unsupported.
    unsupportedGroup->setVisible(
        any([](const IcalEvent& e) { return e.repeat == IcalRepeat::Unsupported; }));
    layout->addWidget(unsupportedGroup);

    conflictGroup = new QGroupBox(tr("Events on a date and time already taken"), this);
    conflictGroup->setObjectName(QStringLiteral("conflictGroup"));
    auto* conflict = new QVBoxLayout(conflictGroup);
    conflictCombo = new QComboBox(conflictGroup);
    conflictCombo->setObjectName(QStringLiteral("conflictCombo"));
    // Each item carries its IcalConflict value as an int, and options() casts currentData() back,
    // so the items may be reordered as long as each keeps its own enum value.
    conflictCombo->addItem(tr("Keep both: move the imported one a minute later"),
                           int(IcalConflict::KeepBoth));
    conflictCombo->addItem(tr("Replace the calendar's event"), int(IcalConflict::Replace));
    conflictCombo->addItem(tr("Skip the imported one"), int(IcalConflict::Skip));
    conflict->addWidget(conflictCombo);
    layout->addWidget(conflictGroup);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* import = buttons->addButton(tr("&Import"), QDialogButtonBox::AcceptRole);
    import->setObjectName(QStringLiteral("importButton"));
    import->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // Switching between the two buttons of a pair fires toggled on both of them, so recount runs
    // twice for one switch; it reads only the widgets' current state.
    for (QRadioButton* radio :
         {allDayEventsRadio, allDayHolidaysRadio, nextDateRadio, skipUnsupportedRadio})
        connect(radio, &QRadioButton::toggled, this, Guarded(this, &IcalImportDialog::recount));
    connect(allDayTimeField, &TimeField::textEdited, this,
            Guarded(this, &IcalImportDialog::recount));
    connect(conflictCombo, &QComboBox::currentIndexChanged, this,
            Guarded(this, &IcalImportDialog::recount));
    // recount must run before the conflict group's visibility is set, because it fills
    // m_plan.conflicts; at this point the options are the starting ones: events at 9:00, next
    // date, keep both.
    recount();
    // Taken dates are a question only when some exist with the first choices.
    conflictGroup->setVisible(m_plan.conflicts > 0);
}

IcalImportOptions IcalImportDialog::options() const
{
    IcalImportOptions options;
    options.allDayAsHolidays = allDayHolidaysRadio->isChecked();
    // When the field yields no time, the import uses 9:00, the same time the field starts with.
    options.allDayTime = allDayTimeField->time().value_or(QTime(9, 0));
    options.skipUnsupported = skipUnsupportedRadio->isChecked();
    options.conflict = IcalConflict(conflictCombo->currentData().toInt());
    // The date taken at construction is passed on, so the plan shown and the options handed to the
    // caller use the same today.
    options.today = m_today;
    return options;
}

void IcalImportDialog::recount()
{
    // The time can be edited only while "As events at" is chosen.
    allDayTimeField->setEnabled(allDayEventsRadio->isChecked());
    // m_plan is replaced whole on each call, so plan() always matches the choices as of the last
    // recount.
    m_plan = PlanIcalImport(m_document, options());
    summaryLabel->setText(m_plan.summaryText());
}

std::optional<IcalSaveChoice> ChooseIcalSaveFile(QWidget* parent)
{
    QFileDialog dialog(
        parent, QCoreApplication::translate("punctora::IcalDialogs", "Export iCalendar File"));
    dialog.setObjectName(QStringLiteral("icalSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(kIcalFileFilter);
    dialog.setDefaultSuffix(kIcalFileExtension);
    dialog.setDirectory(QDir::homePath());
    // Qt's own dialog, so the check box can sit in it; the overwrite question is the caller's.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    auto* holidays = new QCheckBox(
        QCoreApplication::translate("punctora::IcalDialogs", "Include &holidays as all-day events"),
        &dialog);
    holidays->setObjectName(QStringLiteral("includeHolidaysCheck"));
    // The check box is added only if the non-native dialog's layout is a QGridLayout; otherwise it
    // is never shown and stays unchecked, so holidays are not included.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(holidays, grid->rowCount(), 0, 1, -1);
    // A dialog accepted with no selected file is treated like a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Only the first selected file is used; the dialog adds the default suffix to a name typed
    // without one.
    return IcalSaveChoice{dialog.selectedFiles().constFirst(), holidays->isChecked()};
}

} // namespace punctora
