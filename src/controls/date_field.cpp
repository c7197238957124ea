#include "date_field.h"

#include "clock.h"
#include "month_calendar_popup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QValidator>

namespace punctora {

namespace {

// The order of day, month and year in the short date format, and whether the month may be
// written as a name there.
struct DateOrder
{
    QString fields; // e.g. "mdy"
    bool monthNames = false;
};

DateOrder dateOrder(const FormatSettings& settings)
{
    DateOrder order;
    const QString format = settings.shortDateFormat.toLower();
    QChar quote;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        if (c != u'd' && c != u'm' && c != u'y')
            continue;
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (!order.fields.contains(c))
            order.fields.append(c);
        if (c == u'm' && run >= 3)
            order.monthNames = true;
        i += run - 1;
    }
    if (order.fields.size() < 3)
        order.fields = QStringLiteral("mdy"); // a format without all three: US order
    return order;
}

bool allDigits(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

bool isMonthNamePrefix(const QString& s, const FormatSettings& settings)
{
    for (const QStringList* names : {&settings.shortMonthNames, &settings.longMonthNames}) {
        for (const QString& name : *names) {
            if (name.startsWith(s, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

// Date text split at the date separator, blanks around the parts removed.
QStringList dateParts(const QString& text, QChar separator)
{
    QStringList parts = text.trimmed().split(separator);
    for (QString& part : parts)
        part = part.trimmed();
    return parts;
}

std::optional<QDate> readDate(const QString& text, TwoDigitYears twoDigitYears)
{
    const FormatSettings& settings = FormatSettings::current();
    QString t = text.trimmed();
    if (t == u'/')
        return Clock::today();
    while (t.endsWith(settings.dateSeparator))
        t.chop(1);
    QStringList parts = dateParts(t, settings.dateSeparator);
    parts.removeAll(QString());
    if (parts.size() < 2) // month and day must both be given
        return std::nullopt;
    return ParseDate(t, settings, twoDigitYears);
}

// Lets through what can still become a date in the user's short date format and refuses
// the rest as it is typed.
class DateValidator : public QValidator
{
public:
    DateValidator(const TwoDigitYears* twoDigitYears, QObject* parent)
        : QValidator(parent), m_twoDigitYears(twoDigitYears)
    {}

    State validate(QString& input, int&) const override
    {
        const FormatSettings& settings = FormatSettings::current();
        const QString trimmed = input.trimmed();
        if (trimmed.isEmpty())
            return Intermediate;
        if (trimmed == u'/')
            return Acceptable;
        const DateOrder order = dateOrder(settings);
        const QStringList parts = dateParts(input, settings.dateSeparator);
        if (parts.size() > order.fields.size())
            return Invalid;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString& part = parts.at(i);
            if (part.isEmpty()) {
                if (i != parts.size() - 1)
                    return Invalid;
                continue;
            }
            if (!partCanStart(part, order.fields.at(i), order.monthNames, settings))
                return Invalid;
        }
        return readDate(input, *m_twoDigitYears) ? Acceptable : Intermediate;
    }

private:
    static bool partCanStart(const QString& part, QChar field, bool monthNames,
                             const FormatSettings& settings)
    {
        if (!allDigits(part))
            return field == u'm' && monthNames && isMonthNamePrefix(part, settings);
        const int value = part.toInt();
        if (field == u'y')
            return part.size() <= 4;
        if (part.size() > 2)
            return false;
        if (part.size() == 1)
            return true;
        return value >= 1 && value <= (field == u'd' ? 31 : 12);
    }

    const TwoDigitYears* m_twoDigitYears;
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
    TwoDigitYears twoDigitYears{1900};
    // The date given by setDate, for as long as the text is the one rendered for it, so
    // a date outside the two-digit-year window reads back unchanged.
    std::optional<QDate> exactDate;
    QString exactText;
};

DateField::DateField(QWidget* parent) : QWidget(parent), d(new Private)
{
    d->edit = new QLineEdit(this);
    d->edit->setValidator(new DateValidator(&d->twoDigitYears, d->edit));
    d->edit->installEventFilter(this);
    d->button = new QToolButton(this);
    d->button->setArrowType(Qt::DownArrow);
    d->button->setFocusPolicy(Qt::NoFocus);
    d->button->setToolTip(tr("Show calendar"));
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
        return d->exactDate;
    return readDate(d->edit->text(), d->twoDigitYears);
}

void DateField::setDate(const QDate& date)
{
    if (!date.isValid()) {
        setText(QString());
        return;
    }
    d->exactText = DateKey(date);
    d->exactDate = date;
    d->edit->setText(d->exactText);
}

void DateField::setTwoDigitYearStart(int firstYear)
{
    d->twoDigitYears = TwoDigitYears{firstYear};
}

void DateField::setTwoDigitYears(TwoDigitYears twoDigitYears)
{
    d->twoDigitYears = twoDigitYears;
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
            setDate(date);
            d->edit->setFocus(Qt::PopupFocusReason);
            Q_EMIT textEdited();
        });
    }
    d->popup->popup(this, date());
}

void DateField::stepDays(int days)
{
    setDate(date().value_or(Clock::today()).addDays(days));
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
