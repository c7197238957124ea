#pragma once

#include <QColor>
#include <QDateTime>
#include <QTime>
#include <QWidget>

class QTimer;

namespace punctora {

// An analogue clock face, drawn antialiased and scaled to the widget. Clock mode shows the
// current time (from Clock); timer mode shows the time elapsed since start(), hands from
// 12:00:00. While it runs it emits secondChanged() once for every second it shows, waking
// only at the turn of each second.
class ClockFace : public QWidget
{
    Q_OBJECT
public:
    enum class Mode
    {
        Clock,
        Timer
    };
    struct Hand
    {
        QColor color;
        int lengthPercent; // of the face's radius
        int width;         // at a face of 100 pixels across
    };

    explicit ClockFace(QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    // Starts the elapsed count from zero, in either mode.
    void start();
    void stop();
    bool isActive() const { return m_active; }
    // Whole seconds since the last start().
    qint64 elapsedSeconds() const;
    // What the hands show now.
    QTime shownTime() const;

    Hand hourHand{Qt::black, 60, 4};
    Hand minuteHand{Qt::black, 80, 3};
    Hand secondHand{Qt::red, 90, 1};
    bool showSecondHand = true;
    bool showHourMarks = false;

    // Reads the clock and emits secondChanged() when the shown second moved on. The face's
    // timer calls it; tests call it after moving the clock.
    void poll();

    QSize sizeHint() const override { return {120, 120}; }
    QSize minimumSizeHint() const override { return {48, 48}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

Q_SIGNALS:
    void secondChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void scheduleNext();

    Mode m_mode = Mode::Clock;
    bool m_active = false;
    QDateTime m_started;
    QTime m_shown;
    QTimer* m_timer = nullptr;
};

} // namespace punctora
