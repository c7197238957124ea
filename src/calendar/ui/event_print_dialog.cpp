/*
 * Offers the choice of printing the day, week or month around the source's print date, with or
 * without holidays, and prints that range through a print job. The constructor builds three radio
 * buttons whose group ids are the EventPrintRange values and checks Month. It then overrides both
 * controls from the stored settings, and only after that connects the handlers. From then on every
 * change to either control is written back at once. Print runs the job only while a range is
 * checked and closes the dialog either way; Cancel rejects it.
 */
#include "event_print_dialog.h"

#include "event_print.h"
#include "guarded.h"
#include "print_job.h"
#include "settings_store.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace punctora {

namespace {

const QString kPrintKey = QStringLiteral("Print Events");
const QString kOptionIndex = QStringLiteral("Option Index");
const QString kIncludeHolidays = QStringLiteral("Include Holidays");
// Both the id of the "This Month" button and the highest index a stored value may take;
// printChosenRange casts button ids to EventPrintRange, so the captions must stay in the enum's
// order.
constexpr int kThisMonth = int(EventPrintRange::Month);

} // namespace

EventPrintDialog::EventPrintDialog(EventPrintSource& source, QWidget* parent)
    : QDialog(parent), m_source(source)
{
    setObjectName(QStringLiteral("EventPrintDialog"));
    setWindowTitle(tr("Print Event Options"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    rangeGroup = new QGroupBox(tr("Events"), this);
    rangeGroup->setObjectName(QStringLiteral("rangeGroup"));
    m_choices = new QButtonGroup(this);
    auto* choices = new QVBoxLayout(rangeGroup);
    const QStringList captions{tr("This Day Only"), tr("This Week Only"), tr("This Month")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], rangeGroup);
        button->setObjectName(QStringLiteral("rangeOption%1").arg(i));
        m_choices->addButton(button, i);
        choices->addWidget(button);
    }
    // Checked before the stored choice is read, so Month stays chosen when nothing usable is
    // stored.
    m_choices->button(kThisMonth)->setChecked(true);

    auto* options = new QGroupBox(tr("Options"), this);
    includeHolidaysCheck = new QCheckBox(tr("Include Holidays"), options);
    includeHolidaysCheck->setObjectName(QStringLiteral("includeHolidaysCheck"));
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(includeHolidaysCheck);
    optionsLayout->addStretch();

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    printButton = buttons->addButton(tr("&Print"), QDialogButtonBox::AcceptRole);
    printButton->setObjectName(QStringLiteral("printButton"));
    printButton->setDefault(true);
    cancelButton = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto* layout = new QHBoxLayout(this);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(rangeGroup);
    layout->addWidget(options);
    layout->addWidget(buttons);

    // Runs before the signals are connected, so the toggles it causes reach no handler; it writes
    // the settings itself where needed.
    loadStoredChoices();

    // idToggled fires for the button losing its check and for the one gaining it; acting only on
    // the checked one writes the index once per change.
    connect(m_choices, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RunGuarded([this] { storeOptionIndex(); });
    });
    connect(includeHolidaysCheck, &QCheckBox::toggled, this,
            Guarded(this, &EventPrintDialog::storeIncludeHolidays));
    connect(printButton, &QPushButton::clicked, this,
            Guarded(this, &EventPrintDialog::printChosenRange));
    connect(cancelButton, &QPushButton::clicked, this,
            Guarded(this, &EventPrintDialog::cancelPrinting));
}

int EventPrintDialog::optionIndex() const
{
    return m_choices->checkedId();
}

void EventPrintDialog::setOptionIndex(int index)
{
    // An unchanged index writes nothing.
    if (index == optionIndex())
        return;
    if (index < 0) {
        // No choice at all: an exclusive group keeps one button checked otherwise.
        m_choices->setExclusive(false);
        if (QAbstractButton* checked = m_choices->checkedButton())
            checked->setChecked(false);
        m_choices->setExclusive(true);
        return;
    }
    // Only 0 to 2 reach this line, since loadStoredChoices clamps what it reads.
    m_choices->button(index)->setChecked(true);
    storeOptionIndex();
}

void EventPrintDialog::loadStoredChoices()
{
    // A stored index that is not a whole number counts as none stored.
    bool isNumber = false;
    // Example: " 5 " trims to 5 and clamps to 2 (Month), "-3" becomes -1 and clears every button,
    // and "abc" fails the parse and leaves Month checked.
    const int stored = ReadSetting(kRootPath, kPrintKey, kOptionIndex).trimmed().toInt(&isNumber);
    if (isNumber)
        setOptionIndex(stored > kThisMonth ? kThisMonth : (stored < 0 ? -1 : stored));
    // Any value but exactly "No", an unset one included, means holidays are included. The box
    // starts unchecked, so "Yes" gets written back here, while "No" writes nothing.
    const bool include = ReadSetting(kRootPath, kPrintKey, kIncludeHolidays) != QLatin1String("No");
    if (include != includeHolidaysCheck->isChecked()) {
        includeHolidaysCheck->setChecked(include);
        storeIncludeHolidays();
    }
}

void EventPrintDialog::storeOptionIndex()
{
    WriteSetting(kRootPath, kPrintKey, kOptionIndex, QString::number(optionIndex()));
}

void EventPrintDialog::storeIncludeHolidays()
{
    WriteSetting(kRootPath, kPrintKey, kIncludeHolidays,
                 includeHolidaysCheck->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void EventPrintDialog::printChosenRange()
{
    // -1 when no range is checked: nothing is printed, but the dialog is still accepted.
    const int choice = optionIndex();
    if (choice >= 0) {
        const bool includeHolidays = includeHolidaysCheck->isChecked();
        const auto range = EventPrintRange(choice);
        // The callback reads range and includeHolidays by reference, so it may run only before
        // RunPrintJob returns.
        RunPrintJob(this, EventPrintFileName(range, m_source.printDate()),
                    [&](PrintSurface& surface) {
                        EventPrinter printer(surface, m_source, includeHolidays);
                        switch (range) {
                        case EventPrintRange::Day:
                            printer.PrintDay();
                            break;
                        case EventPrintRange::Week:
                            printer.PrintWeek();
                            break;
                        case EventPrintRange::Month:
                            printer.PrintMonth();
                            break;
                        }
                    });
    }
    accept();
}

void EventPrintDialog::cancelPrinting()
{
    reject();
}

} // namespace punctora
