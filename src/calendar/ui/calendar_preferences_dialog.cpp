/*
 * Edits the month grid's four colour values and the show-holidays option, stored as Preferences
 * settings under the root path. The ColourPreview panels are the working copy. loadPreferences
 * fills them on the first show, the choose methods change them through the colour chooser, and
 * storePreferences writes all five values from them and closes with accept. Cancel closes with
 * reject and writes nothing, so changes made in the dialog reach the settings only through Apply.
 */
#include "calendar_preferences_dialog.h"

#include "colour_value.h"
#include "custom_colors.h"
#include "guarded.h"
#include "settings_store.h"
#include "shell_services.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace punctora {

namespace {

// Setting names that loadPreferences reads and storePreferences writes; both must use the same
// strings.
const QString kPreferences = QStringLiteral("Preferences");
const QString kWeekdayValue = QStringLiteral("Weekday Back Color");
const QString kWeekendValue = QStringLiteral("Weekend Back Color");
const QString kTextValue = QStringLiteral("Cal Text Color");
const QString kHolidayValue = QStringLiteral("Holiday Color");
const QString kShowHolidaysValue = QStringLiteral("Show Holidays");
// Default holiday number colour value, used on load and as the fallback for an unset text colour.
constexpr int kColorRed = 255;

// An empty value, or one that is no decimal integer, reads as the default.
int readColor(const QString& name, int fallback)
{
    return parseColorValue(ReadSetting(kRootPath, kPreferences, name)).value_or(fallback);
}

void writeColor(const QString& name, int colorValue)
{
    // Stored as a decimal string, the form readColor parses back.
    WriteSetting(kRootPath, kPreferences, name, QString::number(colorValue));
}

} // namespace

// --- ColourPreview ---

ColourPreview::ColourPreview(QWidget* parent, const QString& text) : QFrame(parent), m_text(text)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // A fixed size, so the column of previews keeps one width.
    setFixedSize(53, 21);
}

void ColourPreview::setBackground(int colorValue)
{
    m_background = colorValue;
    // update only schedules a repaint, so several setter calls in a row lead to a single paint.
    update();
}

void ColourPreview::setTextColor(int colorValue)
{
    m_textColor = colorValue;
    update();
}

void ColourPreview::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.fillRect(contentsRect(), toQColor(m_background, palette()));
        if (!m_text.isEmpty()) {
            // A preview whose text colour was never set draws its text in black.
            painter.setPen(toQColor(m_textColor.value_or(kColorBlack), palette()));
            painter.drawText(contentsRect(), Qt::AlignCenter, m_text);
        }
    }
    QFrame::paintEvent(event); // the bevel
}

// --- CalendarPreferencesDialog ---

CalendarPreferencesDialog::CalendarPreferencesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CalendarPreferencesDialog"));
    setWindowTitle(tr("Calendar Preferences"));
    // Widgets and connections are built once here; values are loaded later, on the first show.
    buildLayout();
}

// The four colour rows come from one table, and each row holds the address of its button member so
// the loop can create the button and store it there.
void CalendarPreferencesDialog::buildLayout()
{
    auto* colorsBox = new QGroupBox(tr("Colors"), this);
    auto* grid = new QGridLayout(colorsBox);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    weekdayPreview = new ColourPreview(colorsBox);
    weekendPreview = new ColourPreview(colorsBox);
    // The two number previews show a sample day number over the weekday colour.
    dayNumbersPreview = new ColourPreview(colorsBox, QStringLiteral("30"));
    holidayNumbersPreview = new ColourPreview(colorsBox, QStringLiteral("30"));
    const struct
    {
        QString label;
        ColourPreview* preview;
        QString previewName;
        QPushButton** button;
        QString buttonName;
    } rows[] = {
        {tr("Weekday Background Color:"), weekdayPreview, QStringLiteral("weekdayPreview"),
         &weekdayColorButton, QStringLiteral("weekdayColorButton")},
        {tr("Weekend Background Color:"), weekendPreview, QStringLiteral("weekendPreview"),
         &weekendColorButton, QStringLiteral("weekendColorButton")},
        {tr("Day Numbers Color:"), dayNumbersPreview, QStringLiteral("dayNumbersPreview"),
         &dayNumbersColorButton, QStringLiteral("dayNumbersColorButton")},
        {tr("Holiday Numbers Color:"), holidayNumbersPreview,
         QStringLiteral("holidayNumbersPreview"), &holidayNumbersColorButton,
         QStringLiteral("holidayNumbersColorButton")},
    };
    int r = 0;
    for (const auto& row : rows) {
        row.preview->setObjectName(row.previewName);
        *row.button = new QPushButton(tr("Color..."), colorsBox);
        (*row.button)->setObjectName(row.buttonName);
        (*row.button)->setAutoDefault(false);
        auto* label = new QLabel(row.label, colorsBox);
        // The buddy links each label to its button.
        label->setBuddy(*row.button);
        grid->addWidget(label, r, 0);
        grid->addWidget(row.preview, r, 1);
        grid->addWidget(*row.button, r, 2);
        ++r;
    }
    // Only the label column stretches, so previews and buttons keep their size.
    grid->setColumnStretch(0, 1);

    auto* optionsBox = new QGroupBox(tr("Options"), this);
    showHolidaysCheck = new QCheckBox(tr("Show Holidays"), optionsBox);
    showHolidaysCheck->setObjectName(QStringLiteral("showHolidaysCheck"));
    auto* options = new QVBoxLayout(optionsBox);
    options->addWidget(showHolidaysCheck);

    helpButton = new QPushButton(tr("Help"), this);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    applyButton = new QPushButton(tr("Apply"), this);
    applyButton->setObjectName(QStringLiteral("applyButton"));
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {helpButton, applyButton, cancelButton}) {
        // With auto-default off, a focused button does not become the default that Enter presses.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(colorsBox);
    layout->addWidget(optionsBox);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // At least 309 by 313, larger when the contents need it, and never resizable.
    setFixedSize(QSize(309, 313).expandedTo(sizeHint()));

    connect(weekdayColorButton, &QPushButton::clicked, this,
            Guarded(this, &CalendarPreferencesDialog::chooseWeekdayColor));
    connect(weekendColorButton, &QPushButton::clicked, this,
            Guarded(this, &CalendarPreferencesDialog::chooseWeekendColor));
    connect(dayNumbersColorButton, &QPushButton::clicked, this,
            Guarded(this, &CalendarPreferencesDialog::chooseDayNumbersColor));
    connect(holidayNumbersColorButton, &QPushButton::clicked, this,
            Guarded(this, &CalendarPreferencesDialog::chooseHolidayNumbersColor));
    connect(helpButton, &QPushButton::clicked, this,
            Guarded(this, &CalendarPreferencesDialog::showHelp));
    connect(applyButton, &QPushButton::clicked, this,
            Guarded(this, &CalendarPreferencesDialog::storePreferences));
    connect(cancelButton, &QPushButton::clicked, this,
            Guarded(this, &CalendarPreferencesDialog::discardChanges));
}

void CalendarPreferencesDialog::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        // Loading and centring happen on the first show only; a dialog hidden and shown again
        // keeps its working copy and its place.
        if (!m_shown) {
            m_shown = true;
            loadPreferences();
            // Always centred on the screen; no placement is kept.
            if (const QScreen* s = screen()) {
                QRect frame = frameGeometry();
                frame.moveCenter(s->availableGeometry().center());
                move(frame.topLeft());
            }
        }
        // The base show handling runs on every show.
        QDialog::showEvent(event);
    });
}

void CalendarPreferencesDialog::loadPreferences()
{
    // The weekday colour also fills both number previews, matching chooseWeekdayColor.
    const int weekday = readColor(kWeekdayValue, kColorWhite);
    for (ColourPreview* panel : {weekdayPreview, dayNumbersPreview, holidayNumbersPreview})
        panel->setBackground(weekday);
    // An unset weekend colour falls back to the system InfoBk colour value.
    weekendPreview->setBackground(readColor(kWeekendValue, systemColorValue(SystemColor::InfoBk)));
    dayNumbersPreview->setTextColor(readColor(kTextValue, kColorBlack));
    holidayNumbersPreview->setTextColor(readColor(kHolidayValue, kColorRed));
    // Any stored value but "No", a missing one included, checks the box. It is only ever set and
    // never cleared here, which is enough because this runs once, on a new box that starts
    // unchecked.
    if (ReadSetting(kRootPath, kPreferences, kShowHolidaysValue) != QLatin1String("No"))
        showHolidaysCheck->setChecked(true);
}

// The weekday colour is also the background of both number previews, so they show the
// numbers as the grid does.
void CalendarPreferencesDialog::chooseWeekdayColor()
{
    // The chooser starts at the current colour; when it gives no value, the previews stay as they
    // were.
    if (const auto chosen = ChooseColorValue(this, weekdayPreview->background())) {
        for (ColourPreview* panel : {weekdayPreview, dayNumbersPreview, holidayNumbersPreview})
            panel->setBackground(*chosen);
    }
}

void CalendarPreferencesDialog::chooseWeekendColor()
{
    if (const auto chosen = ChooseColorValue(this, weekendPreview->background()))
        weekendPreview->setBackground(*chosen);
}

void CalendarPreferencesDialog::chooseDayNumbersColor()
{
    // Starts at black when no text colour has been set, the same fallback loadPreferences uses.
    if (const auto chosen =
            ChooseColorValue(this, dayNumbersPreview->textColor().value_or(kColorBlack)))
        dayNumbersPreview->setTextColor(*chosen);
}

void CalendarPreferencesDialog::chooseHolidayNumbersColor()
{
    if (const auto chosen =
            ChooseColorValue(this, holidayNumbersPreview->textColor().value_or(kColorRed)))
        holidayNumbersPreview->setTextColor(*chosen);
}

void CalendarPreferencesDialog::storePreferences()
{
    // Writes all five values from the previews, unchanged ones included, then closes the dialog.
    writeColor(kWeekdayValue, weekdayPreview->background());
    writeColor(kWeekendValue, weekendPreview->background());
    writeColor(kTextValue, dayNumbersPreview->textColor().value_or(kColorBlack));
    writeColor(kHolidayValue, holidayNumbersPreview->textColor().value_or(kColorRed));
    WriteSetting(kRootPath, kPreferences, kShowHolidaysValue,
                 showHolidaysCheck->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
    accept();
}

void CalendarPreferencesDialog::discardChanges()
{
    // Closes without writing any setting.
    reject();
}

void CalendarPreferencesDialog::showHelp()
{
    // Opens this dialog's help topic by name.
    ShowHelpTopic(QStringLiteral("Calendar,Preferences"));
}

} // namespace punctora
