#include "public_holidays_dialog.h"

#include "calendar_store.h"
#include "date_format.h"
#include "grid_line_delegate.h"
#include "guarded.h"
#include "public_holidays.h"
#include "settings_store.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace punctora {

namespace {

const QString kPreferences = QStringLiteral("Preferences");
const QString kCountryValue = QStringLiteral("Public Holiday Country");
constexpr int kDateRole = Qt::UserRole;

// The country chosen last time; the first time, the one the desktop's region names.
QString initialCountry()
{
    const QString stored = ReadSetting(kRootPath, kPreferences, kCountryValue);
    if (!stored.isEmpty())
        return stored;
    return QLocale::territoryToCode(QLocale::system().territory());
}

} // namespace

PublicHolidaysDialog::PublicHolidaysDialog(QWidget* parent, int year) : QDialog(parent)
{
    setObjectName(QStringLiteral("PublicHolidaysDialog"));
    setWindowTitle(tr("Add Public Holidays"));

    cmb_Country = new QComboBox(this);
    cmb_Country->setObjectName(QStringLiteral("cmb_Country"));
    for (const PublicHolidayCountry& country : PublicHolidayCountries())
        cmb_Country->addItem(country.name, country.code);
    spn_Year = new QSpinBox(this);
    spn_Year->setObjectName(QStringLiteral("spn_Year"));
    spn_Year->setRange(1900, 9999);
    spn_Year->setValue(year);
    spn_Year->setKeyboardTracking(false);

    lsv_Holidays = new QTreeWidget(this);
    lsv_Holidays->setObjectName(QStringLiteral("lsv_Holidays"));
    lsv_Holidays->setHeaderLabels({tr("Date"), tr("Holiday")});
    lsv_Holidays->setColumnWidth(0, 100);
    lsv_Holidays->setRootIsDecorated(false);
    lsv_Holidays->setUniformRowHeights(true);
    lsv_Holidays->setAllColumnsShowFocus(true);
    lsv_Holidays->setSelectionMode(QAbstractItemView::SingleSelection);
    lsv_Holidays->setItemDelegate(new GridLineDelegate(lsv_Holidays));
    lsv_Holidays->header()->setSectionsClickable(false);
    lbl_Summary = new QLabel(this);
    lbl_Summary->setObjectName(QStringLiteral("lbl_Summary"));
    lbl_Summary->setWordWrap(true);

    auto* choice = new QFormLayout;
    choice->addRow(tr("&Country:"), cmb_Country);
    choice->addRow(tr("&Year:"), spn_Year);

    auto* buttonBox = new QDialogButtonBox(this);
    btn_Add = buttonBox->addButton(tr("Add"), QDialogButtonBox::AcceptRole);
    btn_Add->setObjectName(QStringLiteral("btn_Add"));
    btn_Add->setDefault(true);
    btn_Cancel = buttonBox->addButton(QDialogButtonBox::Cancel);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(lsv_Holidays, 1);
    layout->addWidget(lbl_Summary);
    layout->addWidget(buttonBox);
    resize(420, 440);

    const QString initial = initialCountry();
    const int index = cmb_Country->findData(initial.toUpper());
    cmb_Country->setCurrentIndex(index >= 0 ? index : cmb_Country->findData(QStringLiteral("US")));
    fillList();

    connect(cmb_Country, &QComboBox::currentIndexChanged, this,
            Guarded(this, &PublicHolidaysDialog::fillList));
    connect(spn_Year, &QSpinBox::valueChanged, this, Guarded(this, &PublicHolidaysDialog::fillList));
    connect(lsv_Holidays, &QTreeWidget::itemChanged, this,
            Guarded(this, &PublicHolidaysDialog::updateSummary));
    connect(btn_Add, &QPushButton::clicked, this,
            Guarded(this, &PublicHolidaysDialog::btn_AddClick));
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString PublicHolidaysDialog::countryCode() const
{
    return cmb_Country->currentData().toString();
}

void PublicHolidaysDialog::setCountryCode(const QString& code)
{
    const int index = cmb_Country->findData(code);
    if (index >= 0)
        cmb_Country->setCurrentIndex(index);
}

int PublicHolidaysDialog::year() const
{
    return spn_Year->value();
}

void PublicHolidaysDialog::setYear(int year)
{
    spn_Year->setValue(year);
}

void PublicHolidaysDialog::fillList()
{
    const QSignalBlocker blocker(lsv_Holidays);
    lsv_Holidays->clear();
    for (const Holiday& holiday : PublicHolidays(countryCode(), year())) {
        auto* item = new QTreeWidgetItem(lsv_Holidays, {DateKey(holiday.date), holiday.name});
        item->setData(0, kDateRole, holiday.date);
        const QString existing = ReadHoliday(holiday.date);
        if (existing.isEmpty()) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Checked);
        } else {
            // The user's own holiday stays; the row says why it cannot be ticked.
            item->setFlags(Qt::ItemIsSelectable);
            item->setCheckState(0, Qt::Unchecked);
            const QString tip = tr("Already a holiday: %1").arg(existing);
            item->setToolTip(0, tip);
            item->setToolTip(1, tip);
            item->setText(1, tr("%1 (already: %2)").arg(holiday.name, existing));
        }
    }
    updateSummary();
}

void PublicHolidaysDialog::updateSummary()
{
    int ticked = 0;
    int kept = 0;
    for (int i = 0; i < lsv_Holidays->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lsv_Holidays->topLevelItem(i);
        if (!(item->flags() & Qt::ItemIsUserCheckable))
            ++kept;
        else if (item->checkState(0) == Qt::Checked)
            ++ticked;
    }
    QString text =
        ticked == 1 ? tr("1 holiday will be added.") : tr("%1 holidays will be added.").arg(ticked);
    if (kept == 1)
        text += u' ' + tr("1 date already holds a holiday and keeps it.");
    else if (kept > 1)
        text += u' ' + tr("%1 dates already hold a holiday and keep it.").arg(kept);
    lbl_Summary->setText(text);
    btn_Add->setEnabled(ticked > 0);
}

void PublicHolidaysDialog::btn_AddClick()
{
    QList<Holiday> chosen;
    for (int i = 0; i < lsv_Holidays->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lsv_Holidays->topLevelItem(i);
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked)
            chosen.append({item->data(0, kDateRole).toDate(), item->text(1)});
    }
    AddHolidays(chosen);
    WriteSetting(kRootPath, kPreferences, kCountryValue, countryCode());
    accept();
}

} // namespace punctora
