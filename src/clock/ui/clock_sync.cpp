#include "clock_sync.h"

#include "clock.h"
#include "shell_services.h"
#include "system_clock.h"
#include "time_client.h"

#include <QCoreApplication>
#include <QPalette>
#include <QWidget>

#include <optional>

namespace punctora {

namespace {

// Shows the field red while it lives, then gives it back its own colours.
class BusyColour
{
public:
    explicit BusyColour(QWidget* field)
        : m_field(field), m_palette(field ? field->palette() : QPalette()),
          m_autoFill(field && field->autoFillBackground())
    {
        if (!m_field)
            return;
        QPalette busy = m_palette;
        busy.setColor(QPalette::Window, Qt::red);
        busy.setColor(QPalette::Base, Qt::red);
        m_field->setAutoFillBackground(true);
        m_field->setPalette(busy);
        m_field->repaint(); // seen before the request blocks in its own loop
    }
    ~BusyColour()
    {
        if (!m_field)
            return;
        m_field->setPalette(m_palette);
        m_field->setAutoFillBackground(m_autoFill);
    }
    BusyColour(const BusyColour&) = delete;
    BusyColour& operator=(const BusyColour&) = delete;

private:
    QWidget* m_field;
    QPalette m_palette;
    bool m_autoFill;
};

// Runs the time display update when the handler ends, however it ends.
struct ShowTimeAtEnd
{
    const std::function<void()>& show;
    ~ShowTimeAtEnd()
    {
        if (show)
            show();
    }
};

// The message names the server and says why, so the user can tell a typing error from a
// server that is down.
void sayUnableToConnect(const QString& address, const QString& reason)
{
    AskUser(QCoreApplication::translate("punctora::ClockSync", kUnableToConnect) +
                QStringLiteral("\n\n") +
                QCoreApplication::translate("ClockSync", "Time server %1: %2").arg(address, reason),
            MB_ICONINFORMATION);
}

std::optional<TimeAnswer> askServer(const QString& address, int timeoutMs)
{
    QString host;
    quint16 port = kTimeProtocolPort;
    if (!SplitServerAddress(address, &host, &port)) {
        sayUnableToConnect(address,
                           QCoreApplication::translate("ClockSync", "not a server address"));
        return std::nullopt;
    }
    TimeClient client;
    client.setHost(host);
    client.setPort(port);
    client.setTimeout(timeoutMs); // set before each request
    TimeRequestResult result = client.request();
    if (!result.answer)
        sayUnableToConnect(address, result.error);
    return result.answer;
}

void setClock(const TimeAnswer& answer)
{
    // The estimate holds for the moment the answer came; add what passed since.
    const qint64 since = answer.systemUtc.msecsTo(Clock::now().toUTC());
    const QString refusal =
        ClockSetter::current()->setUtc(answer.estimatedUtc().addMSecs(qMax<qint64>(0, since)));
    if (!refusal.isEmpty())
        AskUser(QCoreApplication::translate("punctora::ClockSync",
                                            "The system clock could not be set: %1")
                    .arg(refusal),
                MB_ICONINFORMATION);
}

QString questionFor(const QString& address)
{
    if (address.compare(kDefaultTimeServer, Qt::CaseInsensitive) == 0)
        return QCoreApplication::translate("punctora::ClockSync", kSynchroniseQuestion);
    return QCoreApplication::translate(
               "punctora::ClockSync",
               "This feature will synchronize your system clock with the network "
               "time server %1. Do you want to continue?")
        .arg(address);
}

} // namespace

void SynchroniseClock(QWidget* busyField, const std::function<void()>& showCurrentTime,
                      const QString& server, int timeoutMs)
{
    const QString address = server.isEmpty() ? ConfiguredTimeServer() : server;
    const TimeServiceState service = ClockSetter::current()->timeService();
    if (service.ntp && service.synchronised) {
        // Measure first, so the question can say how far off the clock is.
        ShowTimeAtEnd showTime{showCurrentTime};
        std::optional<TimeAnswer> answer;
        {
            BusyColour busy(busyField);
            answer = askServer(address, timeoutMs);
        }
        if (!answer)
            return;
        const QString question =
            QCoreApplication::translate(
                "punctora::ClockSync",
                "The system's time service already keeps your clock in step. "
                "Measured against %1, it is %2. Do you want to set it from this "
                "time server anyway?")
                .arg(address, OffsetText(*answer));
        if (AskUser(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        BusyColour busy(busyField);
        setClock(*answer);
        return;
    }

    if (AskUser(questionFor(address), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ShowTimeAtEnd showTime{showCurrentTime};
    BusyColour busy(busyField);
    if (const std::optional<TimeAnswer> answer = askServer(address, timeoutMs))
        setClock(*answer);
}

} // namespace punctora
