/*
 * Dialog that adds a new event to the store or edits one row of the day list. The constructor
 * takes the caller's image list, or loads one from the application directory, builds the widgets,
 * hands the images to the icon grid and checks "This Day Only". Callers may then fill the fields
 * through setFieldsFromEntry, setDate, setDateText or setTimeText. saveEvent checks the date, then
 * the time, then the description, and focuses the first field that fails. In edit mode it only
 * leaves the row in m_savedRow for the caller. Otherwise it asks before replacing an event with
 * the same day and time key, then calls AddEvent. Both paths end in accept.
 */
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
    // The order must match the radio ids 0 to 3 given in buildLayout; chosenFrequencyFormat and
    // setFieldsFromEntry both index this array by that id.
    static const std::array<QString, 4> formats = {kFormatThisDayOnly, kFormatWeekly,
                                                   kFormatMonthly, kFormatYearly};
    return formats;
}

// A reminder flag is stored as this text when set and as an empty string when not.
const QString kYes = QStringLiteral("Yes");

} // namespace

EventEditor::EventEditor(QWidget* parent, std::optional<EventEntry> editedRow,
                         const EventImageList* images)
    : QDialog(parent), m_editedRow(std::move(editedRow))
{
    setObjectName(QStringLiteral("EventEditor"));
    setWindowTitle(tr("Event"));
    // A null images pointer falls back to loading the list from the application directory.
    m_images = images ? *images : EventImageList::load(ApplicationDirectory());
    // buildLayout creates iconGrid, so it must run before setImages.
    buildLayout();
    iconGrid->setImages(m_images);
    // Starts on "This Day Only" so there is always a checked id; setFieldsFromEntry may pick
    // another.
    frequencyGroup->button(0)->setChecked(true);
}

void EventEditor::buildLayout()
{
    dateField = new DateField(this);
    dateField->setObjectName(QStringLiteral("dateField"));
    // Two-digit years around the current year, so the date keys that openers fill in
    // (e.g. today's "12/15/26") read back as the dates they came from.
    dateField->setTwoDigitYears(TwoDigitYears{});
    dateField->setDateRange(StorableDates()); // what a date key can hold
    timeField = new TimeField(this);
    timeField->setObjectName(QStringLiteral("timeField"));
    descriptionEdit = new QPlainTextEdit(this);
    descriptionEdit->setObjectName(QStringLiteral("descriptionEdit"));
    descriptionEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus instead of inserting a tab, keeping the tab chain below usable.
    descriptionEdit->setTabChangesFocus(true);
    locationEdit = new QLineEdit(this);
    locationEdit->setObjectName(QStringLiteral("locationEdit"));
    iconGrid = new IconGrid(this);
    iconGrid->setObjectName(QStringLiteral("iconGrid"));

    auto* frequencyBox = new QGroupBox(tr("Frequency"), this);
    frequencyGroup = new QButtonGroup(frequencyBox);
    frequencyGroup->setObjectName(QStringLiteral("frequencyGroup"));
    auto* frequencyLayout = new QVBoxLayout(frequencyBox);
    frequencyLayout->setContentsMargins(6, 2, 6, 2);
    frequencyLayout->setSpacing(1);
    const QStringList frequencyItems = {tr("This Day Only"), tr("Weekly"), tr("Monthly"),
                                        tr("Yearly")};
    // Each radio's id is its index, which is the index into frequencyFormats.
    for (int i = 0; i < frequencyItems.size(); ++i) {
        auto* radio = new QRadioButton(frequencyItems.at(i), frequencyBox);
        frequencyGroup->addButton(radio, i);
        frequencyLayout->addWidget(radio);
    }

    auto* remindersBox = new QGroupBox(tr("Reminders"), this);
    dayBeforeCheck = new QCheckBox(tr("Day Before"), remindersBox);
    weekBeforeCheck = new QCheckBox(tr("Week Before"), remindersBox);
    twoWeeksBeforeCheck = new QCheckBox(tr("2 Weeks Before"), remindersBox);
    monthBeforeCheck = new QCheckBox(tr("Month Before"), remindersBox);
    auto* remindersLayout = new QGridLayout(remindersBox);
    dayBeforeCheck->setObjectName(QStringLiteral("dayBeforeCheck"));
    weekBeforeCheck->setObjectName(QStringLiteral("weekBeforeCheck"));
    twoWeeksBeforeCheck->setObjectName(QStringLiteral("twoWeeksBeforeCheck"));
    monthBeforeCheck->setObjectName(QStringLiteral("monthBeforeCheck"));
    remindersLayout->setContentsMargins(6, 2, 6, 2);
    remindersLayout->setVerticalSpacing(0);
    // Two columns of two: Day and Week Before on the left, 2 Weeks and Month Before on the right.
    remindersLayout->addWidget(dayBeforeCheck, 0, 0);
    remindersLayout->addWidget(weekBeforeCheck, 1, 0);
    remindersLayout->addWidget(twoWeeksBeforeCheck, 0, 1);
    remindersLayout->addWidget(monthBeforeCheck, 1, 1);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);

    auto* dateLabel = new QLabel(tr("Date:"), frame);
    dateLabel->setBuddy(dateField);
    auto* timeLabel = new QLabel(tr("Time:"), frame);
    timeLabel->setBuddy(timeField);
    auto* dateTimeRow = new QHBoxLayout;
    dateTimeRow->addWidget(dateLabel);
    dateTimeRow->addWidget(dateField, 3);
    dateTimeRow->addSpacing(12);
    dateTimeRow->addWidget(timeLabel);
    dateTimeRow->addWidget(timeField, 2);
    dateTimeRow->addStretch(1);

    auto* descriptionLabel = new QLabel(tr("Description:"), frame);
    descriptionLabel->setBuddy(descriptionEdit);
    auto* locationLabel = new QLabel(tr("Location:"), frame);
    locationLabel->setBuddy(locationEdit);
    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(locationLabel);
    locationRow->addWidget(locationEdit, 1);
    descriptionEdit->setMinimumHeight(40);
    frequencyBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    remindersBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(descriptionLabel);
    left->addWidget(descriptionEdit, 1);
    left->addSpacing(2);
    left->addLayout(locationRow);
    left->addSpacing(2);
    left->addWidget(frequencyBox);

    auto* iconLabel = new QLabel(tr("Icon:"), frame);
    iconLabel->setBuddy(iconGrid);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(iconLabel);
    right->addWidget(iconGrid, 1);
    right->addSpacing(4);
    right->addWidget(remindersBox);
    // The grid is pinned to its preferred width, so only column 0 (stretch set below) takes spare
    // width.
    iconGrid->setFixedWidth(iconGrid->sizeHint().width());

    auto* frameLayout = new QGridLayout(frame);
    frameLayout->setContentsMargins(6, 6, 6, 6);
    frameLayout->setVerticalSpacing(6);
    frameLayout->setHorizontalSpacing(8);
    // The date and time row spans both columns above the left and right stacks.
    frameLayout->addLayout(dateTimeRow, 0, 0, 1, 2);
    frameLayout->addLayout(left, 1, 0);
    frameLayout->addLayout(right, 1, 1);
    frameLayout->setColumnStretch(0, 1);

    helpButton = new QPushButton(tr("&Help"), this);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    saveButton = new QPushButton(tr("&Save"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    cancelButton = new QPushButton(tr("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {helpButton, saveButton, cancelButton}) {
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

    // The buttons reach their slots through Guarded.
    connect(saveButton, &QPushButton::clicked, this, Guarded(this, &EventEditor::saveEvent));
    connect(cancelButton, &QPushButton::clicked, this, Guarded(this, &EventEditor::cancelEditing));
    connect(helpButton, &QPushButton::clicked, this, Guarded(this, &EventEditor::showHelp));

    // Reading order: the date and time row, the left column, the icon grid and the reminders
    // (down each of their columns), then the buttons.
    QList<QWidget*> tabChain = {dateField, timeField, descriptionEdit, locationEdit};
    // Radios come back in id order, so the chain runs top to bottom through the frequency box.
    for (QAbstractButton* radio : frequencyGroup->buttons())
        tabChain.append(radio);
    tabChain.append({iconGrid, dayBeforeCheck, weekBeforeCheck, twoWeeksBeforeCheck,
                     monthBeforeCheck, helpButton, saveButton, cancelButton});
    // The assembled order is handed to SetTabChain.
    SetTabChain(tabChain);
}

void EventEditor::setFieldsFromEntry(const EventEntry& entry)
{
    // The fields show the user's formats; keys that read in no format as they are.
    if (const std::optional<QDate> date = ParseDateKey(entry.listedDateKey))
        dateField->setDate(*date);
    else
        dateField->setText(entry.listedDateKey);
    if (const std::optional<QTime> time = ParseTimeKey(entry.timeKey))
        timeField->setTime(*time);
    else
        timeField->setText(entry.timeKey);
    descriptionEdit->setPlainText(entry.description);
    locationEdit->setText(entry.location);
    // Box i is checked only when flag i is exactly "Yes".
    const std::array<QCheckBox*, 4> boxes = reminderBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(entry.reminders[i] == kYes);
    const auto& formats = frequencyFormats();
    const auto it = std::find(formats.begin(), formats.end(), entry.frequencyFormat);
    // A format not among the four leaves the currently checked radio as it is.
    if (it != formats.end())
        frequencyGroup->button(int(it - formats.begin()))->setChecked(true);
    // Selects the cell for the entry's icon number in the grid.
    iconGrid->setCurrentIconNumber(entry.iconNumber);
}

void EventEditor::setDateText(const QString& text)
{
    dateField->setText(text);
}

void EventEditor::setTimeText(const QString& text)
{
    timeField->setText(text);
}

void EventEditor::setDate(const QDate& date)
{
    dateField->setDate(date);
}

QString EventEditor::chosenFrequencyFormat() const
{
    const int id = frequencyGroup->checkedId();
    // checkedId is -1 when no radio is checked, which falls back to index 0, "This Day Only".
    return frequencyFormats().at(id >= 0 ? size_t(id) : 0);
}

std::array<QCheckBox*, 4> EventEditor::reminderBoxes() const
{
    // The same order as the entry's reminders and the bool array given to AddEvent: day, week, two
    // weeks, month.
    return {dayBeforeCheck, weekBeforeCheck, twoWeeksBeforeCheck, monthBeforeCheck};
}

void EventEditor::saveEvent()
{
    // The fields refuse malformed typing, but a field can still be incomplete ("3/" or
    // empty): then nothing is stored and the user can correct it.
    const std::optional<QDate> date = dateField->date();
    // Each failed check returns with the dialog still open and focus on the field to correct.
    if (!date) {
        AskUser(tr("Please enter a valid date for this event."), MB_OK | MB_ICONINFORMATION);
        dateField->setFocus();
        return;
    }
    const std::optional<QTime> time = timeField->time();
    if (!time) {
        AskUser(tr("Please enter a valid time for this event."), MB_OK | MB_ICONINFORMATION);
        timeField->setFocus();
        return;
    }
    const QString description = descriptionEdit->toPlainText();
    // Only an empty description is refused; whitespace alone passes.
    if (description.isEmpty()) {
        AskUser(tr("You must enter a description before saving this new event."),
                MB_OK | MB_ICONINFORMATION);
        descriptionEdit->setFocus();
        return;
    }

    const QString format = chosenFrequencyFormat();
    // The day key depends on the chosen frequency, so the same date can file under different keys.
    const QString dayKey = DayKey(*date, format);
    const QString timeKey = TimeKey(*time);
    const int iconNumber = iconGrid->currentIconNumber();
    const std::array<QCheckBox*, 4> boxes = reminderBoxes();

    // In edit mode nothing is written to the store and no duplicate check is made; the caller
    // reads m_savedRow after accept.
    if (isEditMode()) {
        EventEntry row;
        row.timeKey = timeKey;
        row.description = description;
        row.location = locationEdit->text();
        row.listedDayKey = dayKey;
        row.iconNumber = iconNumber;
        for (size_t i = 0; i < boxes.size(); ++i)
            row.reminders[i] = boxes[i]->isChecked() ? kYes : QString();
        row.frequencyFormat = format;
        // The listed date key is always the plain date, whatever the frequency.
        row.listedDateKey = DateKey(*date);
        m_savedRow = row;
        accept();
        return;
    }

    // MB_DEFBUTTON2 makes No the default answer; any answer but Yes returns with the dialog still
    // open and nothing stored.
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
    AddEvent(when, format, description, locationEdit->text(), reminders, iconNumber);
    // The dialog closes only after the event is added.
    accept();
}

void EventEditor::cancelEditing()
{
    // Closes without storing anything and leaves m_savedRow unset.
    reject();
}

void EventEditor::showHelp()
{
    // Opens the help topic on adding events.
    ShowHelpTopic(QStringLiteral("Adding Events"));
}

void EventEditor::showEvent(QShowEvent* event)
{
    // The base handler runs inside RunGuarded along with the centring.
    RunGuarded([&] {
        QDialog::showEvent(event);
        // Centring happens on the first show only, so a dialog shown again stays where the user
        // moved it.
        if (m_centred)
            return;
        m_centred = true;
        if (const QScreen* s = screen()) {
            // Uses the frame geometry, so the title bar is included when centring on the screen's
            // available area.
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    });
}

void EventEditor::keyPressEvent(QKeyEvent* event)
{
    RunGuarded([&] {
        // Plain Escape goes through the Cancel button's click, so it takes the same path as
        // clicking Cancel; Escape with modifiers and every other key go to QDialog.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            cancelButton->click();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

} // namespace punctora
