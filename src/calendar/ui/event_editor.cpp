#include "event_editor.h"

#include "dialog_helpers.h"

#include "date_field.h"
#include "guarded.h"
#include "icon_grid.h"
#include "shell_services.h"
#include "time_field.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace punctora {

namespace {

// Radio item i of the frequency group files the event under this format.
const std::array<QString, 4>& frequencyFormats()
{
    static const std::array<QString, 4> formats = {kFormatThisDayOnly, kFormatWeekly,
                                                   kFormatMonthly, kFormatYearly};
    return formats;
}

const QString kYes = QStringLiteral("Yes");

} // namespace

EventEditor::EventEditor(QWidget* parent, std::optional<EventEntry> editedRow,
                             const EventImageList* images)
    : QDialog(parent), m_editedRow(std::move(editedRow))
{
    setObjectName(QStringLiteral("EventEditor"));
    setWindowTitle(tr("Event"));
    m_images = images ? *images : EventImageList::load(ApplicationDirectory());
    buildLayout();
    Grid2->setImages(m_images);
    RadioGroup1->button(0)->setChecked(true);
}

void EventEditor::buildLayout()
{
    oph_Date = new DateField(this);
    oph_Date->setObjectName(QStringLiteral("oph_Date"));
    // Two-digit years around the current year, so the date keys that openers fill in
    // (e.g. today's "12/15/26") read back as the dates they came from.
    oph_Date->setTwoDigitYears(TwoDigitYears{});
    oph_Time = new TimeField(this);
    oph_Time->setObjectName(QStringLiteral("oph_Time"));
    txt_Description = new QPlainTextEdit(this);
    txt_Description->setObjectName(QStringLiteral("txt_Description"));
    txt_Description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_Description->setTabChangesFocus(true);
    txt_Location = new QLineEdit(this);
    txt_Location->setObjectName(QStringLiteral("txt_Location"));
    Grid2 = new IconGrid(this);
    Grid2->setObjectName(QStringLiteral("Grid2"));

    auto* gbxFrequency = new QGroupBox(tr("Frequency"), this);
    RadioGroup1 = new QButtonGroup(gbxFrequency);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto* frequencyLayout = new QVBoxLayout(gbxFrequency);
    frequencyLayout->setContentsMargins(6, 2, 6, 2);
    frequencyLayout->setSpacing(1);
    const QStringList frequencyItems = {tr("This Day Only"), tr("Weekly"), tr("Monthly"),
                                        tr("Yearly")};
    for (int i = 0; i < frequencyItems.size(); ++i) {
        auto* radio = new QRadioButton(frequencyItems.at(i), gbxFrequency);
        RadioGroup1->addButton(radio, i);
        frequencyLayout->addWidget(radio);
    }

    auto* gbxReminders = new QGroupBox(tr("Reminders"), this);
    chk_DayBefore = new QCheckBox(tr("Day Before"), gbxReminders);
    chk_WeekBefore = new QCheckBox(tr("Week Before"), gbxReminders);
    chk_2WeeksBefore = new QCheckBox(tr("2 Weeks Before"), gbxReminders);
    chk_MonthBefore = new QCheckBox(tr("Month Before"), gbxReminders);
    auto* remindersLayout = new QGridLayout(gbxReminders);
    chk_DayBefore->setObjectName(QStringLiteral("chk_DayBefore"));
    chk_WeekBefore->setObjectName(QStringLiteral("chk_WeekBefore"));
    chk_2WeeksBefore->setObjectName(QStringLiteral("chk_2WeeksBefore"));
    chk_MonthBefore->setObjectName(QStringLiteral("chk_MonthBefore"));
    remindersLayout->setContentsMargins(6, 2, 6, 2);
    remindersLayout->setVerticalSpacing(0);
    remindersLayout->addWidget(chk_DayBefore, 0, 0);
    remindersLayout->addWidget(chk_WeekBefore, 1, 0);
    remindersLayout->addWidget(chk_2WeeksBefore, 0, 1);
    remindersLayout->addWidget(chk_MonthBefore, 1, 1);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);

    auto* lblDate = new QLabel(tr("Date:"), frame);
    lblDate->setBuddy(oph_Date);
    auto* lblTime = new QLabel(tr("Time:"), frame);
    lblTime->setBuddy(oph_Time);
    auto* dateTimeRow = new QHBoxLayout;
    dateTimeRow->addWidget(lblDate);
    dateTimeRow->addWidget(oph_Date, 3);
    dateTimeRow->addSpacing(12);
    dateTimeRow->addWidget(lblTime);
    dateTimeRow->addWidget(oph_Time, 2);
    dateTimeRow->addStretch(1);

    auto* lblDescription = new QLabel(tr("Description:"), frame);
    lblDescription->setBuddy(txt_Description);
    auto* lblLocation = new QLabel(tr("Location:"), frame);
    lblLocation->setBuddy(txt_Location);
    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(lblLocation);
    locationRow->addWidget(txt_Location, 1);
    txt_Description->setMinimumHeight(40);
    gbxFrequency->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    gbxReminders->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(lblDescription);
    left->addWidget(txt_Description, 1);
    left->addSpacing(2);
    left->addLayout(locationRow);
    left->addSpacing(2);
    left->addWidget(gbxFrequency);

    auto* lblIcon = new QLabel(tr("Icon:"), frame);
    lblIcon->setBuddy(Grid2);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(lblIcon);
    right->addWidget(Grid2, 1);
    right->addSpacing(4);
    right->addWidget(gbxReminders);
    Grid2->setFixedWidth(Grid2->sizeHint().width());

    auto* frameLayout = new QGridLayout(frame);
    frameLayout->setContentsMargins(6, 6, 6, 6);
    frameLayout->setVerticalSpacing(6);
    frameLayout->setHorizontalSpacing(8);
    frameLayout->addLayout(dateTimeRow, 0, 0, 1, 2);
    frameLayout->addLayout(left, 1, 0);
    frameLayout->addLayout(right, 1, 1);
    frameLayout->setColumnStretch(0, 1);

    btn_Help = new QPushButton(tr("&Help"), this);
    btn_Help->setObjectName(QStringLiteral("btn_Help"));
    btn_Save = new QPushButton(tr("&Save"), this);
    btn_Save->setObjectName(QStringLiteral("btn_Save"));
    btn_Cancel = new QPushButton(tr("&Cancel"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btn_Help, btn_Save, btn_Cancel}) {
        b->setAutoDefault(false); // no default button: Enter never saves by surprise
        b->setDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    // The designed size, or what the desktop's font needs where that is more.
    setFixedSize(QSize(421, 293).expandedTo(layout->minimumSize()));

    connect(btn_Save, &QPushButton::clicked, this, Guarded(this, &EventEditor::btn_SaveClick));
    connect(btn_Cancel, &QPushButton::clicked, this,
            Guarded(this, &EventEditor::btn_CancelClick));
    connect(btn_Help, &QPushButton::clicked, this, Guarded(this, &EventEditor::btn_HelpClick));

    // Reading order: the date and time row, the left column, the icon grid and the reminders
    // (down each of their columns), then the buttons.
    QList<QWidget*> tabChain = {oph_Date, oph_Time, txt_Description, txt_Location};
    for (QAbstractButton* radio : RadioGroup1->buttons())
        tabChain.append(radio);
    tabChain.append({Grid2, chk_DayBefore, chk_WeekBefore, chk_2WeeksBefore, chk_MonthBefore,
                     btn_Help, btn_Save, btn_Cancel});
    SetTabChain(tabChain);
}

void EventEditor::setFieldsFromEntry(const EventEntry& entry)
{
    oph_Date->setText(entry.listedDateKey);
    oph_Time->setText(entry.timeKey);
    txt_Description->setPlainText(entry.description);
    txt_Location->setText(entry.location);
    const std::array<QCheckBox*, 4> boxes = reminderBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(entry.reminders[i] == kYes);
    const auto& formats = frequencyFormats();
    const auto it = std::find(formats.begin(), formats.end(), entry.frequencyFormat);
    if (it != formats.end())
        RadioGroup1->button(int(it - formats.begin()))->setChecked(true);
    Grid2->setCurrentIconNumber(entry.iconNumber);
}

void EventEditor::setDateText(const QString& dateKey)
{
    oph_Date->setText(dateKey);
}

void EventEditor::setTimeText(const QString& timeKey)
{
    oph_Time->setText(timeKey);
}

void EventEditor::setDate(const QDate& date)
{
    oph_Date->setDate(date);
}

QString EventEditor::chosenFrequencyFormat() const
{
    const int id = RadioGroup1->checkedId();
    return frequencyFormats().at(id >= 0 ? size_t(id) : 0);
}

std::array<QCheckBox*, 4> EventEditor::reminderBoxes() const
{
    return {chk_DayBefore, chk_WeekBefore, chk_2WeeksBefore, chk_MonthBefore};
}

void EventEditor::btn_SaveClick()
{
    // The fields refuse malformed typing, but a field can still be incomplete ("3/" or
    // empty): then nothing is stored and the user can correct it.
    const std::optional<QDate> date = oph_Date->date();
    if (!date) {
        AskUser(tr("Please enter a valid date for this event."), MB_OK | MB_ICONINFORMATION);
        oph_Date->setFocus();
        return;
    }
    const std::optional<QTime> time = oph_Time->time();
    if (!time) {
        AskUser(tr("Please enter a valid time for this event."), MB_OK | MB_ICONINFORMATION);
        oph_Time->setFocus();
        return;
    }
    const QString description = txt_Description->toPlainText();
    if (description.isEmpty()) {
        AskUser(tr("You must enter a description before saving this new event."),
                MB_OK | MB_ICONINFORMATION);
        txt_Description->setFocus();
        return;
    }

    const QString format = chosenFrequencyFormat();
    const QString dayKey = DayKey(*date, format);
    const QString timeKey = TimeKey(*time);
    const int iconNumber = Grid2->currentIconNumber();
    const std::array<QCheckBox*, 4> boxes = reminderBoxes();

    if (isEditMode()) {
        EventEntry row;
        row.timeKey = timeKey;
        row.description = description;
        row.location = txt_Location->text();
        row.listedDayKey = dayKey;
        row.iconNumber = iconNumber;
        for (size_t i = 0; i < boxes.size(); ++i)
            row.reminders[i] = boxes[i]->isChecked() ? kYes : QString();
        row.frequencyFormat = format;
        row.listedDateKey = DateKey(*date);
        m_savedRow = row;
        accept();
        return;
    }

    if (EventExists(dayKey, timeKey) &&
        AskUser(tr("You already have an event for this date and time. Do you want to replace "
                   "it?"),
                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    std::array<bool, 4> reminders{};
    for (size_t i = 0; i < boxes.size(); ++i)
        reminders[i] = boxes[i]->isChecked();
    // A wall-clock moment without a zone: a time that a daylight-saving change skips stays
    // the time the user typed.
    const QDateTime when(*date, *time, Qt::UTC);
    AddEvent(when, format, description, txt_Location->text(), reminders, iconNumber);
    accept();
}

void EventEditor::btn_CancelClick()
{
    reject();
}

void EventEditor::btn_HelpClick()
{
    ShowHelpTopic(QStringLiteral("Adding Events"));
}

void EventEditor::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        QDialog::showEvent(event);
        if (m_centred)
            return;
        m_centred = true;
        if (const QScreen* s = screen()) {
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    });
}

void EventEditor::keyPressEvent(QKeyEvent* event)
{
    RunGuarded([&] {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            btn_Cancel->click();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

} // namespace punctora
