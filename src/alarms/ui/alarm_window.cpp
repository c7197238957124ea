/*
 * Builds and runs the window of one ringing alarm. On first show, startAlarm() rings, or goes
 * straight to snoozing when setSnoozeAtShow chose a valid choice. snooze() restarts the clock face
 * as a timer, and ringAgainAfterSnooze, called each second, rings again once the chosen minutes
 * have passed. Silence, snooze and close each stop this window's sound in the shared sound list
 * and withdraw its desktop notification. m_ringing and m_snoozing, changed only through
 * setRinging, decide how Cancel and closing behave. Where a stored alarm was set, the store
 * follows along: ringing, snoozed until a time, or settled once the user has seen to it.
 */
#include "alarm_window.h"

#include "accessibility.h"
#include "alarm_notifier.h"
#include "alarm_sounds.h"
#include "alarm_store.h"
#include "clock.h"
#include "clock_face.h"
#include "guarded.h"
#include "modal_guest.h"
#include "preferences.h"
#include "settings_store.h"
#include "shell_services.h"
#include "window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace punctora {

namespace {
const QString kPlacementKey = QStringLiteral("Alarm Form");
// Index into snoozeChoices(); used when no stored index can be read or it is past the list's end.
constexpr int kDefaultSnoozeIndex = 5; // "10 minutes"
} // namespace

const QList<std::pair<QString, int>>& AlarmWindow::snoozeChoices()
{
    // Built on the first call, so tr() runs then. The order matters, because indexes into this
    // list are written as a preference.
    static const QList<std::pair<QString, int>> choices{
        {tr("1 minute"), 1},    {tr("2 minutes"), 2},   {tr("3 minutes"), 3},
        {tr("4 minutes"), 4},   {tr("5 minutes"), 5},   {tr("10 minutes"), 10},
        {tr("15 minutes"), 15}, {tr("20 minutes"), 20}, {tr("30 minutes"), 30},
        {tr("45 minutes"), 45}, {tr("1 hour"), 60}};
    return choices;
}

AlarmWindow::AlarmWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AlarmWindow"));
    setWindowTitle(tr("Alarm"));
    // Only an accepted close deletes the window; closeEvent ignores the close while snoozing and
    // just hides it.
    setAttribute(Qt::WA_DeleteOnClose);
    MarkAsAlertWindow(this);

    alarmPanel = new QFrame(this);
    alarmPanel->setObjectName(QStringLiteral("alarmPanel"));
    alarmPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    alarmPanel->setAutoFillBackground(true);
    alarmPanel->setBackgroundRole(QPalette::Base);

    clockFace = new ClockFace(alarmPanel);
    clockFace->setObjectName(QStringLiteral("clockFace"));
    clockFace->setMinimumSize(110, 110);

    statusLabel = new QLabel(tr("The Following Alarm has Expired:"), alarmPanel);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    descriptionLabel = new QLabel(alarmPanel);
    descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    descriptionLabel->setWordWrap(true);
    QFont bold = descriptionLabel->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    descriptionLabel->setFont(bold);
    descriptionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    soundFileLabel = new QLabel(alarmPanel);
    soundFileLabel->setObjectName(QStringLiteral("soundFileLabel"));
    soundFileLabel->setVisible(false);

    soundNotice = new QFrame(this);
    soundNotice->setObjectName(QStringLiteral("soundNotice"));
    soundNotice->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto* noticeIcon = new QLabel(soundNotice);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    noticeIcon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    soundNoticeLabel = new QLabel(soundNotice);
    soundNoticeLabel->setObjectName(QStringLiteral("soundNoticeLabel"));
    soundNoticeLabel->setWordWrap(true);
    auto* noticeLayout = new QHBoxLayout(soundNotice);
    noticeLayout->setContentsMargins(6, 3, 6, 3);
    noticeLayout->addWidget(noticeIcon);
    noticeLayout->addWidget(soundNoticeLabel, 1);
    soundNotice->setVisible(false);

    auto* texts = new QVBoxLayout;
    texts->addWidget(statusLabel);
    texts->addWidget(descriptionLabel, 1);
    texts->addStretch();
    auto* panelLayout = new QHBoxLayout(alarmPanel);
    panelLayout->addWidget(clockFace, 1);
    panelLayout->addLayout(texts, 2);

    snoozeCombo = new QComboBox(this);
    snoozeCombo->setObjectName(QStringLiteral("snoozeCombo"));
    // Editable so a choice can be typed; NoInsert keeps typed texts out of the list, and
    // selectedIndex maps a typed text back to a choice.
    snoozeCombo->setEditable(true);
    snoozeCombo->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& [text, minutes] : snoozeChoices())
        snoozeCombo->addItem(text, minutes);
    snoozeCombo->setAccessibleName(tr("Snooze for"));
    snoozeCombo->lineEdit()->setAccessibleName(snoozeCombo->accessibleName());
    snoozeButton = new QPushButton(tr("<- Snooze"), this);
    snoozeButton->setObjectName(QStringLiteral("snoozeButton"));
    silenceButton = new QPushButton(tr("Silence"), this);
    silenceButton->setObjectName(QStringLiteral("silenceButton"));
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(snoozeCombo);
    buttons->addWidget(snoozeButton);
    buttons->addStretch();
    buttons->addWidget(silenceButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(alarmPanel, 1);
    layout->addWidget(soundNotice);
    layout->addLayout(buttons);
    resize(440, 220);
    m_modalGuest = new ModalGuest(this);

    // Both a picked item and a typed text write the choice as a preference for the next alarm.
    connect(snoozeCombo, &QComboBox::activated, this,
            Guarded(this, &AlarmWindow::rememberSnoozeChoice));
    connect(snoozeCombo->lineEdit(), &QLineEdit::textEdited, this,
            Guarded(this, &AlarmWindow::rememberSnoozeChoice));
    connect(snoozeButton, &QPushButton::clicked, this, Guarded(this, &AlarmWindow::snooze));
    connect(silenceButton, &QPushButton::clicked, this, Guarded(this, &AlarmWindow::silence));
    connect(cancelButton, &QPushButton::clicked, this, Guarded(this, &AlarmWindow::cancelAlarm));
    // ringAgainAfterSnooze compares the face's elapsed seconds with the snooze length on each
    // tick.
    connect(clockFace, &ClockFace::secondChanged, this,
            Guarded(this, &AlarmWindow::ringAgainAfterSnooze));
    // The sound system may refuse a sound a moment after it was asked for.
    connect(clockFace, &ClockFace::secondChanged, this,
            Guarded(this, &AlarmWindow::updateSoundNotice));
    // Every Alarm window hears every action; onNotificationAction keeps only those meant for
    // itself.
    connect(AlarmNotifier::instance(), &AlarmNotifier::notificationAction, this,
            Guarded(this, &AlarmWindow::onNotificationAction));
}

AlarmWindow::~AlarmWindow()
{
    // Also when destroyed with the main window at exit, without its close handling.
    StopAlarmSound(this);
    AlarmNotifier::instance()->withdraw(this);
}

void AlarmWindow::setAlarm(const QString& description, const QString& soundFile)
{
    descriptionLabel->setText(description);
    soundFileLabel->setText(soundFile);
}

void AlarmWindow::setStoredAlarm(const QString& dateKeyOrDaily, const QString& timeKey)
{
    m_storedDateKey = dateKeyOrDaily;
    m_storedTimeKey = timeKey;
}

void AlarmWindow::bringForward()
{
    // A modal dialog open now would block the window and keep it behind itself.
    m_modalGuest->followActiveModal();
    // Clears only the minimised flag, so maximised or full-screen stays as it was.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void AlarmWindow::settleStoredAlarm()
{
    // Without setStoredAlarm the time key is empty and the store is left alone.
    if (m_storedTimeKey.isEmpty())
        return;
    SettleRungAlarm(m_storedDateKey, m_storedTimeKey);
    // A daily alarm stays in the store, so only a one-time alarm reports a changed store.
    if (m_storedDateKey != kDailyKey)
        Q_EMIT storeChanged();
}

QString AlarmWindow::soundPath() const
{
    // The label holds the bare file name from setAlarm; the path is that name in the application
    // directory.
    return ApplicationDirectory() + QDir::separator() + soundFileLabel->text();
}

void AlarmWindow::setRinging(bool ringing, bool snoozing)
{
    // ringingChanged is emitted only on a real change.
    if (ringing == m_ringing && snoozing == m_snoozing)
        return;
    m_ringing = ringing;
    m_snoozing = snoozing;
    Q_EMIT ringingChanged();
}

void AlarmWindow::startSound()
{
    setRinging(true, false);
    StartAlarmSound(this, soundPath());
    // The reason is asked for right after starting the sound; an empty reason hides the notice.
    showSoundNotice(SoundSilenceReason());
    notifyDesktop();
}

void AlarmWindow::showSoundNotice(const QString& reason)
{
    m_silenceReason = reason;
    soundNoticeLabel->setText(tr("This alarm cannot be heard. %1").arg(reason));
    soundNotice->setVisible(!reason.isEmpty());
}

void AlarmWindow::notifyDesktop()
{
    QString body = descriptionLabel->text();
    // The notification carries the same notice text, and asks for the desktop's sound exactly when
    // there is a reason.
    if (!m_silenceReason.isEmpty())
        body += u'\n' + soundNoticeLabel->text();
    // Where our sound cannot be heard, the desktop's own alarm sound may be.
    AlarmNotifier::instance()->notify(this, statusLabel->text(), body, !m_silenceReason.isEmpty());
}

void AlarmWindow::updateSoundNotice()
{
    // A window that is not ringing shows no notice, so snoozing or silencing hides it.
    const QString reason = m_ringing ? SoundSilenceReason() : QString();
    // An unchanged reason returns here, so the per-second call does not post the notification
    // again each tick.
    if (reason == m_silenceReason)
        return;
    showSoundNotice(reason);
    // Posting again replaces the window's notification, because notify() reuses its id.
    if (m_ringing)
        notifyDesktop();
}

void AlarmWindow::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        QWidget::showEvent(event);
        // startAlarm runs on the first show only; later shows, such as after a snooze hid the
        // window, leave the state alone.
        if (!m_shown) {
            m_shown = true;
            startAlarm();
        }
        // A ringing alarm is spoken at once, whatever has the focus.
        if (!event->spontaneous())
            AnnounceAlert(this);
    });
}

void AlarmWindow::startAlarm()
{
    // The stored place is restored first, so the cascade starts from it.
    RestoreWindowPlacement(kRootPath, this, kPlacementKey, false, false);
    placeBesideOtherAlarms();
    clockFace->setMode(ClockFace::Mode::Clock);
    clockFace->start();
    // An index outside the choices, the default -1 among them, means ring now. Example:
    // setSnoozeAtShow(5) snoozes for 10 minutes without any sound.
    if (m_snoozeAtShow >= 0 && m_snoozeAtShow < snoozeChoices().size()) {
        applySnoozeIndex(m_snoozeAtShow);
        snooze();
        return;
    }
    startSound();
    bool ok = false;
    // The preference may be unreadable, too large or -1. Example: "3" gives 4 minutes; "99" falls
    // back to index 5; "-1" passes the check, and applySnoozeIndex empties the field and keeps the
    // current minutes.
    const int stored = ReadStoredPreference(kSnoozeIndex).toInt(&ok);
    const int index = ok && stored < snoozeChoices().size() ? stored : kDefaultSnoozeIndex;
    applySnoozeIndex(index);
}

void AlarmWindow::placeBesideOtherAlarms()
{
    // Alarms of one minute open together, each at the same stored place: a cascade instead.
    QList<QPoint> taken;
    // Only other visible Alarm windows count; their top-left corners are the places to avoid.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && qobject_cast<const AlarmWindow*>(window) && window->isVisible())
            taken.append(window->geometry().topLeft());
    }
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    setGeometry(QRect(CascadedPosition(geometry().topLeft(), taken, step), size()));
}

void AlarmWindow::applySnoozeIndex(int index)
{
    // With -1 no choice is selected and the field is emptied; m_snoozeMinutes keeps its value.
    snoozeCombo->setCurrentIndex(index < 0 ? -1 : index);
    if (index < 0)
        snoozeCombo->setEditText(QString());
    else
        m_snoozeMinutes = snoozeChoices().at(index).second;
}

int AlarmWindow::selectedIndex() const
{
    // A typed text selects the choice it spells, else none.
    return snoozeCombo->findText(snoozeCombo->currentText(), Qt::MatchFixedString);
}

void AlarmWindow::rememberSnoozeChoice()
{
    const int index = selectedIndex();
    // -1 is written too, so the next alarm opens with an empty field rather than the default.
    WritePreference(kSnoozeIndex, QString::number(index));
    // A typed text that matches no choice leaves the previous minutes in force.
    if (index >= 0)
        m_snoozeMinutes = snoozeChoices().at(index).second;
}

void AlarmWindow::snooze()
{
    // currentText may be any typed text; the length actually used is m_snoozeMinutes.
    statusLabel->setText(tr("Snoozing for %1.").arg(snoozeCombo->currentText()));
    // The face is restarted in timer mode, which is what ringAgainAfterSnooze measures the snooze
    // against.
    clockFace->stop();
    StopAlarmSound(this);
    AlarmNotifier::instance()->withdraw(this);
    clockFace->setMode(ClockFace::Mode::Timer);
    clockFace->start();
    // With ringing false, updateSoundNotice below hides the notice.
    setRinging(false, true);
    updateSoundNotice();
    // Kept with the alarm, so an exit before the snooze is over does not lose it.
    if (!m_storedTimeKey.isEmpty()) {
        const QDateTime now = Clock::now();
        // Example: 10 minutes snoozed at 07:00:00 stores 07:10:00 as the end.
        MarkAlarmSnoozed(m_storedDateKey, m_storedTimeKey, now,
                         now.addSecs(qint64(m_snoozeMinutes) * 60));
    }
}

void AlarmWindow::ringAgainAfterSnooze()
{
    // Example: a 10-minute snooze returns here up to 600 elapsed seconds and rings again at 601.
    if (clockFace->elapsedSeconds() <= qint64(m_snoozeMinutes) * 60)
        return;
    clockFace->stop();
    clockFace->setMode(ClockFace::Mode::Clock);
    clockFace->start();
    statusLabel->setText(tr("Snooze time is over!"));
    startSound();
    // The store notes the alarm as ringing again from now.
    if (!m_storedTimeKey.isEmpty())
        MarkAlarmRinging(m_storedDateKey, m_storedTimeKey, Clock::now());
    bringForward();
}

void AlarmWindow::silence()
{
    // Read before setRinging clears it, because only silencing a ringing alarm settles it in the
    // store.
    const bool wasRinging = m_ringing;
    setRinging(false, m_snoozing);
    StopAlarmSound(this);
    AlarmNotifier::instance()->withdraw(this);
    updateSoundNotice();
    // Heard: the alarm is done with. Silence while it snoozes leaves the snooze as it is.
    if (wasRinging)
        settleStoredAlarm();
}

void AlarmWindow::cancelAlarm()
{
    if (m_snoozing) {
        // Yes (hide, the snooze goes on) is the default here: Enter must not cancel an alarm.
        // The line breaks stay out of the texts: the translation files cannot hold a "\r".
        const int answer =
            AskUser(tr("This alarm is snoozing. Do you want to just hide this alarm?") +
                        QStringLiteral("\n\r\n\r") +
                        tr("Clicking the \"No\" button will disable the snooze "
                           "timer and cancel this alarm."),
                    MB_YESNO | MB_ICONQUESTION);
        // Any answer but No hides the window and keeps the snooze running.
        if (answer != IDNO) {
            hide();
            return;
        }
        // Snoozing is cleared first; otherwise closeEvent would only hide the window again.
        setRinging(m_ringing, false);
    }
    close();
}

void AlarmWindow::closeEvent(QCloseEvent* event)
{
    RunGuarded([&] {
        // Closing: a snoozing alarm only hides, to come back when the snooze is over.
        if (m_snoozing) {
            hide();
            event->ignore();
            return;
        }
        setRinging(false, false);
        StopAlarmSound(this);
        AlarmNotifier::instance()->withdraw(this);
        clockFace->stop();
        // The place is saved only on an accepted close, not when a snoozing window hides.
        SaveWindowPlacement(kRootPath, this, kPlacementKey, false, false);
        event->accept();
        // Every accepted close settles the stored alarm, a cancelled snooze included.
        settleStoredAlarm();
    });
}

void AlarmWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape silences, as the Silence button does; closing takes Cancel or the close box.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        RunGuarded([this] { silence(); });
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AlarmWindow::event(QEvent* event)
{
    // A modal dialog opened while it rings: into that dialog, once the blocking is done.
    if (event->type() == QEvent::WindowBlocked && m_ringing) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_ringing && isVisible())
                    RunGuarded([this] { bringForward(); });
            },
            Qt::QueuedConnection);
    }
    // The event is always passed on, so Qt's own blocking still takes place.
    return QWidget::event(event);
}

void AlarmWindow::onNotificationAction(QObject* window, const QString& action)
{
    if (window != this)
        return;
    // An unknown action name does nothing.
    if (action == QLatin1String("snooze"))
        snooze();
    else if (action == QLatin1String("silence"))
        silence();
}

} // namespace punctora
