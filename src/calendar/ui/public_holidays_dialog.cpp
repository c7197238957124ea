/*
 * Lists the public holidays PublicHolidays gives for a chosen country and year, and adds the
 * ticked ones to the calendar. fillList rebuilds the list whenever the country or year changes: it
 * ticks each date that holds no holiday yet and locks rows whose date already has one.
 * updateSummary recounts both groups after each fill or tick change and enables Add only when
 * something is ticked. addTickedHolidays stores the ticked rows in one AddHolidays call and
 * remembers the country for next time.
 */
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
// Each row keeps its date in column 0 under this role, because the column's text is only the
// display form.
constexpr int kDateRole = Qt::UserRole;

// The country chosen last time; the first time, the one the desktop's region names.
QString initialCountry()
{
    const QString stored = ReadSetting(kRootPath, kPreferences, kCountryValue);
    if (!stored.isEmpty())
        return stored;
    // QLocale gives a two-letter territory code; the constructor upper-cases it before matching,
    // and falls back to US when it is not in the list.
    return QLocale::territoryToCode(QLocale::system().territory());
}

} // namespace

PublicHolidaysDialog::PublicHolidaysDialog(QWidget* parent, int year) : QDialog(parent)
{
    setObjectName(QStringLiteral("PublicHolidaysDialog"));
    setWindowTitle(tr("Add Public Holidays"));

    countryCombo = new QComboBox(this);
    countryCombo->setObjectName(QStringLiteral("countryCombo"));
    for (const PublicHolidayCountry& country : PublicHolidayCountries())
        countryCombo->addItem(country.name, country.code);
    yearSpin = new QSpinBox(this);
    yearSpin->setObjectName(QStringLiteral("yearSpin"));
    yearSpin->setRange(1900, 9999);
    yearSpin->setValue(year);
    // With keyboard tracking off, valueChanged fires on Enter, focus loss or the arrows, not on
    // each keystroke, so typing 2027 does not rebuild the list for 2, 20 and 202 on the way.
    yearSpin->setKeyboardTracking(false);

    holidayList = new QTreeWidget(this);
    holidayList->setObjectName(QStringLiteral("holidayList"));
    holidayList->setHeaderLabels({tr("Date"), tr("Holiday")});
    holidayList->setAccessibleName(tr("Holidays"));
    holidayList->setColumnWidth(0, 100);
    holidayList->setRootIsDecorated(false);
    holidayList->setUniformRowHeights(true);
    holidayList->setAllColumnsShowFocus(true);
    holidayList->setSelectionMode(QAbstractItemView::SingleSelection);
    holidayList->setItemDelegate(new GridLineDelegate(holidayList));
    holidayList->header()->setSectionsClickable(false);
    summaryLabel = new QLabel(this);
    summaryLabel->setObjectName(QStringLiteral("summaryLabel"));
    summaryLabel->setWordWrap(true);

    auto* choice = new QFormLayout;
    choice->addRow(tr("&Country:"), countryCombo);
    choice->addRow(tr("&Year:"), yearSpin);

    auto* buttonBox = new QDialogButtonBox(this);
    addHolidaysButton = buttonBox->addButton(tr("Add"), QDialogButtonBox::AcceptRole);
    addHolidaysButton->setObjectName(QStringLiteral("addHolidaysButton"));
    addHolidaysButton->setDefault(true);
    cancelButton = buttonBox->addButton(QDialogButtonBox::Cancel);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(holidayList, 1);
    layout->addWidget(summaryLabel);
    layout->addWidget(buttonBox);
    resize(420, 440);

    const QString initial = initialCountry();
    // A stored code in lower case still matches. If neither it nor US is in the list, findData
    // gives -1 and no country is chosen.
    const int index = countryCombo->findData(initial.toUpper());
    countryCombo->setCurrentIndex(index >= 0 ? index
                                             : countryCombo->findData(QStringLiteral("US")));
    // The first fill runs before the signals are connected, so setting the initial country and
    // year does not trigger a second fill.
    fillList();

    connect(countryCombo, &QComboBox::currentIndexChanged, this,
            Guarded(this, &PublicHolidaysDialog::fillList));
    connect(yearSpin, &QSpinBox::valueChanged, this,
            Guarded(this, &PublicHolidaysDialog::fillList));
    // itemChanged fires when a row's tick changes, which keeps the summary and the Add button
    // current.
    connect(holidayList, &QTreeWidget::itemChanged, this,
            Guarded(this, &PublicHolidaysDialog::updateSummary));
    connect(addHolidaysButton, &QPushButton::clicked, this,
            Guarded(this, &PublicHolidaysDialog::addTickedHolidays));
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString PublicHolidaysDialog::countryCode() const
{
    return countryCombo->currentData().toString();
}

void PublicHolidaysDialog::setCountryCode(const QString& code)
{
    // A code that is not in the list is ignored and the current country stays.
    const int index = countryCombo->findData(code);
    if (index >= 0)
        countryCombo->setCurrentIndex(index);
}

int PublicHolidaysDialog::year() const
{
    return yearSpin->value();
}

void PublicHolidaysDialog::setYear(int year)
{
    yearSpin->setValue(year);
}

void PublicHolidaysDialog::fillList()
{
    // Blocking signals stops itemChanged from calling updateSummary for every row inserted; the
    // summary is worked out once at the end.
    const QSignalBlocker blocker(holidayList);
    holidayList->clear();
    for (const Holiday& holiday : PublicHolidays(countryCode(), year())) {
        auto* item = new QTreeWidgetItem(holidayList, {ShortDateText(holiday.date), holiday.name});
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
            // The changed column-1 text appears only on locked rows, which addTickedHolidays never
            // reads, so the stored names stay plain.
            item->setText(1, tr("%1 (already: %2)").arg(holiday.name, existing));
        }
    }
    updateSummary();
}

void PublicHolidaysDialog::updateSummary()
{
    int ticked = 0;
    int kept = 0;
    for (int i = 0; i < holidayList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = holidayList->topLevelItem(i);
        if (!(item->flags() & Qt::ItemIsUserCheckable))
            ++kept;
        else if (item->checkState(0) == Qt::Checked)
            ++ticked;
    }
    // For example, 3 ticked and 1 kept gives "3 holidays will be added. 1 date already holds a
    // holiday and keeps it."
    QString text = ticked == 1 ? tr("1 holiday will be added.")
                               : tr("%n holidays will be added.", nullptr, ticked);
    if (kept == 1)
        text += u' ' + tr("1 date already holds a holiday and keeps it.");
    else if (kept > 1)
        text += u' ' + tr("%n dates already hold a holiday and keep it.", nullptr, kept);
    summaryLabel->setText(text);
    // With nothing ticked, Add is disabled, so an empty AddHolidays call cannot be made from the
    // button.
    addHolidaysButton->setEnabled(ticked > 0);
}

void PublicHolidaysDialog::addTickedHolidays()
{
    QList<Holiday> chosen;
    for (int i = 0; i < holidayList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = holidayList->topLevelItem(i);
        // The checkable test leaves out the locked rows even though they are unchecked too. The
        // date comes from the stored role and the name from column 1.
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked)
            chosen.append({item->data(0, kDateRole).toDate(), item->text(1)});
    }
    AddHolidays(chosen);
    // The country is remembered only on Add; Cancel leaves the stored choice as it was.
    WriteSetting(kRootPath, kPreferences, kCountryValue, countryCode());
    accept();
}

} // namespace punctora
