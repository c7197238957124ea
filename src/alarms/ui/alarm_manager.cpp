/*
 * Builds and runs the Alarm Manager window: a create form, a clock showing the system zone, the
 * list of stored alarms and a row of tool buttons. Buttons and the clock face's second tick reach
 * their slots through Guarded. Store changes from any writer arrive through StoreChanges and are
 * folded into one queued list refill. Each non-spontaneous show refreshes the zone, clock, sounds
 * and autostart notice and refills the list, but restores the window placement only on the first
 * show. Creating an alarm reads the fields, may move a passed date forward, makes up a description
 * when needed and adds it in one store call; deleting goes by the keys a row was read from.
 */
#include "alarm_manager.h"

#include "accessibility.h"
#include "alarm_scheduler.h"
#include "clock.h"
#include "clock_face.h"
#include "clock_sync.h"
#include "date_field.h"
#include "date_format.h"
#include "dialog_helpers.h"
#include "guarded.h"
#include "settings_store.h"
#include "shell_services.h"
#include "store_changes.h"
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
#include <QScrollBar>
#include <QStyle>
#include <QTimeZone>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace punctora {

namespace {

// The name under kRootPath where the window placement is restored on the first show and saved on
// close.
const QString kPlacementKey = QStringLiteral("Alarm Window");
// The value name a listed row was read from (see AlarmRow): a Delete goes there.
constexpr int kStoredNameRole = Qt::UserRole;
// The time and date keys of a row, which the list shows in the user's formats.
constexpr int kTimeTextRole = Qt::UserRole + 2;
constexpr int kDateTextRole = Qt::UserRole + 3;

// Makes a push button with an object name, owned by parent through Qt's parent-child tree.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// The list is built once, on the first call, so its texts are translated in the language loaded
// then. Its index order is the combo's item order, which createQuickPickAlarm relies on.
const QList<std::pair<QString, int>>& AlarmManager::quickPicks()
{
    static const QList<std::pair<QString, int>> picks{
        {tr("In 5 minutes"), 5},   {tr("In 10 minutes"), 10}, {tr("In 15 minutes"), 15},
        {tr("In 20 minutes"), 20}, {tr("In 30 minutes"), 30}, {tr("In 45 minutes"), 45},
        {tr("In 1 hour"), 60},     {tr("In 2 hours"), 120}};
    return picks;
}

// The widgets are built first, because every connect below needs the pointers that buildLayout
// sets.
AlarmManager::AlarmManager(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AlarmManager"));
    setWindowTitle(tr("Alarm Manager"));
    buildLayout();

    connect(quickPickCombo, &QComboBox::activated, this,
            Guarded(this, &AlarmManager::createQuickPickAlarm));
    connect(createButton, &QPushButton::clicked, this, Guarded(this, &AlarmManager::createAlarm));
    connect(deleteButton, &QPushButton::clicked, this,
            Guarded(this, &AlarmManager::deleteSelectedAlarm));
    connect(playButton, &QPushButton::clicked, this,
            Guarded(this, &AlarmManager::toggleSoundPreview));
    connect(zonesButton, &QPushButton::clicked, this, Guarded(this, &AlarmManager::openTimeZones));
    connect(syncClockButton, &QPushButton::clicked, this,
            Guarded(this, &AlarmManager::syncClockWithServer));
    connect(calendarButton, &QPushButton::clicked, this,
            Guarded(this, &AlarmManager::openEventsCalendar));
    connect(taskListsButton, &QPushButton::clicked, this,
            Guarded(this, &AlarmManager::openTaskLists));
    connect(helpButton, &QPushButton::clicked, this, Guarded(this, &AlarmManager::showHelp));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(autostartButton, &QPushButton::clicked, this,
            Guarded(this, &AlarmManager::enableStartAtLogin));
    connect(clockFace, &ClockFace::secondChanged, this,
            Guarded(this, &AlarmManager::showCurrentTime));
    connect(StoreChanges::instance(), &StoreChanges::changed, this,
            Guarded(this, &AlarmManager::scheduleRefresh));
    // Any change, typed or made by setText, marks the field as no longer holding the last alarm's
    // text; createAlarmFromFields sets the flag again after its own setText.
    connect(descriptionEdit, &QLineEdit::textChanged, this, [this] { m_descriptionUsed = false; });

    // The fields start at the current date and time.
    const QDateTime now = Clock::now();
    timeField->setTime(now.time());
    dateField->setDate(now.date());
}

AlarmManager::~AlarmManager() = default;

void AlarmManager::buildLayout()
{
    createGroup = new QGroupBox(tr("Create Alarm"), this);
    quickPickCombo = new QComboBox(createGroup);
    quickPickCombo->setObjectName(QStringLiteral("quickPickCombo"));
    for (const auto& [text, minutes] : quickPicks())
        quickPickCombo->addItem(text, minutes);
    // No item starts chosen and the placeholder shows. activated fires even when the same pick is
    // chosen again, so each choice makes an alarm.
    quickPickCombo->setCurrentIndex(-1);
    quickPickCombo->setPlaceholderText(tr("Choose..."));
    descriptionEdit = new QLineEdit(createGroup);
    descriptionEdit->setObjectName(QStringLiteral("descriptionEdit"));
    dateField = new DateField(createGroup);
    dateField->setObjectName(QStringLiteral("dateField"));
    dateField->setTwoDigitYearStart(1980);
    dateField->setDateRange(StorableDates()); // what a date key can hold
    timeField = new TimeField(createGroup);
    timeField->setObjectName(QStringLiteral("timeField"));
    soundCombo = new QComboBox(createGroup);
    soundCombo->setObjectName(QStringLiteral("soundCombo"));
    soundCombo->setMinimumContentsLength(14);
    playButton = button(QStringLiteral("playButton"), tr("Play"), createGroup);
    dailyCheck = new QCheckBox(tr("Daily Alarm"), createGroup);
    dailyCheck->setObjectName(QStringLiteral("dailyCheck"));

    auto* form = new QGridLayout(createGroup);
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, createGroup);
        l->setBuddy(buddy);
        return l;
    };
    form->addWidget(label(tr("&Quick Pick:"), quickPickCombo), 0, 0);
    form->addWidget(quickPickCombo, 0, 1, 1, 3);
    form->addWidget(label(tr("D&escription:"), descriptionEdit), 1, 0);
    form->addWidget(descriptionEdit, 1, 1, 1, 3);
    form->addWidget(label(tr("&Date:"), dateField), 2, 0);
    form->addWidget(dateField, 2, 1);
    form->addWidget(label(tr("&Time:"), timeField), 2, 2);
    form->addWidget(timeField, 2, 3);
    form->addWidget(label(tr("Alarm &Sound:"), soundCombo), 3, 0);
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(soundCombo, 1);
    soundRow->addWidget(playButton);
    form->addLayout(soundRow, 3, 1, 1, 3);
    form->addWidget(dailyCheck, 4, 1, 1, 3);
    form->setColumnStretch(1, 3);
    form->setColumnStretch(3, 2);
    form->setRowStretch(5, 1); // the rows keep together at the top

    clockGroup = new QGroupBox(tr("Time"), this);
    zoneLabel = new QLabel(clockGroup);
    zoneLabel->setObjectName(QStringLiteral("zoneLabel"));
    zoneLabel->setAlignment(Qt::AlignCenter);
    zoneLabel->setWordWrap(true);
    clockFace = new ClockFace(clockGroup);
    clockFace->setObjectName(QStringLiteral("clockFace"));
    clockFace->setMinimumSize(110, 110);
    currentTimeLabel = new QLabel(clockGroup);
    currentTimeLabel->setObjectName(QStringLiteral("currentTimeLabel"));
    currentTimeLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    currentTimeLabel->setAlignment(Qt::AlignCenter);
    auto* timeLayout = new QVBoxLayout(clockGroup);
    timeLayout->addWidget(zoneLabel);
    timeLayout->addWidget(clockFace, 1);
    timeLayout->addWidget(currentTimeLabel);

    createButton = button(QStringLiteral("createButton"), tr("&Create"), this);
    createButton->setDefault(true);
    auto* activeLabel = new QLabel(tr("Active Alarms:"), this);
    alarmList = new QTreeWidget(this);
    alarmList->setObjectName(QStringLiteral("alarmList"));
    alarmList->setRootIsDecorated(false);
    alarmList->setUniformRowHeights(true);
    alarmList->setAllColumnsShowFocus(true);
    alarmList->setSelectionBehavior(QAbstractItemView::SelectRows);
    alarmList->setSelectionMode(QAbstractItemView::SingleSelection);
    alarmList->setAlternatingRowColors(true);
    alarmList->setHeaderLabels({tr("Time"), tr("Date"), tr("Description"), tr("Alarm Sound")});
    alarmList->setColumnWidth(0, 85);
    alarmList->setColumnWidth(1, 85);
    alarmList->setColumnWidth(2, 180);
    alarmList->setColumnWidth(3, 150);
    NameAfterLabel(activeLabel, alarmList);

    zonesButton = button(QStringLiteral("zonesButton"), tr("&Zones"), this);
    syncClockButton = button(QStringLiteral("syncClockButton"), tr("&Update"), this);
    calendarButton = button(QStringLiteral("calendarButton"), tr("C&alendar"), this);
    taskListsButton = button(QStringLiteral("taskListsButton"), tr("Tas&k Lists"), this);
    helpButton = button(QStringLiteral("helpButton"), tr("&Help"), this);
    deleteButton = button(QStringLiteral("deleteButton"), tr("De&lete"), this);
    closeButton = button(QStringLiteral("closeButton"), tr("Close"), this);

    autostartNotice = new QFrame(this);
    autostartNotice->setObjectName(QStringLiteral("autostartNotice"));
    autostartNotice->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto* noticeIcon = new QLabel(autostartNotice);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    noticeIcon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(iconSize, iconSize));
    autostartLabel = new QLabel(tr("Alarms ring only while Punctora runs."), autostartNotice);
    autostartLabel->setObjectName(QStringLiteral("autostartLabel"));
    autostartButton =
        button(QStringLiteral("autostartButton"), tr("Start it when I log in"), autostartNotice);
    auto* notice = new QHBoxLayout(autostartNotice);
    notice->setContentsMargins(6, 3, 6, 3);
    notice->addWidget(noticeIcon);
    notice->addWidget(autostartLabel, 1);
    notice->addWidget(autostartButton);
    // The notice stays hidden until UpdateAutostartNotice shows it on a show or an activation.
    autostartNotice->setVisible(false);

    auto* top = new QHBoxLayout;
    top->addWidget(createGroup, 3);
    top->addWidget(clockGroup, 1);
    auto* listHeader = new QHBoxLayout;
    listHeader->addWidget(activeLabel);
    listHeader->addStretch();
    listHeader->addWidget(createButton);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(deleteButton);
    bottom->addStretch();
    for (QPushButton* b :
         {zonesButton, syncClockButton, calendarButton, taskListsButton, helpButton, closeButton})
        bottom->addWidget(b);
    // From the list along the bottom row as it reads, Delete first.
    SetTabChain({alarmList, deleteButton, zonesButton, syncClockButton, calendarButton,
                 taskListsButton, helpButton, closeButton});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(autostartNotice);
    layout->addLayout(top);
    layout->addLayout(listHeader);
    layout->addWidget(alarmList, 1);
    layout->addLayout(bottom);
    // This size applies to a window with no saved placement; the first show may replace it.
    resize(720, 520);
}

// Spontaneous show events come from the window system, such as un-minimizing; only shows caused by
// show() or setVisible refresh the window.
void AlarmManager::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        QWidget::showEvent(event);
        if (!event->spontaneous())
            prepareToShow();
    });
}

// The zone name and clock come first, then sounds and the notice. Placement and focus on the list
// happen on the first show only. The list is filled last so it reads the store as it is now.
void AlarmManager::prepareToShow()
{
    ShowTimeZoneName();
    clockFace->setMode(ClockFace::Mode::Clock);
    clockFace->start();
    showCurrentTime();
    RefreshSoundFiles();
    UpdateAutostartNotice();
    if (!m_placed) {
        m_placed = true;
        RestoreWindowPlacement(kRootPath, this, kPlacementKey, true, true);
        alarmList->setFocus(Qt::OtherFocusReason);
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
    // Without a host there is nothing to enable, so the notice stays hidden.
    const ToolHost* host = ToolHost::current();
    autostartNotice->setVisible(host && !host->startsAtLogin());
}

void AlarmManager::enableStartAtLogin()
{
    ToolHost* host = ToolHost::current();
    if (!host)
        return;
    // A returned reason means the setting failed. The notice is updated either way and hides only
    // if the host now starts at login.
    if (const std::optional<QString> reason = host->startAtLogin()) {
        AskUser(tr("Punctora could not be set to start when you log in.\n\n") + *reason,
                MB_ICONINFORMATION);
    }
    UpdateAutostartNotice();
}

void AlarmManager::ShowTimeZoneName()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime now = Clock::now();
    // The daylight or standard name is picked for the current moment and refreshed on each show,
    // not each second.
    const auto kind = zone.isDaylightTime(now) ? QTimeZone::DaylightTime : QTimeZone::StandardTime;
    zoneLabel->setText(zone.displayName(kind, QTimeZone::LongName));
}

void AlarmManager::showCurrentTime()
{
    // Called on every secondChanged of the clock face and once on each show.
    currentTimeLabel->setText(FormatDateTime(QStringLiteral("tt"), Clock::now()));
}

void AlarmManager::RefreshSoundFiles()
{
    soundCombo->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_MediaVolume);
    // Only .wav files in the application directory are listed, sorted by name. The first is
    // chosen, or none when there are none, and an alarm stores the chosen file name as its sound.
    const QStringList files =
        QDir(ApplicationDirectory()).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        soundCombo->addItem(icon, file);
    soundCombo->setCurrentIndex(files.isEmpty() ? -1 : 0);
}

// The columns show time and date in the user's formats. The key texts go into item roles: the time
// key and stored value name on column 0, the date key on column 1. FillAlarmList and
// deleteSelectedAlarm read them back from those same columns.
QTreeWidgetItem* AlarmManager::makeItem(const AlarmRow& row) const
{
    auto* item = new QTreeWidgetItem(
        QStringList{row.shownTime(), row.shownDate(), row.description, row.sound});
    item->setData(0, kTimeTextRole, row.timeText);
    item->setData(1, kDateTextRole, row.dateText);
    item->setData(0, kStoredNameRole, row.storedName);
    return item;
}

void AlarmManager::FillAlarmList()
{
    // The selected alarm stays selected (by where it is stored) and the list where it was
    // scrolled to, so a refill for another writer's change does not move the user's place.
    const QTreeWidgetItem* current = alarmList->currentItem();
    const bool hadSelection = current && current->isSelected();
    const auto storedAt = [](const QTreeWidgetItem* item) {
        return std::pair(item->data(1, kDateTextRole).toString(),
                         item->data(0, kStoredNameRole).toString());
    };
    // With no selection the pair stays empty and no row is searched for.
    const auto selected = hadSelection ? storedAt(current) : std::pair<QString, QString>();
    const int scrolled = alarmList->verticalScrollBar()->value();

    const QList<AlarmRow> rows = ListAlarms();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    const QIcon icon(QStringLiteral(":/icons/alarms-16.png"));
    QTreeWidgetItem* reselect = nullptr;
    for (const AlarmRow& row : rows) {
        QTreeWidgetItem* item = makeItem(row);
        item->setIcon(0, icon);
        // The first row stored under the same date key and value name takes the selection; if that
        // alarm is gone, no row is made current.
        if (hadSelection && !reselect && storedAt(item) == selected)
            reselect = item;
        items.append(item);
    }
    // Updates stay off while clearing, adding and restoring, so the list never paints empty or
    // jumps to the top in between.
    alarmList->setUpdatesEnabled(false);
    alarmList->clear();
    alarmList->addTopLevelItems(items);
    if (reselect)
        alarmList->setCurrentItem(reselect);
    // The saved offset is set after the new rows are in; with fewer rows the scroll bar clamps it
    // to its new maximum.
    alarmList->verticalScrollBar()->setValue(scrolled);
    alarmList->setUpdatesEnabled(true);
}

// Several changes in one event-loop turn set the flag once and queue a single refreshFromStore.
void AlarmManager::scheduleRefresh()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(this, Guarded(this, &AlarmManager::refreshFromStore),
                              Qt::QueuedConnection);
}

void AlarmManager::refreshFromStore()
{
    // The flag is cleared before filling, so a change that arrives later queues a new refresh.
    m_refreshQueued = false;
    // A hidden window skips the fill; prepareToShow refills the list on the next show.
    if (isVisible())
        FillAlarmList();
}

void AlarmManager::createAlarm()
{
    createAlarmFromFields(false);
}

// Reads and checks the date and time, settles the date, then keeps or makes up the description and
// adds the alarm. The list is refilled whether or not the add succeeded.
void AlarmManager::createAlarmFromFields(bool quickPick)
{
    const std::optional<QDate> date = dateField->date();
    const std::optional<QTime> time = timeField->time();
    if (!date || !time) {
        // An invalid date is reported before an invalid time.
        AskUser(!date ? tr("\"%1\" is not a valid date.").arg(dateField->text())
                      : tr("\"%1\" is not a valid time.").arg(timeField->text()),
                MB_OK | MB_ICONINFORMATION);
        return;
    }
    const bool daily = dailyCheck->isChecked();
    QDate day = *date;
    const QDateTime now = Clock::now();
    // Daily alarms skip this check. A one-time alarm that CanStillRing rejects is offered at
    // NextRingMoment's date and time instead.
    if (!daily && !CanStillRing(QDateTime(day, *time), now)) {
        // It would never ring: the next time the clock shows that time, if the user agrees.
        const QDateTime next = NextRingMoment(*time, now);
        const QString question =
            tr("%1 has already passed, so the alarm would never ring.\n\nSet it for %2 instead?")
                .arg(ShortDateText(day) + u' ' + ShortTimeText(*time),
                     ShortDateText(next.date()) + u' ' + ShortTimeText(next.time()));
        if (AskUser(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // The date field shows the date actually used.
        day = next.date();
        dateField->setDate(day);
    }
    // A daily alarm goes under the daily key and a one-time alarm under its date key. The value
    // name is the time key, so each key holds one alarm per minute.
    const QString key = daily ? kDailyKey : DateKey(day);
    const QString name = TimeKey(*time);
    QString description = descriptionEdit->text();
    // What the field kept from the last alarm is not this one's: a made-up text names another
    // moment, and a quick pick is a new alarm of its own unless the user typed for it.
    if (m_descriptionUsed && (m_descriptionMadeUp || quickPick))
        description.clear();
    const bool madeUp = description.isEmpty();
    if (madeUp) {
        // In the user's formats, as the fields show them.
        const QString shownTime = ShortTimeText(*time);
        description = daily ? tr("Daily Alarm set for %1").arg(shownTime)
                            : tr("Alarm set for %1 %2").arg(ShortDateText(day), shownTime);
    }
    // A "|" would end the description in the store: the field shows what is kept.
    description = CleanAlarmDescription(description);
    // Checked and added in one transaction: an alarm another copy stored meanwhile is kept.
    if (AddNewAlarm(key, name, JoinAlarmValue(description, soundCombo->currentText()))) {
        // setText can fire textChanged, which clears m_descriptionUsed, so the flag must be set
        // only after it.
        descriptionEdit->setText(description);
        m_descriptionUsed = true;
        m_descriptionMadeUp = madeUp;
    } else {
        AskUser(tr("You already have an alarm set for the selected date and time."),
                MB_OK | MB_ICONINFORMATION);
    }
    FillAlarmList();
}

void AlarmManager::createQuickPickAlarm(int index)
{
    // Rejects the -1 of no choice and any index past the list.
    if (index < 0 || index >= quickPicks().size())
        return;
    // Minutes become seconds in 64 bits. For example, at 23:50 the 15-minute pick gives 00:05 on
    // the next date. Both fields take that value before the normal create runs, so the Daily Alarm
    // check still applies.
    const QDateTime moment = Clock::now().addSecs(qint64(quickPicks().at(index).second) * 60);
    timeField->setTime(moment.time());
    dateField->setDate(moment.date());
    createAlarmFromFields(true);
}

void AlarmManager::deleteSelectedAlarm()
{
    // Nothing happens unless a row is both current and selected.
    const QTreeWidgetItem* item = alarmList->currentItem();
    if (!item || !item->isSelected())
        return;
    // Only that alarm leaves the store, from under the key and name it was read from: what
    // another copy or the command line stored since the list was read stays, and shows now.
    DeleteAlarm(item->data(1, kDateTextRole).toString(), item->data(0, kStoredNameRole).toString());
    FillAlarmList();
}

// The button's own text decides the direction. Stop is shown even when no file was played, so the
// next click sends the stop call with an empty path.
void AlarmManager::toggleSoundPreview()
{
    QFont font = playButton->font();
    if (playButton->text() == QLatin1String("Play")) {
        const QString file = soundCombo->currentText();
        const QString path = ApplicationDirectory() + QDir::separator() + file;
        if (!file.isEmpty() && QFileInfo(path).isFile())
            PlayWaveLoop(path, false);
        playButton->setText(tr("Stop"));
        font.setBold(true);
    } else {
        PlayWaveLoop(QString(), true);
        playButton->setText(tr("Play"));
        font.setBold(false);
    }
    playButton->setFont(font);
}

void AlarmManager::openTimeZones()
{
    // Deletes itself when closed.
    (new TimeZonesWindow(this))->show();
}

void AlarmManager::syncClockWithServer()
{
    // Once the clock is synchronised, the callback puts the corrected current time into the time
    // field.
    SynchroniseClock(currentTimeLabel, [this] { timeField->setTime(Clock::now().time()); });
}

void AlarmManager::openEventsCalendar()
{
    // Without a host the button does nothing.
    if (ToolHost* host = ToolHost::current())
        host->openToolWindow(ToolWindow::EventsCalendar);
}

void AlarmManager::openTaskLists()
{
    if (ToolHost* host = ToolHost::current())
        host->openToolWindow(ToolWindow::TaskLists);
}

void AlarmManager::showHelp()
{
    ShowHelpTopic(QStringLiteral("Alarm Manager"));
}

// An invalid date or time in the draft leaves that field as it was; the description is cleaned as
// a created one is, so the field shows what the store would keep.
void AlarmManager::setDraft(const AlarmDraft& draft)
{
    descriptionEdit->setText(CleanAlarmDescription(draft.description));
    m_descriptionUsed = false; // the same text again is still meant for the next alarm
    if (draft.date.isValid())
        dateField->setDate(draft.date);
    if (draft.time.isValid())
        timeField->setTime(draft.time);
}

// Stops the clock face and saves the placement under the same name the first show restored from;
// the close is always accepted.
void AlarmManager::closeEvent(QCloseEvent* event)
{
    RunGuarded([&] {
        clockFace->stop();
        SaveWindowPlacement(kRootPath, this, kPlacementKey, true, true);
        event->accept();
    });
}

} // namespace punctora
