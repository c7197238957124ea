#include "preferences_dialog.h"

#include "application.h"
#include "guarded.h"
#include "missed_alarms.h"
#include "preferences.h"
#include "shell_services.h"
#include "shell_settings.h"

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

const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
constexpr int kListColumnWidth = 220;

} // namespace

PreferencesDialog::PreferencesDialog(const Autostart& autostart, QWidget* parent)
    : QDialog(parent), m_autostart(autostart)
{
    setObjectName(QStringLiteral("PreferencesDialog"));
    setWindowTitle(QStringLiteral("Punctora Preferences"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    gbx_TrayIcon = new QGroupBox(QStringLiteral("Tray Icon"), this);
    auto* trayLabel =
        new QLabel(QStringLiteral("Window to open when double clicking Tray Icon:"), gbx_TrayIcon);
    ComboBox1 = new QComboBox(gbx_TrayIcon);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Events Calendar"), QStringLiteral("Alarm Manager"),
                         QStringLiteral("Task Lists")});
    trayLabel->setBuddy(ComboBox1);
    auto* trayLayout = new QVBoxLayout(gbx_TrayIcon);
    trayLayout->addWidget(trayLabel);
    trayLayout->addWidget(ComboBox1);

    gbx_Startup = new QGroupBox(QStringLiteral("Startup Windows"), this);
    auto* startupLabel =
        new QLabel(QStringLiteral("Windows to open when \"Punctora\" launches:"), gbx_Startup);
    ListView1 = new QTableWidget(3, 1, gbx_Startup);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHorizontalHeaderLabels({QStringLiteral("Windows")});
    ListView1->horizontalHeader()->hide();
    ListView1->verticalHeader()->hide();
    ListView1->setShowGrid(true);
    ListView1->setColumnWidth(0, kListColumnWidth);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QStringList rows{QStringLiteral("Events Calendar"), QStringLiteral("Alarm Manager"),
                           QStringLiteral("Task Lists")};
    for (int row = 0; row < rows.size(); ++row) {
        auto* item = new QTableWidgetItem(rows.at(row));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        ListView1->setItem(row, 0, item);
    }
    const int frame = 2 * ListView1->frameWidth();
    ListView1->setFixedSize(kListColumnWidth + frame,
                            ListView1->verticalHeader()->length() + frame);
    startupLabel->setBuddy(ListView1);
    auto* startupLayout = new QVBoxLayout(gbx_Startup);
    startupLayout->addWidget(startupLabel);
    startupLayout->addWidget(ListView1);

    gbx_Alarms = new QGroupBox(QStringLiteral("Missed Alarms"), this);
    auto* missedLabel =
        new QLabel(QStringLiteral("Show alarms missed while Punctora was not running\n"
                                  "or the computer slept, going back:"),
                   gbx_Alarms);
    spn_MissedDays = new QSpinBox(gbx_Alarms);
    spn_MissedDays->setObjectName(QStringLiteral("spn_MissedDays"));
    spn_MissedDays->setRange(0, kMaxMissedAlarmDays);
    spn_MissedDays->setSuffix(QStringLiteral(" days"));
    // 0 turns the Missed Alarms window off.
    spn_MissedDays->setSpecialValueText(QStringLiteral("Never show them"));
    missedLabel->setBuddy(spn_MissedDays);
    auto* alarmsLayout = new QVBoxLayout(gbx_Alarms);
    alarmsLayout->addWidget(missedLabel);
    alarmsLayout->addWidget(spn_MissedDays);

    chk_Autostart = new QCheckBox(QStringLiteral("Start Punctora when I log in"), this);
    chk_Autostart->setObjectName(QStringLiteral("chk_Autostart"));

    btn_Help = new QPushButton(QStringLiteral("Help"), this);
    btn_Help->setObjectName(QStringLiteral("btn_Help"));
    btn_Help->setAutoDefault(false);
    btn_Close = new QPushButton(QStringLiteral("Close"), this);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    btn_Close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_Help);
    buttons->addWidget(btn_Close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbx_TrayIcon);
    layout->addWidget(gbx_Startup);
    layout->addWidget(gbx_Alarms);
    layout->addWidget(chk_Autostart);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ComboBox1, &QComboBox::activated, this,
            Guarded(this, &PreferencesDialog::ComboBox1Click));
    connect(chk_Autostart, &QCheckBox::clicked, this,
            Guarded(this, &PreferencesDialog::chk_AutostartClick));
    connect(btn_Help, &QPushButton::clicked, this,
            Guarded(this, &PreferencesDialog::btn_HelpClick));
    connect(spn_MissedDays, &QSpinBox::valueChanged, this,
            Guarded(this, &PreferencesDialog::spn_MissedDaysChange));
    connect(btn_Close, &QPushButton::clicked, this,
            Guarded(this, &PreferencesDialog::btn_CloseClick));
}

void PreferencesDialog::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        if (!event->spontaneous())
            FormShow();
        QDialog::showEvent(event);
    });
}

void PreferencesDialog::FormShow()
{
    // The start-up rows load even when the double-click value is damaged, so closing the
    // dialog never overwrites them with blanks.
    ListView1->item(0, 0)->setCheckState(ReadPreference(kOpenCalendar) != kNo ? Qt::Checked
                                                                              : Qt::Unchecked);
    ListView1->item(1, 0)->setCheckState(ReadPreference(kOpenAlarmManager) == kYes ? Qt::Checked
                                                                                   : Qt::Unchecked);
    ListView1->item(2, 0)->setCheckState(ReadPreference(kOpenTaskLists) == kYes ? Qt::Checked
                                                                                : Qt::Unchecked);
    chk_Autostart->setChecked(m_autostart.isEnabled());
    {
        const QSignalBlocker loading(spn_MissedDays);
        spn_MissedDays->setValue(MissedAlarmDays());
    }
    try {
        const int index = TrayDoubleClickSetting();
        ComboBox1->setCurrentIndex(index >= 0 && index < ComboBox1->count() ? index : -1);
    } catch (const ConversionError& error) {
        ComboBox1->setCurrentIndex(-1);
        // Shown once the dialog is up, not from inside its show event.
        const QString text = QString::fromStdString(error.what());
        QMetaObject::invokeMethod(
            this, [text] { Application::showError(text); }, Qt::QueuedConnection);
    }
}

void PreferencesDialog::ComboBox1Click(int index)
{
    try {
        WritePreference(kTrayDoubleClick, QString::number(index));
    } catch (...) {
        // A choice that was not kept is not shown as made.
        int stored = -1;
        try {
            stored = TrayDoubleClickSetting();
        } catch (const ConversionError&) {
        }
        ComboBox1->setCurrentIndex(stored >= 0 && stored < ComboBox1->count() ? stored : -1);
        throw;
    }
}

void PreferencesDialog::chk_AutostartClick(bool checked)
{
    QString reason;
    if (!m_autostart.setEnabled(checked, &reason)) {
        chk_Autostart->setChecked(m_autostart.isEnabled());
        AskUser(QStringLiteral("Could not change the login start entry %1.\n\n(%2)")
                    .arg(Autostart::entryPath(), reason),
                MB_ICONINFORMATION);
    }
}

void PreferencesDialog::spn_MissedDaysChange(int days)
{
    WritePreference(kMissedAlarmDays, QString::number(days));
}

void PreferencesDialog::btn_HelpClick()
{
    ShowHelpTopic(QStringLiteral("Contents"));
}

void PreferencesDialog::done(int result)
{
    // Every way of closing a dialog (Close, the caption bar, Escape) ends up here.
    FormClose();
    QDialog::done(result);
}

void PreferencesDialog::FormClose()
{
    if (m_stored)
        return;
    const auto state = [this](int row) {
        return ListView1->item(row, 0)->checkState() == Qt::Checked ? kYes : kNo;
    };
    WritePreference(kOpenCalendar, state(0));
    WritePreference(kOpenAlarmManager, state(1));
    WritePreference(kOpenTaskLists, state(2));
    m_stored = true;
}

} // namespace punctora
