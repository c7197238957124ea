#include "alarm_manager.h"

#include "clock.h"
#include "clock_face.h"
#include "clock_sync.h"
#include "date_field.h"
#include "date_format.h"
#include "guarded.h"
#include "settings_store.h"
#include "shell_services.h"
#include "time_field.h"
#include "time_zones_window.h"
#include "window_placement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimeZone>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace punctora {

namespace {

const QString kPlacementKey = QStringLiteral("Alarm Window");
// Where a listed row came from (see AlarmRow).
constexpr int kStoredNameRole = Qt::UserRole;
constexpr int kStoredValueRole = Qt::UserRole + 1;

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

const QList<std::pair<QString, int>>& AlarmManager::quickPicks()
{
    static const QList<std::pair<QString, int>> picks{
        {QStringLiteral("In 5 minutes"), 5},   {QStringLiteral("In 10 minutes"), 10},
        {QStringLiteral("In 15 minutes"), 15}, {QStringLiteral("In 20 minutes"), 20},
        {QStringLiteral("In 30 minutes"), 30}, {QStringLiteral("In 45 minutes"), 45},
        {QStringLiteral("In 1 hour"), 60},     {QStringLiteral("In 2 hours"), 120}};
    return picks;
}

AlarmManager::AlarmManager(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AlarmManager"));
    setWindowTitle(QStringLiteral("Alarm Manager"));
    buildLayout();

    connect(cmb_QuickPick, &QComboBox::activated, this,
            Guarded(this, &AlarmManager::cmb_QuickPickChange));
    connect(btn_AlarmCreate, &QPushButton::clicked, this,
            Guarded(this, &AlarmManager::btn_AlarmCreateClick));
    connect(btn_AlarmDelete, &QPushButton::clicked, this,
            Guarded(this, &AlarmManager::btn_AlarmDeleteClick));
    connect(btn_Play, &QPushButton::clicked, this, Guarded(this, &AlarmManager::btn_PlayClick));
    connect(btn_Zones, &QPushButton::clicked, this, Guarded(this, &AlarmManager::btn_ZonesClick));
    connect(btn_Update, &QPushButton::clicked, this, Guarded(this, &AlarmManager::btn_UpdateClick));
    connect(btn_Calendar, &QPushButton::clicked, this,
            Guarded(this, &AlarmManager::btn_CalendarClick));
    connect(btn_Task, &QPushButton::clicked, this, Guarded(this, &AlarmManager::btn_TaskClick));
    connect(btn_Help, &QPushButton::clicked, this, Guarded(this, &AlarmManager::btn_HelpClick));
    connect(btn_Close, &QPushButton::clicked, this, &QWidget::close);
    connect(btn_Autostart, &QPushButton::clicked, this,
            Guarded(this, &AlarmManager::btn_AutostartClick));
    connect(OvcClock1, &ClockFace::secondChanged, this,
            Guarded(this, &AlarmManager::OvcClock1SecondChange));

    // FormCreate
    const QDateTime now = Clock::now();
    oph_Time->setText(TimeKey(now.time()));
    oph_Date->setText(DateKey(now.date()));
}

AlarmManager::~AlarmManager() = default;

void AlarmManager::buildLayout()
{
    gbx_Create = new QGroupBox(QStringLiteral("Create Alarm"), this);
    cmb_QuickPick = new QComboBox(gbx_Create);
    cmb_QuickPick->setObjectName(QStringLiteral("cmb_QuickPick"));
    for (const auto& [text, minutes] : quickPicks())
        cmb_QuickPick->addItem(text, minutes);
    cmb_QuickPick->setCurrentIndex(-1);
    cmb_QuickPick->setPlaceholderText(QStringLiteral("Choose..."));
    txt_AlarmDescription = new QLineEdit(gbx_Create);
    txt_AlarmDescription->setObjectName(QStringLiteral("txt_AlarmDescription"));
    oph_Date = new DateField(gbx_Create);
    oph_Date->setObjectName(QStringLiteral("oph_Date"));
    oph_Date->setTwoDigitYearStart(1980);
    oph_Time = new TimeField(gbx_Create);
    oph_Time->setObjectName(QStringLiteral("oph_Time"));
    FileCombo1 = new QComboBox(gbx_Create);
    FileCombo1->setObjectName(QStringLiteral("FileCombo1"));
    FileCombo1->setMinimumContentsLength(14);
    btn_Play = button(QStringLiteral("btn_Play"), QStringLiteral("Play"), gbx_Create);
    CheckBox1 = new QCheckBox(QStringLiteral("Daily Alarm"), gbx_Create);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    auto* form = new QGridLayout(gbx_Create);
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, gbx_Create);
        l->setBuddy(buddy);
        return l;
    };
    form->addWidget(label(QStringLiteral("&Quick Pick:"), cmb_QuickPick), 0, 0);
    form->addWidget(cmb_QuickPick, 0, 1, 1, 3);
    form->addWidget(label(QStringLiteral("D&escription:"), txt_AlarmDescription), 1, 0);
    form->addWidget(txt_AlarmDescription, 1, 1, 1, 3);
    form->addWidget(label(QStringLiteral("&Date:"), oph_Date), 2, 0);
    form->addWidget(oph_Date, 2, 1);
    form->addWidget(label(QStringLiteral("&Time:"), oph_Time), 2, 2);
    form->addWidget(oph_Time, 2, 3);
    form->addWidget(label(QStringLiteral("Alarm &Sound:"), FileCombo1), 3, 0);
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(FileCombo1, 1);
    soundRow->addWidget(btn_Play);
    form->addLayout(soundRow, 3, 1, 1, 3);
    form->addWidget(CheckBox1, 4, 1, 1, 3);
    form->setColumnStretch(1, 3);
    form->setColumnStretch(3, 2);
    form->setRowStretch(5, 1); // the rows keep together at the top

    gbx_Time = new QGroupBox(QStringLiteral("Time"), this);
    lbl_Zone = new QLabel(gbx_Time);
    lbl_Zone->setObjectName(QStringLiteral("lbl_Zone"));
    lbl_Zone->setAlignment(Qt::AlignCenter);
    lbl_Zone->setWordWrap(true);
    OvcClock1 = new ClockFace(gbx_Time);
    OvcClock1->setObjectName(QStringLiteral("OvcClock1"));
    OvcClock1->setMinimumSize(110, 110);
    Panel1 = new QLabel(gbx_Time);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAlignment(Qt::AlignCenter);
    auto* timeLayout = new QVBoxLayout(gbx_Time);
    timeLayout->addWidget(lbl_Zone);
    timeLayout->addWidget(OvcClock1, 1);
    timeLayout->addWidget(Panel1);

    btn_AlarmCreate = button(QStringLiteral("btn_AlarmCreate"), QStringLiteral("&Create"), this);
    btn_AlarmCreate->setDefault(true);
    auto* activeLabel = new QLabel(QStringLiteral("Active Alarms:"), this);
    lsv_Alarm = new QTreeWidget(this);
    lsv_Alarm->setObjectName(QStringLiteral("lsv_Alarm"));
    lsv_Alarm->setRootIsDecorated(false);
    lsv_Alarm->setUniformRowHeights(true);
    lsv_Alarm->setAllColumnsShowFocus(true);
    lsv_Alarm->setSelectionBehavior(QAbstractItemView::SelectRows);
    lsv_Alarm->setSelectionMode(QAbstractItemView::SingleSelection);
    lsv_Alarm->setAlternatingRowColors(true);
    lsv_Alarm->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Date"),
                                QStringLiteral("Description"), QStringLiteral("Alarm Sound")});
    lsv_Alarm->setColumnWidth(0, 85);
    lsv_Alarm->setColumnWidth(1, 85);
    lsv_Alarm->setColumnWidth(2, 180);
    lsv_Alarm->setColumnWidth(3, 150);
    activeLabel->setBuddy(lsv_Alarm);

    btn_Zones = button(QStringLiteral("btn_Zones"), QStringLiteral("&Zones"), this);
    btn_Update = button(QStringLiteral("btn_Update"), QStringLiteral("&Update"), this);
    btn_Calendar = button(QStringLiteral("btn_Calendar"), QStringLiteral("C&alendar"), this);
    btn_Task = button(QStringLiteral("btn_Task"), QStringLiteral("Tas&k Lists"), this);
    btn_Help = button(QStringLiteral("btn_Help"), QStringLiteral("&Help"), this);
    btn_AlarmDelete = button(QStringLiteral("btn_AlarmDelete"), QStringLiteral("De&lete"), this);
    btn_Close = button(QStringLiteral("btn_Close"), QStringLiteral("Close"), this);

    pnl_Autostart = new QFrame(this);
    pnl_Autostart->setObjectName(QStringLiteral("pnl_Autostart"));
    pnl_Autostart->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto* noticeIcon = new QLabel(pnl_Autostart);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    noticeIcon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(iconSize, iconSize));
    lbl_Autostart =
        new QLabel(QStringLiteral("Alarms ring only while Punctora runs."), pnl_Autostart);
    lbl_Autostart->setObjectName(QStringLiteral("lbl_Autostart"));
    btn_Autostart = button(QStringLiteral("btn_Autostart"),
                           QStringLiteral("Start it when I log in"), pnl_Autostart);
    auto* notice = new QHBoxLayout(pnl_Autostart);
    notice->setContentsMargins(6, 3, 6, 3);
    notice->addWidget(noticeIcon);
    notice->addWidget(lbl_Autostart, 1);
    notice->addWidget(btn_Autostart);
    pnl_Autostart->setVisible(false);

    auto* top = new QHBoxLayout;
    top->addWidget(gbx_Create, 3);
    top->addWidget(gbx_Time, 1);
    auto* listHeader = new QHBoxLayout;
    listHeader->addWidget(activeLabel);
    listHeader->addStretch();
    listHeader->addWidget(btn_AlarmCreate);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btn_AlarmDelete);
    bottom->addStretch();
    for (QPushButton* b : {btn_Zones, btn_Update, btn_Calendar, btn_Task, btn_Help, btn_Close})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnl_Autostart);
    layout->addLayout(top);
    layout->addLayout(listHeader);
    layout->addWidget(lsv_Alarm, 1);
    layout->addLayout(bottom);
    resize(720, 520);
}

void AlarmManager::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        QWidget::showEvent(event);
        if (!event->spontaneous())
            FormShow();
    });
}

void AlarmManager::FormShow()
{
    ShowTimeZoneName();
    OvcClock1->setMode(ClockFace::Mode::Clock);
    OvcClock1->start();
    OvcClock1SecondChange();
    RefreshSoundFiles();
    UpdateAutostartNotice();
    if (!m_placed) {
        m_placed = true;
        RestoreWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    }
    FillAlarmList();
}

void AlarmManager::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The Preferences dialog may have changed it meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        UpdateAutostartNotice();
}

void AlarmManager::UpdateAutostartNotice()
{
    const ToolHost* host = ToolHost::current();
    pnl_Autostart->setVisible(host && !host->startsAtLogin());
}

void AlarmManager::btn_AutostartClick()
{
    ToolHost* host = ToolHost::current();
    if (!host)
        return;
    if (const std::optional<QString> reason = host->startAtLogin()) {
        AskUser(QStringLiteral("Punctora could not be set to start when you log in.\n\n") + *reason,
                MB_ICONINFORMATION);
    }
    UpdateAutostartNotice();
}

void AlarmManager::ShowTimeZoneName()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime now = Clock::now();
    const auto kind = zone.isDaylightTime(now) ? QTimeZone::DaylightTime : QTimeZone::StandardTime;
    lbl_Zone->setText(zone.displayName(kind, QTimeZone::LongName));
}

void AlarmManager::OvcClock1SecondChange()
{
    Panel1->setText(FormatDateTime(QStringLiteral("tt"), Clock::now()));
}

void AlarmManager::RefreshSoundFiles()
{
    FileCombo1->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_MediaVolume);
    const QStringList files =
        QDir(ApplicationDirectory()).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        FileCombo1->addItem(icon, file);
    FileCombo1->setCurrentIndex(files.isEmpty() ? -1 : 0);
}

QTreeWidgetItem* AlarmManager::makeItem(const AlarmRow& row) const
{
    auto* item =
        new QTreeWidgetItem(QStringList{row.timeText, row.dateText, row.description, row.sound});
    item->setData(0, kStoredNameRole, row.storedName);
    item->setData(0, kStoredValueRole, row.storedValue);
    return item;
}

void AlarmManager::FillAlarmList()
{
    const QList<AlarmRow> rows = ListAlarms();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    const QIcon icon(QStringLiteral(":/icons/alarms-16.png"));
    for (const AlarmRow& row : rows) {
        QTreeWidgetItem* item = makeItem(row);
        item->setIcon(0, icon);
        items.append(item);
    }
    lsv_Alarm->setUpdatesEnabled(false);
    lsv_Alarm->clear();
    lsv_Alarm->addTopLevelItems(items);
    lsv_Alarm->setUpdatesEnabled(true);
}

QList<AlarmRow> AlarmManager::listedRows() const
{
    QList<AlarmRow> rows;
    rows.reserve(lsv_Alarm->topLevelItemCount());
    for (int i = 0; i < lsv_Alarm->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lsv_Alarm->topLevelItem(i);
        AlarmRow row;
        row.timeText = item->text(0);
        row.dateText = item->text(1);
        row.description = item->text(2);
        row.sound = item->text(3);
        row.storedName = item->data(0, kStoredNameRole).toString();
        row.storedValue = item->data(0, kStoredValueRole).toString();
        rows.append(row);
    }
    return rows;
}

void AlarmManager::btn_AlarmCreateClick()
{
    const std::optional<QDate> date = oph_Date->date();
    const std::optional<QTime> time = oph_Time->time();
    if (!date || !time) {
        AskUser(QStringLiteral("\"%1\" is not a valid %2.")
                    .arg(!date ? oph_Date->text() : oph_Time->text(),
                         !date ? QStringLiteral("date") : QStringLiteral("time")),
                MB_OK | MB_ICONINFORMATION);
        return;
    }
    const bool daily = CheckBox1->isChecked();
    const QString key = daily ? kDailyKey : DateKey(*date);
    const QString name = TimeKey(*time);
    if (!LookUpAlarm(key, name).isEmpty()) {
        AskUser(QStringLiteral("You already have an alarm set for the selected date and time."),
                MB_OK | MB_ICONINFORMATION);
    } else {
        if (txt_AlarmDescription->text().isEmpty()) {
            txt_AlarmDescription->setText(daily ? QStringLiteral("Daily Alarm set for ") + name
                                                : QStringLiteral("Alarm set for ") +
                                                      DateKey(*date) + u' ' + name);
        }
        // A "|" would end the description in the store: the field shows what is kept.
        txt_AlarmDescription->setText(CleanAlarmDescription(txt_AlarmDescription->text()));
        AddAlarm(key, name,
                 JoinAlarmValue(txt_AlarmDescription->text(), FileCombo1->currentText()));
    }
    FillAlarmList();
}

void AlarmManager::cmb_QuickPickChange(int index)
{
    if (index < 0 || index >= quickPicks().size())
        return;
    const QDateTime moment = Clock::now().addSecs(qint64(quickPicks().at(index).second) * 60);
    oph_Time->setText(TimeKey(moment.time()));
    oph_Date->setText(DateKey(moment.date()));
    btn_AlarmCreateClick();
}

void AlarmManager::btn_AlarmDeleteClick()
{
    QTreeWidgetItem* item = lsv_Alarm->currentItem();
    if (!item || !item->isSelected())
        return;
    delete item;
    try {
        ReplaceAlarms(listedRows());
    } catch (...) {
        // The store kept every alarm: so does the list.
        FillAlarmList();
        throw;
    }
}

void AlarmManager::btn_PlayClick()
{
    QFont font = btn_Play->font();
    if (btn_Play->text() == QLatin1String("Play")) {
        const QString file = FileCombo1->currentText();
        const QString path = ApplicationDirectory() + QDir::separator() + file;
        if (!file.isEmpty() && QFileInfo(path).isFile())
            PlayWaveLoop(path, false);
        btn_Play->setText(QStringLiteral("Stop"));
        font.setBold(true);
    } else {
        PlayWaveLoop(QString(), true);
        btn_Play->setText(QStringLiteral("Play"));
        font.setBold(false);
    }
    btn_Play->setFont(font);
}

void AlarmManager::btn_ZonesClick()
{
    // Deletes itself when closed.
    (new TimeZonesWindow(this))->show();
}

void AlarmManager::btn_UpdateClick()
{
    SynchroniseClock(Panel1, [this] { oph_Time->setTime(Clock::now().time()); });
}

void AlarmManager::btn_CalendarClick()
{
    if (ToolHost* host = ToolHost::current())
        host->openToolWindow(ToolWindow::EventsCalendar);
}

void AlarmManager::btn_TaskClick()
{
    if (ToolHost* host = ToolHost::current())
        host->openToolWindow(ToolWindow::TaskLists);
}

void AlarmManager::btn_HelpClick()
{
    ShowHelpTopic(QStringLiteral("Alarm Manager"));
}

void AlarmManager::setDraft(const AlarmDraft& draft)
{
    txt_AlarmDescription->setText(CleanAlarmDescription(draft.description));
    if (draft.date.isValid())
        oph_Date->setText(DateKey(draft.date));
    if (draft.time.isValid())
        oph_Time->setText(TimeKey(draft.time));
}

void AlarmManager::closeEvent(QCloseEvent* event)
{
    RunGuarded([&] {
        OvcClock1->stop();
        SaveWindowPlacement(kRootPath, this, kPlacementKey, true, true);
        event->accept();
    });
}

} // namespace punctora
