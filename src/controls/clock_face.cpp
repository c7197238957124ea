/*
 * Drives an analogue face from a single-shot timer that is re-armed after every wake. The timer
 * calls poll(), which reads the time the hands should show and, only when its second differs from
 * m_shown, stores it, repaints and emits secondChanged(). scheduleNext() then aims the next wake
 * just past the coming second boundary. paintEvent draws from m_shown alone, so what is drawn is
 * always the last value that poll(), setMode() or start() stored. start() must set m_started
 * before anything reads shownTime(), because timer mode counts from it.
 */
#include "clock_face.h"

#include "clock.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace punctora {

ClockFace::ClockFace(QWidget* parent) : QWidget(parent)
{
    // Single-shot rather than repeating: each wake recomputes its delay from the clock, so the
    // ticks follow the second boundaries instead of drifting from them.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] {
        poll();
        scheduleNext();
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_shown = Clock::now().time();
}

void ClockFace::setMode(Mode mode)
{
    // The shown time is recomputed even when stopped, so switching modes redraws the face at once.
    m_mode = mode;
    m_shown = shownTime();
    update();
}

void ClockFace::start()
{
    // Set before shownTime() below, so timer mode starts at 0:00:00.
    m_started = Clock::now();
    m_active = true;
    m_shown = shownTime();
    update();
    scheduleNext();
}

void ClockFace::stop()
{
    // m_started is kept, so elapsedSeconds() keeps counting from it after stop(); only the face
    // stops moving.
    m_active = false;
    m_timer->stop();
}

qint64 ClockFace::elapsedSeconds() const
{
    if (!m_started.isValid())
        return 0;
    // Integer division truncates, so 2999 ms gives 2. A clock set back before m_started gives 0
    // rather than a negative count.
    return std::max<qint64>(0, m_started.msecsTo(Clock::now()) / 1000);
}

QTime ClockFace::shownTime() const
{
    // Wraps at twelve hours: 13 h 0 min 5 s elapsed is 46805 s, and 46805 % 43200 gives 3605,
    // shown as 1:00:05.
    if (m_mode == Mode::Timer)
        return QTime(0, 0).addSecs(int(elapsedSeconds() % (12 * 3600)));
    const QTime now = Clock::now().time();
    // Milliseconds are dropped so that the comparison in poll() changes only once per second.
    return QTime(now.hour(), now.minute(), now.second());
}

void ClockFace::poll()
{
    if (!m_active)
        return;
    const QTime shown = shownTime();
    // An unchanged second means no repaint and no signal, so an early or extra wake does nothing.
    if (shown == m_shown)
        return;
    m_shown = shown;
    update();
    Q_EMIT secondChanged();
}

void ClockFace::scheduleNext()
{
    if (!m_active)
        return;
    // Wake just after the next whole second of the shown time, not several times a second.
    const int intoSecond = m_mode == Mode::Timer ? int(m_started.msecsTo(Clock::now()) % 1000)
                                                 : Clock::now().time().msec();
    // At 730 ms into a second this waits 1000 - 730 + 5 = 275 ms. The extra 5 ms lands the wake
    // past the boundary. The clamp keeps a negative remainder (clock behind m_started) from giving
    // a delay above 1005 ms.
    m_timer->start(1000 - std::clamp(intoSecond, 0, 999) + 5);
}

void ClockFace::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    // One unit here is side/200 pixels, which is why pen widths below are doubled from the
    // per-100-pixel hand widths.
    painter.scale(side / 200.0, side / 200.0); // draw on a face of radius 100

    const QPalette& pal = palette();
    QRadialGradient face(QPointF(-30, -30), 140);
    face.setColorAt(0, pal.color(QPalette::Base));
    face.setColorAt(1, pal.color(QPalette::Base).darker(112));
    painter.setPen(QPen(pal.color(QPalette::Mid), 3));
    painter.setBrush(face);
    painter.drawEllipse(QPointF(0, 0), 96, 96);

    if (showHourMarks) {
        painter.setPen(QPen(pal.color(QPalette::Text), 3, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 12; ++i) {
            painter.drawLine(QPointF(0, -86), QPointF(0, -78));
            // Twelve rotations of 30 degrees add up to 360, so the painter ends where it began.
            painter.rotate(30);
        }
    }

    const QTime t = m_shown;
    const qreal seconds = t.second();
    const qreal minutes = t.minute() + seconds / 60.0;
    // The hands sweep between marks: 3:30:00 gives hours 3.5, and 3.5 × 30 = 105 degrees.
    const qreal hours = (t.hour() % 12) + minutes / 60.0;
    // Hands are drawn as black as designed, but stay visible on a dark face.
    const auto drawHand = [&painter, &pal](const Hand& hand, qreal degrees) {
        QColor color = hand.color;
        // Only a hand whose colour is exactly black is swapped, and only when the face colour is
        // dark.
        if (color == Qt::black && pal.color(QPalette::Base).lightness() < 128)
            color = pal.color(QPalette::Text);
        painter.save();
        painter.rotate(degrees);
        painter.setPen(QPen(color, hand.width * 2.0, Qt::SolidLine, Qt::RoundCap));
        // The line starts 8 units behind the centre as a short tail and reaches 0.96 ×
        // lengthPercent toward 12, i.e. lengthPercent per cent of the 96-unit face.
        painter.drawLine(QPointF(0, 8), QPointF(0, -0.96 * hand.lengthPercent));
        painter.restore();
    };
    drawHand(hourHand, hours * 30.0);
    drawHand(minuteHand, minutes * 6.0);
    if (showSecondHand)
        drawHand(secondHand, seconds * 6.0);
    painter.setPen(Qt::NoPen);
    // The centre cap takes the colour of the topmost hand drawn.
    painter.setBrush(showSecondHand ? secondHand.color : minuteHand.color);
    painter.drawEllipse(QPointF(0, 0), 4, 4);
}

} // namespace punctora
