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
constexpr int kThisMonth = 2;

} // namespace

EventPrintDialog::EventPrintDialog(EventPrintSource& source, QWidget* parent)
    : QDialog(parent), m_source(source)
{
    setObjectName(QStringLiteral("EventPrintDialog"));
    setWindowTitle(QStringLiteral("Print Event Options"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    RadioGroup1 = new QGroupBox(QStringLiteral("Events"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    m_choices = new QButtonGroup(this);
    auto* choices = new QVBoxLayout(RadioGroup1);
    const QStringList captions{QStringLiteral("This Day Only"), QStringLiteral("This Week Only"),
                               QStringLiteral("This Month")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], RadioGroup1);
        button->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        m_choices->addButton(button, i);
        choices->addWidget(button);
    }
    m_choices->button(kThisMonth)->setChecked(true);

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("Include Holidays"), options);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(CheckBox1);
    optionsLayout->addStretch();

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    btn_Print = buttons->addButton(QStringLiteral("&Print"), QDialogButtonBox::AcceptRole);
    btn_Print->setObjectName(QStringLiteral("btn_Print"));
    btn_Print->setDefault(true);
    btn_Cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));

    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(RadioGroup1);
    layout->addWidget(options);
    layout->addWidget(buttons);

    FormShow();

    connect(m_choices, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RunGuarded([this] { RadioGroup1Click(); });
    });
    connect(CheckBox1, &QCheckBox::toggled, this, Guarded(this, &EventPrintDialog::CheckBox1Click));
    connect(btn_Print, &QPushButton::clicked, this,
            Guarded(this, &EventPrintDialog::btn_PrintClick));
    connect(btn_Cancel, &QPushButton::clicked, this,
            Guarded(this, &EventPrintDialog::btn_CancelClick));
}

int EventPrintDialog::optionIndex() const
{
    return m_choices->checkedId();
}

void EventPrintDialog::setOptionIndex(int index)
{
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
    m_choices->button(index)->setChecked(true);
    RadioGroup1Click();
}

void EventPrintDialog::FormShow()
{
    // A stored index that is not a whole number counts as none stored.
    bool isNumber = false;
    const int stored = ReadSetting(kRootPath, kPrintKey, kOptionIndex).trimmed().toInt(&isNumber);
    if (isNumber)
        setOptionIndex(stored > kThisMonth ? kThisMonth : (stored < 0 ? -1 : stored));
    const bool include = ReadSetting(kRootPath, kPrintKey, kIncludeHolidays) != QLatin1String("No");
    if (include != CheckBox1->isChecked()) {
        CheckBox1->setChecked(include);
        CheckBox1Click();
    }
}

void EventPrintDialog::RadioGroup1Click()
{
    WriteSetting(kRootPath, kPrintKey, kOptionIndex, QString::number(optionIndex()));
}

void EventPrintDialog::CheckBox1Click()
{
    WriteSetting(kRootPath, kPrintKey, kIncludeHolidays,
                 CheckBox1->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void EventPrintDialog::btn_PrintClick()
{
    const int choice = optionIndex();
    if (choice >= 0) {
        const bool includeHolidays = CheckBox1->isChecked();
        RunPrintJob(this, [&](PrintSurface& surface) {
            EventPrinter printer(surface, m_source, includeHolidays);
            if (choice == 0)
                printer.PrintDay();
            else if (choice == 1)
                printer.PrintWeek();
            else
                printer.PrintMonth();
        });
    }
    accept();
}

void EventPrintDialog::btn_CancelClick()
{
    reject();
}

} // namespace punctora
