#pragma once

#include <QDateTime>

#include <functional>

namespace punctora {

// The one place the program asks for the current local date and time, so tests can set it.
class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    // Tests install a fixed or advancing source; an empty function restores the system clock.
    static void setSource(std::function<QDateTime()> source);
};

} // namespace punctora
