// Date and time keys under real locales: a text that parses as a date or a time renders back
// to a key that parses to the same date, or the same time to the minute (keys have no
// seconds).
#include "fuzz_support.h"

#include "clock.h"

using namespace punctora;
using namespace punctora::fuzz;

namespace {

bool ShortDateHasFourDigitYear(const FormatSettings& formats)
{
    return formats.shortDateFormat.contains(QStringLiteral("yyyy"), Qt::CaseInsensitive);
}

void CheckDate(const QString& text, const FormatSettings& formats)
{
    const std::optional<QDate> date = ParseDate(text, formats);
    if (!date)
        return;
    const QString key = DateKey(*date, formats);
    const QString context = Visible(text) + QStringLiteral(" -> ") + date->toString(Qt::ISODate) +
                            QStringLiteral(" -> ") + Visible(key) + QStringLiteral(" in ") +
                            formats.shortDateFormat;
    // A two-digit year says its century only together with a rule: the hundred years around
    // the date always give the date back.
    const std::optional<QDate> around = ParseDate(key, formats, TwoDigitYears{date->year() - 50});
    FUZZ_CHECK(around == date, context);
    // The default rule reads two digits into the window before the current year; a date in
    // that window, or any date of a four-digit format, comes back.
    const int firstYear = Clock::today().year() - formats.twoDigitYearCenturyWindow;
    if (ShortDateHasFourDigitYear(formats) ||
        (date->year() >= firstYear && date->year() < firstYear + 100))
        FUZZ_CHECK(ParseDate(key, formats) == date, context);
}

void CheckTime(const QString& text, const FormatSettings& formats)
{
    const std::optional<QTime> time = ParseTime(text, formats);
    if (!time)
        return;
    const QString key = TimeKey(*time, formats);
    const QTime minute(time->hour(), time->minute());
    FUZZ_CHECK(ParseTime(key, formats) == minute,
               Visible(text) + QStringLiteral(" -> ") + time->toString() + QStringLiteral(" -> ") +
                   Visible(key) + QStringLiteral(" in ") + formats.shortTimeFormat);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PinProcessSeams();
    FuzzInput input(data, size);
    const FormatSettings formats = ChosenFormats(input);
    const QString text = QString::fromUtf8(input.rest());
    CheckDate(text, formats);
    CheckTime(text, formats);
    return 0;
}
