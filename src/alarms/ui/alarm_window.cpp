#include "alarm_window.h"

#include "alarm_notifier.h"
#include "alarm_sounds.h"
#include "clock_face.h"
#include "guarded.h"
#include "preferences.h"
#include "settings_store.h"
#include "shell_services.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace punctora {

namespace {
const QString kPlacementKey = QStringLiteral("Alarm Form");
constexpr int kDefaultSnoozeIndex = 5; // "10 minutes"
} // namespace

const QList<std::pair<QString, int>>& AlarmWindow::snoozeChoices()
{
    static const QList<std::pair<QString, int>> choices{
        {QStringLiteral("1 minute"), 1},    {QStringLiteral("2 minutes"), 2},
        {QStringLiteral("3 minutes"), 3},   {QStringLiteral("4 minutes"), 4},
        {QStringLiteral("5 minutes"), 5},   {QStringLiteral("10 minutes"), 10},
        {QStringLiteral("15 minutes"), 15}, {QStringLiteral("20 minutes"), 20},
        {QStringLiteral("30 minutes"), 30}, {QStringLiteral("45 minutes"), 45},
        {QStringLiteral("1 hour"), 60}};
    return choices;
}

AlarmWindow::AlarmWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AlarmWindow"));
    setWindowTitle(QStringLiteral("Alarm"));
    setAttribute(Qt::WA_DeleteOnClose);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    Panel1->setBackgroundRole(QPalette::Base);

    OvcClock1 = new ClockFace(Panel1);
    OvcClock1->setObjectName(QStringLiteral("OvcClock1"));
    OvcClock1->setMinimumSize(110, 110);

    Label1 = new QLabel(QStringLiteral("The Following Alarm has Expired:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    QFont bold = Label2->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    Label2->setFont(bold);
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label3 = new QLabel(Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setVisible(false);

    auto* texts = new QVBoxLayout;
    texts->addWidget(Label1);
    texts->addWidget(Label2, 1);
    texts->addStretch();
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->addWidget(OvcClock1, 1);
    panelLayout->addLayout(texts, 2);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    for (const auto& [text, minutes] : snoozeChoices())
        ComboBox1->addItem(text, minutes);
    btn_Snooze = new QPushButton(QStringLiteral("<- Snooze"), this);
    btn_Snooze->setObjectName(QStringLiteral("btn_Snooze"));
    btn_Silence = new QPushButton(QStringLiteral("Silence"), this);
    btn_Silence->setObjectName(QStringLiteral("btn_Silence"));
    btn_Close = new QPushButton(QStringLiteral("Cancel"), this);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ComboBox1);
    buttons->addWidget(btn_Snooze);
    buttons->addStretch();
    buttons->addWidget(btn_Silence);
    buttons->addWidget(btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addLayout(buttons);
    resize(440, 220);

    connect(ComboBox1, &QComboBox::activated, this, Guarded(this, &AlarmWindow::ComboBox1Change));
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this,
            Guarded(this, &AlarmWindow::ComboBox1Change));
    connect(btn_Snooze, &QPushButton::clicked, this, Guarded(this, &AlarmWindow::btn_SnoozeClick));
    connect(btn_Silence, &QPushButton::clicked, this, Guarded(this, &AlarmWindow::btn_SilenceClick));
    connect(btn_Close, &QPushButton::clicked, this, Guarded(this, &AlarmWindow::btn_CloseClick));
    connect(OvcClock1, &ClockFace::secondChanged, this,
            Guarded(this, &AlarmWindow::OvcClock1SecondChange));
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
    Label2->setText(description);
    Label3->setText(soundFile);
}

QString AlarmWindow::soundPath() const
{
    return ApplicationDirectory() + QDir::separator() + Label3->text();
}

void AlarmWindow::setRinging(bool ringing, bool snoozing)
{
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
    AlarmNotifier::instance()->notify(this, Label1->text(), Label2->text());
}

void AlarmWindow::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        QWidget::showEvent(event);
        if (!m_shown) {
            m_shown = true;
            FormShow();
        }
    });
}

void AlarmWindow::FormShow()
{
    RestoreWindowPlacement(kRootPath, this, kPlacementKey, false, false);
    OvcClock1->setMode(ClockFace::Mode::Clock);
    OvcClock1->start();
    if (m_snoozeAtShow >= 0 && m_snoozeAtShow < snoozeChoices().size()) {
        applySnoozeIndex(m_snoozeAtShow);
        btn_SnoozeClick();
        return;
    }
    startSound();
    bool ok = false;
    const int stored = ReadStoredPreference(kSnoozeIndex).toInt(&ok);
    const int index = ok && stored < snoozeChoices().size() ? stored : kDefaultSnoozeIndex;
    applySnoozeIndex(index);
}

void AlarmWindow::applySnoozeIndex(int index)
{
    ComboBox1->setCurrentIndex(index < 0 ? -1 : index);
    if (index < 0)
        ComboBox1->setEditText(QString());
    else
        m_snoozeMinutes = snoozeChoices().at(index).second;
}

int AlarmWindow::selectedIndex() const
{
    // A typed text selects the choice it spells, else none.
    return ComboBox1->findText(ComboBox1->currentText(), Qt::MatchFixedString);
}

void AlarmWindow::ComboBox1Change()
{
    const int index = selectedIndex();
    WritePreference(kSnoozeIndex, QString::number(index));
    if (index >= 0)
        m_snoozeMinutes = snoozeChoices().at(index).second;
}

void AlarmWindow::btn_SnoozeClick()
{
    Label1->setText(QStringLiteral("Snoozing for ") + ComboBox1->currentText() + u'.');
    OvcClock1->stop();
    StopAlarmSound(this);
    AlarmNotifier::instance()->withdraw(this);
    OvcClock1->setMode(ClockFace::Mode::Timer);
    OvcClock1->start();
    setRinging(false, true);
}

void AlarmWindow::OvcClock1SecondChange()
{
    if (OvcClock1->elapsedSeconds() <= qint64(m_snoozeMinutes) * 60)
        return;
    OvcClock1->stop();
    OvcClock1->setMode(ClockFace::Mode::Clock);
    OvcClock1->start();
    Label1->setText(QStringLiteral("Snooze time is over!"));
    startSound();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void AlarmWindow::btn_SilenceClick()
{
    setRinging(false, m_snoozing);
    StopAlarmSound(this);
    AlarmNotifier::instance()->withdraw(this);
}

void AlarmWindow::btn_CloseClick()
{
    if (m_snoozing) {
        // Yes (hide, the snooze goes on) is the default here: Enter must not cancel an alarm.
        const int answer =
            AskUser(QStringLiteral("This alarm is snoozing. Do you want to just hide this alarm?"
                                   "\n\r\n\rClicking the \"No\" button will disable the snooze "
                                   "timer and cancel this alarm."),
                    MB_YESNO | MB_ICONQUESTION);
        if (answer != IDNO) {
            hide();
            return;
        }
        setRinging(m_ringing, false);
    }
    close();
}

void AlarmWindow::closeEvent(QCloseEvent* event)
{
    RunGuarded([&] {
        // FormCloseQuery: a snoozing alarm only hides, to come back when the snooze is over.
        if (m_snoozing) {
            hide();
            event->ignore();
            return;
        }
        setRinging(false, false);
        StopAlarmSound(this);
        AlarmNotifier::instance()->withdraw(this);
        OvcClock1->stop();
        SaveWindowPlacement(kRootPath, this, kPlacementKey, false, false);
        event->accept();
    });
}

void AlarmWindow::onNotificationAction(QObject* window, const QString& action)
{
    if (window != this)
        return;
    if (action == QLatin1String("snooze"))
        btn_SnoozeClick();
    else if (action == QLatin1String("silence"))
        btn_SilenceClick();
}

} // namespace punctora
