/*
 * Builds the Preferences dialog and ties each control to a stored preference. The tray combo,
 * language combo, missed-days spin box and autostart box write as soon as the user changes them.
 * The three start-up rows are read on each non-spontaneous show and written back once from done().
 * When a write throws, the slot resets its control to what the store still holds and rethrows, so
 * the screen never shows an unsaved choice.
 */
#include "preferences_dialog.h"

#include "accessibility.h"
#include "application.h"
#include "guarded.h"
#include "missed_alarms.h"
#include "preferences.h"
#include "shell_services.h"
#include "shell_settings.h"
#include "ui_language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace punctora {

namespace {

// Stored text of the start-up window preferences. loadSettings treats the calendar row as checked
// for any value other than kNo, but the other two rows only for kYes.
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
// Width of the single start-up column. The table's fixed size is this plus both frame edges, which
// is why both scroll bars can stay off.
constexpr int kListColumnWidth = 220;

} // namespace

PreferencesDialog::PreferencesDialog(const Autostart& autostart, QWidget* parent)
    : QDialog(parent), m_autostart(autostart)
{
    setObjectName(QStringLiteral("PreferencesDialog"));
    setWindowTitle(tr("Punctora Preferences"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    trayIconGroup = new QGroupBox(tr("Tray Icon"), this);
    auto* trayLabel =
        new QLabel(tr("Window to open when double clicking Tray Icon:"), trayIconGroup);
    trayWindowCombo = new QComboBox(trayIconGroup);
    trayWindowCombo->setObjectName(QStringLiteral("trayWindowCombo"));
    // The item index is the value stored for the tray double-click: 0 Events Calendar, 1 Alarm
    // Manager, 2 Task Lists. loadSettings maps the stored number back by the same index.
    trayWindowCombo->addItems({tr("Events Calendar"), tr("Alarm Manager"), tr("Task Lists")});
    trayLabel->setBuddy(trayWindowCombo);
    auto* trayLayout = new QVBoxLayout(trayIconGroup);
    trayLayout->addWidget(trayLabel);
    trayLayout->addWidget(trayWindowCombo);

    startupGroup = new QGroupBox(tr("Startup Windows"), this);
    auto* startupLabel =
        new QLabel(tr("Windows to open when \"Punctora\" launches:"), startupGroup);
    // Three rows in one column. The row order must match the rows set in loadSettings and
    // state(0..2) in storeStartupWindows.
    startupList = new QTableWidget(3, 1, startupGroup);
    startupList->setObjectName(QStringLiteral("startupList"));
    startupList->setHorizontalHeaderLabels({tr("Windows")});
    startupList->horizontalHeader()->hide();
    startupList->verticalHeader()->hide();
    startupList->setShowGrid(true);
    startupList->setColumnWidth(0, kListColumnWidth);
    startupList->setSelectionBehavior(QAbstractItemView::SelectRows);
    startupList->setSelectionMode(QAbstractItemView::SingleSelection);
    startupList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    startupList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    startupList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QStringList rows{tr("Events Calendar"), tr("Alarm Manager"), tr("Task Lists")};
    for (int row = 0; row < rows.size(); ++row) {
        auto* item = new QTableWidgetItem(rows.at(row));
        // Checkable and selectable but not editable: only the check state changes, and that state
        // is what done() stores.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        startupList->setItem(row, 0, item);
    }
    // frameWidth is one edge, so it is doubled for both sides. With a frame width of 1, the table
    // is 222 pixels wide and the header length plus 2 tall.
    const int frame = 2 * startupList->frameWidth();
    startupList->setFixedSize(kListColumnWidth + frame,
                              startupList->verticalHeader()->length() + frame);
    NameAfterLabel(startupLabel, startupList);
    auto* startupLayout = new QVBoxLayout(startupGroup);
    startupLayout->addWidget(startupLabel);
    startupLayout->addWidget(startupList);

    missedAlarmsGroup = new QGroupBox(tr("Missed Alarms"), this);
    auto* missedLabel = new QLabel(tr("Show alarms missed while Punctora was not running\n"
                                      "or the computer slept, going back:"),
                                   missedAlarmsGroup);
    missedDaysSpin = new QSpinBox(missedAlarmsGroup);
    missedDaysSpin->setObjectName(QStringLiteral("missedDaysSpin"));
    missedDaysSpin->setRange(0, kMaxMissedAlarmDays);
    missedDaysSpin->setSuffix(tr(" days"));
    // 0 turns the Missed Alarms window off.
    missedDaysSpin->setSpecialValueText(tr("Never show them"));
    missedLabel->setBuddy(missedDaysSpin);
    auto* alarmsLayout = new QVBoxLayout(missedAlarmsGroup);
    alarmsLayout->addWidget(missedLabel);
    alarmsLayout->addWidget(missedDaysSpin);

    languageGroup = new QGroupBox(tr("Language"), this);
    languageCombo = new QComboBox(languageGroup);
    languageCombo->setObjectName(QStringLiteral("languageCombo"));
    //: The language choice that follows the desktop's language.
    languageCombo->addItem(tr("System"), QString());
    for (const ShippedLanguage& language : ShippedLanguages())
        languageCombo->addItem(language.name, language.code);
    auto* languageNote =
        new QLabel(tr("Takes effect the next time Punctora starts."), languageGroup);
    auto* languageLayout = new QVBoxLayout(languageGroup);
    languageLayout->addWidget(languageCombo);
    languageLayout->addWidget(languageNote);

    autostartCheck = new QCheckBox(tr("Start Punctora when I log in"), this);
    autostartCheck->setObjectName(QStringLiteral("autostartCheck"));

    helpButton = new QPushButton(tr("Help"), this);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    helpButton->setAutoDefault(false);
    closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(helpButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(trayIconGroup);
    layout->addWidget(startupGroup);
    layout->addWidget(missedAlarmsGroup);
    layout->addWidget(languageGroup);
    layout->addWidget(autostartCheck);
    layout->addLayout(buttons);
    // The dialog takes its contents' size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only on a user choice, not on setCurrentIndex, so loadSettings never writes
    // the choice back.
    connect(trayWindowCombo, &QComboBox::activated, this,
            Guarded(this, &PreferencesDialog::rememberTrayChoice));
    connect(languageCombo, &QComboBox::activated, this,
            Guarded(this, &PreferencesDialog::rememberLanguage));
    connect(autostartCheck, &QCheckBox::clicked, this,
            Guarded(this, &PreferencesDialog::applyAutostart));
    connect(helpButton, &QPushButton::clicked, this, Guarded(this, &PreferencesDialog::showHelp));
    connect(missedDaysSpin, &QSpinBox::valueChanged, this,
            Guarded(this, &PreferencesDialog::rememberMissedDays));
    connect(closeButton, &QPushButton::clicked, this, Guarded(this, &PreferencesDialog::dismiss));
}

void PreferencesDialog::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        // Spontaneous show events come from the window system, such as restoring a minimized
        // window. Only a show made by the program reloads, so unsaved ticks in the start-up rows
        // survive a restore.
        if (!event->spontaneous())
            loadSettings();
        QDialog::showEvent(event);
    });
}

void PreferencesDialog::loadSettings()
{
    // The start-up rows load even when the double-click value is damaged, so closing the
    // dialog never overwrites them with blanks.
    startupList->item(0, 0)->setCheckState(ReadPreference(kOpenCalendar) != kNo ? Qt::Checked
                                                                                : Qt::Unchecked);
    startupList->item(1, 0)->setCheckState(
        ReadPreference(kOpenAlarmManager) == kYes ? Qt::Checked : Qt::Unchecked);
    startupList->item(2, 0)->setCheckState(ReadPreference(kOpenTaskLists) == kYes ? Qt::Checked
                                                                                  : Qt::Unchecked);
    // Autostart state is read from the Autostart object, not from the preferences.
    autostartCheck->setChecked(m_autostart.isEnabled());
    // A language no longer shipped reads as System, which is what the next start does.
    languageCombo->setCurrentIndex(qMax(0, languageCombo->findData(ReadPreference(kUiLanguage))));
    {
        // valueChanged also fires on setValue. Blocking it keeps loading from calling
        // rememberMissedDays and writing the same value back.
        const QSignalBlocker loading(missedDaysSpin);
        missedDaysSpin->setValue(MissedAlarmDays());
    }
    try {
        const int index = TrayDoubleClickSetting();
        // A number outside the items, for example 5 with three entries, shows no selection rather
        // than a wrong window.
        trayWindowCombo->setCurrentIndex(index >= 0 && index < trayWindowCombo->count() ? index
                                                                                        : -1);
    } catch (const ConversionError& error) {
        trayWindowCombo->setCurrentIndex(-1);
        // Shown once the dialog is up, not from inside its show event.
        const QString text = QString::fromStdString(error.what());
        // Queued, so the error box opens after the show event has returned.
        QMetaObject::invokeMethod(
            this, [text] { Application::showError(text); }, Qt::QueuedConnection);
    }
}

void PreferencesDialog::rememberTrayChoice(int index)
{
    try {
        // Stores the item index as text; choosing Task Lists stores "2".
        WritePreference(kTrayDoubleClick, QString::number(index));
    } catch (...) {
        // A choice that was not kept is not shown as made.
        int stored = -1;
        try {
            // A stored value that is not a number leaves stored at -1, so the combo shows no
            // selection.
            stored = TrayDoubleClickSetting();
        } catch (const ConversionError&) {
        }
        trayWindowCombo->setCurrentIndex(stored >= 0 && stored < trayWindowCombo->count() ? stored
                                                                                          : -1);
        // Rethrows so the failure still reaches whoever called the slot after the combo has been
        // reset.
        throw;
    }
}

void PreferencesDialog::applyAutostart(bool checked)
{
    QString reason;
    // On failure, the box returns to the real autostart state and the reason is shown. On success,
    // nothing else changes.
    if (!m_autostart.setEnabled(checked, &reason)) {
        autostartCheck->setChecked(m_autostart.isEnabled());
        AskUser(tr("Could not change the login start entry %1.\n\n(%2)")
                    .arg(Autostart::entryPath(), reason),
                MB_ICONINFORMATION);
    }
}

void PreferencesDialog::rememberLanguage(int index)
{
    try {
        // Stores the language code from the item data. System stores an empty string.
        WritePreference(kUiLanguage, languageCombo->itemData(index).toString());
    } catch (...) {
        // A choice that was not kept is not shown as made.
        languageCombo->setCurrentIndex(
            qMax(0, languageCombo->findData(ReadPreference(kUiLanguage))));
        throw;
    }
}

void PreferencesDialog::rememberMissedDays(int days)
{
    // Written on every value change, so each step of the spin arrows is one write.
    WritePreference(kMissedAlarmDays, QString::number(days));
}

void PreferencesDialog::showHelp()
{
    ShowHelpTopic(QStringLiteral("Contents"));
}

void PreferencesDialog::done(int result)
{
    // Every way of closing a dialog (Close, the caption bar, Escape) ends up here.
    storeStartupWindows();
    QDialog::done(result);
}

void PreferencesDialog::storeStartupWindows()
{
    // The start-up rows are written at most once for the dialog's life, even if done() runs again.
    if (m_stored)
        return;
    const auto state = [this](int row) {
        return startupList->item(row, 0)->checkState() == Qt::Checked ? kYes : kNo;
    };
    WritePreference(kOpenCalendar, state(0));
    WritePreference(kOpenAlarmManager, state(1));
    WritePreference(kOpenTaskLists, state(2));
    // Set only after all three writes return. If one throws, the flag stays false and a later
    // done() tries again.
    m_stored = true;
}

} // namespace punctora
