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

const QString kPreferences = QStringLiteral("Preferences");
const QString kWeekdayValue = QStringLiteral("Weekday Back Color");
const QString kWeekendValue = QStringLiteral("Weekend Back Color");
const QString kTextValue = QStringLiteral("Cal Text Color");
const QString kHolidayValue = QStringLiteral("Holiday Color");
const QString kShowHolidaysValue = QStringLiteral("Show Holidays");
constexpr int kColorRed = 255;

// An empty value, or one that is no decimal integer, reads as the default.
int readColor(const QString& name, int fallback)
{
    return parseColorValue(ReadSetting(kRootPath, kPreferences, name)).value_or(fallback);
}

void writeColor(const QString& name, int colorValue)
{
    WriteSetting(kRootPath, kPreferences, name, QString::number(colorValue));
}

} // namespace

// --- ColourPreview ---

ColourPreview::ColourPreview(QWidget* parent, const QString& text) : QFrame(parent), m_text(text)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFixedSize(53, 21);
}

void ColourPreview::setBackground(int colorValue)
{
    m_background = colorValue;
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
    buildLayout();
}

void CalendarPreferencesDialog::buildLayout()
{
    auto* gbxColors = new QGroupBox(tr("Colors"), this);
    auto* grid = new QGridLayout(gbxColors);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    pnl_WeekdayBK = new ColourPreview(gbxColors);
    pnl_WeekendBK = new ColourPreview(gbxColors);
    pnl_DayNumbers = new ColourPreview(gbxColors, QStringLiteral("30"));
    pnl_HolidayNumbers = new ColourPreview(gbxColors, QStringLiteral("30"));
    const struct
    {
        QString label;
        ColourPreview* preview;
        QString previewName;
        QPushButton** button;
        QString buttonName;
    } rows[] = {
        {tr("Weekday Background Color:"), pnl_WeekdayBK, QStringLiteral("pnl_WeekdayBK"), &Button1,
         QStringLiteral("Button1")},
        {tr("Weekend Background Color:"), pnl_WeekendBK, QStringLiteral("pnl_WeekendBK"), &Button2,
         QStringLiteral("Button2")},
        {tr("Day Numbers Color:"), pnl_DayNumbers, QStringLiteral("pnl_DayNumbers"), &Button3,
         QStringLiteral("Button3")},
        {tr("Holiday Numbers Color:"), pnl_HolidayNumbers, QStringLiteral("pnl_HolidayNumbers"),
         &Button4, QStringLiteral("Button4")},
    };
    int r = 0;
    for (const auto& row : rows) {
        row.preview->setObjectName(row.previewName);
        *row.button = new QPushButton(tr("Color..."), gbxColors);
        (*row.button)->setObjectName(row.buttonName);
        (*row.button)->setAutoDefault(false);
        auto* label = new QLabel(row.label, gbxColors);
        label->setBuddy(*row.button);
        grid->addWidget(label, r, 0);
        grid->addWidget(row.preview, r, 1);
        grid->addWidget(*row.button, r, 2);
        ++r;
    }
    grid->setColumnStretch(0, 1);

    auto* gbxOptions = new QGroupBox(tr("Options"), this);
    CheckBox1 = new QCheckBox(tr("Show Holidays"), gbxOptions);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto* options = new QVBoxLayout(gbxOptions);
    options->addWidget(CheckBox1);

    btn_Help = new QPushButton(tr("Help"), this);
    btn_Help->setObjectName(QStringLiteral("btn_Help"));
    btn_Apply = new QPushButton(tr("Apply"), this);
    btn_Apply->setObjectName(QStringLiteral("btn_Apply"));
    btn_Cancel = new QPushButton(tr("Cancel"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {btn_Help, btn_Apply, btn_Cancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(gbxColors);
    layout->addWidget(gbxOptions);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setFixedSize(QSize(309, 313).expandedTo(sizeHint()));

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &CalendarPreferencesDialog::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &CalendarPreferencesDialog::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &CalendarPreferencesDialog::Button3Click));
    connect(Button4, &QPushButton::clicked, this, Guarded(this, &CalendarPreferencesDialog::Button4Click));
    connect(btn_Help, &QPushButton::clicked, this, Guarded(this, &CalendarPreferencesDialog::btn_HelpClick));
    connect(btn_Apply, &QPushButton::clicked, this, Guarded(this, &CalendarPreferencesDialog::btn_ApplyClick));
    connect(btn_Cancel, &QPushButton::clicked, this,
            Guarded(this, &CalendarPreferencesDialog::btn_CancelClick));
}

void CalendarPreferencesDialog::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        if (!m_shown) {
            m_shown = true;
            FormShow();
            // Always centred on the screen; no placement is kept.
            if (const QScreen* s = screen()) {
                QRect frame = frameGeometry();
                frame.moveCenter(s->availableGeometry().center());
                move(frame.topLeft());
            }
        }
        QDialog::showEvent(event);
    });
}

void CalendarPreferencesDialog::FormShow()
{
    const int weekday = readColor(kWeekdayValue, kColorWhite);
    for (ColourPreview* panel : {pnl_WeekdayBK, pnl_DayNumbers, pnl_HolidayNumbers})
        panel->setBackground(weekday);
    pnl_WeekendBK->setBackground(readColor(kWeekendValue, systemColorValue(SystemColor::InfoBk)));
    pnl_DayNumbers->setTextColor(readColor(kTextValue, kColorBlack));
    pnl_HolidayNumbers->setTextColor(readColor(kHolidayValue, kColorRed));
    if (ReadSetting(kRootPath, kPreferences, kShowHolidaysValue) != QLatin1String("No"))
        CheckBox1->setChecked(true);
}

// The weekday colour is also the background of both number previews, so they show the
// numbers as the grid does.
void CalendarPreferencesDialog::Button1Click()
{
    if (const auto chosen = ChooseColorValue(this, pnl_WeekdayBK->background())) {
        for (ColourPreview* panel : {pnl_WeekdayBK, pnl_DayNumbers, pnl_HolidayNumbers})
            panel->setBackground(*chosen);
    }
}

void CalendarPreferencesDialog::Button2Click()
{
    if (const auto chosen = ChooseColorValue(this, pnl_WeekendBK->background()))
        pnl_WeekendBK->setBackground(*chosen);
}

void CalendarPreferencesDialog::Button3Click()
{
    if (const auto chosen =
            ChooseColorValue(this, pnl_DayNumbers->textColor().value_or(kColorBlack)))
        pnl_DayNumbers->setTextColor(*chosen);
}

void CalendarPreferencesDialog::Button4Click()
{
    if (const auto chosen =
            ChooseColorValue(this, pnl_HolidayNumbers->textColor().value_or(kColorRed)))
        pnl_HolidayNumbers->setTextColor(*chosen);
}

void CalendarPreferencesDialog::btn_ApplyClick()
{
    writeColor(kWeekdayValue, pnl_WeekdayBK->background());
    writeColor(kWeekendValue, pnl_WeekendBK->background());
    writeColor(kTextValue, pnl_DayNumbers->textColor().value_or(kColorBlack));
    writeColor(kHolidayValue, pnl_HolidayNumbers->textColor().value_or(kColorRed));
    WriteSetting(kRootPath, kPreferences, kShowHolidaysValue,
                 CheckBox1->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
    accept();
}

void CalendarPreferencesDialog::btn_CancelClick()
{
    reject();
}

void CalendarPreferencesDialog::btn_HelpClick()
{
    ShowHelpTopic(QStringLiteral("Calendar,Preferences"));
}

} // namespace punctora
