#include "date_field.h"

#include "clock.h"
#include "entry_field_accessible.h"
#include "month_calendar_popup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QValidator>

#include <algorithm>

namespace punctora {

namespace {

struct DateRules
{
    TwoDigitYears twoDigitYears{1900};
    std::optional<DateSpan> range;
};

std::optional<QDate> readDate(const QString& text, const DateRules& rules)
{
    const std::optional<QDate> date =
        text.trimmed() == u'/' ? std::optional<QDate>(Clock::today())
                               : ParseDate(text, FormatSettings::current(), rules.twoDigitYears);
    if (date && rules.range && !rules.range->contains(*date))
        return std::nullopt;
    return date;
}

// Lets through what can still become a date in the user's short date format and refuses
// the rest as it is typed.
class DateValidator : public QValidator
{
public:
    DateValidator(const DateRules* rules, QObject* parent) : QValidator(parent), m_rules(rules) {}

    State validate(QString& input, int&) const override
    {
        const QString trimmed = input.trimmed();
        if (trimmed.isEmpty())
            return Intermediate;
        if (trimmed == u'/')
            return Acceptable;
        if (!IsDatePrefix(input))
            return Invalid;
        return readDate(input, *m_rules) ? Acceptable : Intermediate;
    }

private:
    const DateRules* m_rules;
};

bool isStepKey(const QKeyEvent* event, int key, QChar character)
{
    if (event->key() != key)
        return false;
    // Where the date separator is this character, the main keyboard types it; the keypad
    // still steps.
    return FormatSettings::current().dateSeparator != character ||
           event->modifiers().testFlag(Qt::KeypadModifier);
}

} // namespace

struct DateField::Private
{
    QLineEdit* edit = nullptr;
    QToolButton* button = nullptr;
    MonthCalendarPopup* popup = nullptr;
    DateRules rules;
    // The date given by setDate, for as long as the text is the one rendered for it, so
    // a date outside the two-digit-year window reads back unchanged.
    std::optional<QDate> exactDate;
    QString exactText;
};

DateField::DateField(QWidget* parent) : QWidget(parent), d(new Private)
{
    InstallEntryFieldAccessibility();
    d->edit = new QLineEdit(this);
    d->edit->setValidator(new DateValidator(&d->rules, d->edit));
    d->edit->installEventFilter(this);
    d->button = new QToolButton(this);
    d->button->setArrowType(Qt::DownArrow);
    // Reached by Tab as well as by Alt+Down or F4; a click leaves the focus in the text.
    d->button->setFocusPolicy(Qt::TabFocus);
    d->button->setToolTip(tr("Show calendar"));
    d->button->setAccessibleName(d->button->toolTip());
    setFocusProxy(d->edit);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->edit, 1);
    layout->addWidget(d->button);
    d->button->setFixedWidth(d->edit->sizeHint().height() - 4);

    connect(d->edit, &QLineEdit::textEdited, this, &DateField::textEdited);
    connect(d->edit, &QLineEdit::editingFinished, this, &DateField::expandShortcut);
    connect(d->button, &QToolButton::clicked, this, &DateField::showPopup);
}

DateField::~DateField()
{
    // The line edit outlives this body; its last events must not reach the filter.
    d->edit->removeEventFilter(this);
    delete d;
}

QString DateField::text() const
{
    return d->edit->text();
}

void DateField::setText(const QString& text)
{
    d->exactDate.reset();
    d->edit->setText(text);
}

std::optional<QDate> DateField::date() const
{
    if (d->exactDate && d->edit->text() == d->exactText)
        return !d->rules.range || d->rules.range->contains(*d->exactDate) ? d->exactDate
                                                                          : std::nullopt;
    return readDate(d->edit->text(), d->rules);
}

void DateField::setDate(const QDate& date)
{
    if (!date.isValid()) {
        setText(QString());
        return;
    }
    d->exactText = ShortDateText(date);
    d->exactDate = date;
    d->edit->setText(d->exactText);
}

void DateField::setTwoDigitYearStart(int firstYear)
{
    d->rules.twoDigitYears = TwoDigitYears{firstYear};
}

void DateField::setTwoDigitYears(TwoDigitYears twoDigitYears)
{
    d->rules.twoDigitYears = twoDigitYears;
}

void DateField::setDateRange(const DateSpan& range)
{
    d->rules.range = range;
}

QLineEdit* DateField::lineEdit() const
{
    return d->edit;
}

QToolButton* DateField::dropDownButton() const
{
    return d->button;
}

MonthCalendarPopup* DateField::popup() const
{
    return d->popup;
}

void DateField::showPopup()
{
    if (!d->popup) {
        d->popup = new MonthCalendarPopup(this);
        connect(d->popup, &MonthCalendarPopup::dateChosen, this, [this](const QDate& date) {
            if (d->rules.range && !d->rules.range->contains(date))
                return;
            setDate(date);
            d->edit->setFocus(Qt::PopupFocusReason);
            Q_EMIT textEdited();
        });
    }
    d->popup->popup(this, date());
}

void DateField::stepDays(int days)
{
    QDate next = date().value_or(Clock::today()).addDays(days);
    if (d->rules.range)
        next = std::clamp(next, d->rules.range->first, d->rules.range->last);
    setDate(next);
    Q_EMIT textEdited();
}

// "/" stands for today while typing; once the user leaves the field it shows the date.
void DateField::expandShortcut()
{
    if (d->edit->text().trimmed() == u'/') {
        setDate(Clock::today());
        Q_EMIT textEdited();
    }
}

bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->edit && event->type() == QEvent::KeyPress && !d->edit->isReadOnly()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isStepKey(key, Qt::Key_Plus, u'+')) {
            stepDays(1);
            return true;
        }
        if (isStepKey(key, Qt::Key_Minus, u'-')) {
            stepDays(-1);
            return true;
        }
        if ((key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier)) ||
            key->key() == Qt::Key_F4) {
            showPopup();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace punctora
