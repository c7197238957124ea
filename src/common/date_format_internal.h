#pragma once

// Shared by the date format's files: the renderer and the letters it reads.
#include "date_format.h"

#include <span>

namespace punctora::detail {

// The day a value without a date stands for, as in Delphi's TDateTime zero.
inline const QDate kDayZero(1899, 12, 30);

inline bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

class Renderer
{
public:
    Renderer(const QDate& date, const QTime& time, const FormatSettings& settings)
        : m_date(date.isValid() ? date : kDayZero), m_time(time.isValid() ? time : QTime(0, 0)),
          m_settings(settings)
    {}

    // depth guards against settings formats that name themselves (a short date of "ddddd").
    void render(QStringView format, int depth = 0);
    void render(std::span<const FormatToken> tokens, int depth = 0);

    QString result() const { return m_out; }

private:
    void renderAmPm(QStringView written);
    void renderToken(QChar token, qsizetype count, QStringView written, bool twelveHour, int depth);

    QDate m_date;
    QTime m_time;
    const FormatSettings& m_settings;
    QString m_out;
};

} // namespace punctora::detail
