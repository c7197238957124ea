#include "time_field.h"

#include "clock.h"
#include "date_format.h"
#include "entry_field_accessible.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

namespace punctora {

namespace {

// Text before and after the numbers, and the numbers: "[marker] h[:mm] [marker]".
struct TimeParts
{
    QString leading;
    QString hours;
    bool hasSeparator = false;
    QString minutes;
    QString trailing;
};

std::optional<TimeParts> splitTime(const QString& text, const FormatSettings& settings)
{
    static const QString pattern =
        QStringLiteral(R"(^\s*([^\d\s%1]*)\s*(\d{0,2})(?:(%1)(\d{0,2}))?\s*([^\d\s%1]*)\s*$)");
    const QRegularExpression re(
        pattern.arg(QRegularExpression::escape(QString(settings.timeSeparator))));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return TimeParts{m.captured(1), m.captured(2), m.capturedLength(3) > 0, m.captured(4),
                     m.captured(5)};
}

bool isMarker(const QString& s, const FormatSettings& settings)
{
    return s.compare(settings.timeAMString, Qt::CaseInsensitive) == 0 ||
           s.compare(settings.timePMString, Qt::CaseInsensitive) == 0;
}

bool isMarkerPrefix(const QString& s, const FormatSettings& settings)
{
    return (!settings.timeAMString.isEmpty() &&
            settings.timeAMString.startsWith(s, Qt::CaseInsensitive)) ||
           (!settings.timePMString.isEmpty() &&
            settings.timePMString.startsWith(s, Qt::CaseInsensitive));
}

bool isWordPrefix(const QString& s, const QStringList& words)
{
    return std::any_of(words.cbegin(), words.cend(), [&s](const QString& word) {
        return word.startsWith(s, Qt::CaseInsensitive);
    });
}

// The text without the words the locale writes around a time (H:mm 'ч'.), which are neither
// numbers nor a marker.
QString withoutWords(const QString& text, const QStringList& words)
{
    QString rest = text.trimmed();
    for (const QString& word : words) {
        if (rest.startsWith(word, Qt::CaseInsensitive))
            rest = rest.mid(word.size()).trimmed();
        if (rest.endsWith(word, Qt::CaseInsensitive))
            rest = rest.left(rest.size() - word.size()).trimmed();
    }
    return rest;
}

std::optional<QTime> readTime(const QString& text)
{
    const FormatSettings& settings = FormatSettings::current();
    const QString trimmed = text.trimmed();
    if (trimmed == u':') {
        const QTime now = Clock::now().time();
        return QTime(now.hour(), now.minute());
    }
    const std::optional<TimeParts> parts =
        splitTime(withoutWords(trimmed, TimeFormatWords(settings)), settings);
    if (!parts || parts->hours.isEmpty())
        return std::nullopt;
    const std::optional<QTime> parsed = ParseTime(trimmed, settings);
    if (!parsed)
        return std::nullopt;
    QTime time(parsed->hour(), parsed->minute()); // the minute is the precision
    const bool marked = !parts->leading.isEmpty() || !parts->trailing.isEmpty();
    // A time typed without AM or PM is taken as an afternoon time.
    if (!marked && UsesTwelveHourClock(settings.shortTimeFormat) && time.hour() >= 1 &&
        time.hour() <= 11)
        time = time.addSecs(12 * 3600);
    return time;
}

// Lets through what can still become "h:mm" with an optional AM/PM marker; refuses seconds,
// a third digit, out-of-range numbers and letters that start no marker.
class TimeValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        const FormatSettings& settings = FormatSettings::current();
        const QString trimmed = input.trimmed();
        if (trimmed.isEmpty())
            return Intermediate;
        if (trimmed == u':')
            return Acceptable;
        const QStringList words = TimeFormatWords(settings);
        const std::optional<TimeParts> parts = splitTime(withoutWords(input, words), settings);
        if (!parts)
            return Invalid;
        if (!parts->leading.isEmpty() && !parts->trailing.isEmpty())
            return Invalid;
        for (const QString* marker : {&parts->leading, &parts->trailing}) {
            if (!marker->isEmpty() && !isMarkerPrefix(*marker, settings) &&
                !isWordPrefix(*marker, words))
                return Invalid;
        }
        if (parts->hours.isEmpty() && (parts->hasSeparator || !parts->trailing.isEmpty()))
            return Invalid;
        if (parts->hours.size() == 2 && parts->hours.toInt() > 23)
            return Invalid;
        if (!parts->minutes.isEmpty() && parts->minutes.at(0) > u'5')
            return Invalid;
        const QString& marker = parts->leading.isEmpty() ? parts->trailing : parts->leading;
        if (!marker.isEmpty() && !isMarker(marker, settings))
            return Intermediate;
        if (parts->hasSeparator && parts->minutes.size() < 2)
            return Intermediate;
        return readTime(input) ? Acceptable : Intermediate;
    }
};

} // namespace

struct TimeField::Private
{
    QLineEdit* edit = nullptr;
};

TimeField::TimeField(QWidget* parent) : QWidget(parent), d(new Private)
{
    InstallEntryFieldAccessibility();
    d->edit = new QLineEdit(this);
    d->edit->setValidator(new TimeValidator(d->edit));
    setFocusProxy(d->edit);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->edit);
    connect(d->edit, &QLineEdit::textEdited, this, &TimeField::textEdited);
    connect(d->edit, &QLineEdit::editingFinished, this, &TimeField::expandShortcut);
}

TimeField::~TimeField()
{
    delete d;
}

QString TimeField::text() const
{
    return d->edit->text();
}

void TimeField::setText(const QString& text)
{
    d->edit->setText(text);
}

std::optional<QTime> TimeField::time() const
{
    return readTime(d->edit->text());
}

void TimeField::setTime(const QTime& time)
{
    d->edit->setText(time.isValid() ? ShortTimeText(time) : QString());
}

QLineEdit* TimeField::lineEdit() const
{
    return d->edit;
}

// ":" stands for now while typing; once the user leaves the field it shows the time.
void TimeField::expandShortcut()
{
    // Leaving the field shows the time it will be read as: ":" as the current time, and a
    // time without AM or PM with the PM it is taken to have.
    const std::optional<QTime> time = readTime(d->edit->text());
    if (!time || ShortTimeText(*time) == d->edit->text())
        return;
    setTime(*time);
    Q_EMIT textEdited();
}

} // namespace punctora
