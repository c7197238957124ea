#pragma once

#include "calendar_store.h"
#include "clock.h"
#include "event_editor.h"
#include "events_window.h"
#include "settings_store.h"
#include "test_home.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>

namespace punctora {

// A fresh home (store, data directory with six pictures), en-US formats, Monday
// 15 March 1999 10:00 as now, and an Events window shown on it.
class EventsFixture : public test::TestHome
{
public:
    static constexpr int kPictures = 6;
    QPointer<EventsWindow> window;
    QStringList popupItems; // what the last popup offered (object names)
    QString popupChoice;    // the object name to pick in the next popup
    QDate today{1999, 3, 15};

    // The prompter answers IDNO when its queue runs dry.
    EventsFixture()
    {
        // The tests move today, so the clock reads it instead of the home's own time.
        Clock::setSource([this] { return QDateTime(today, QTime(10, 0)); });
        QDir(home.path()).mkpath(QStringLiteral("Event Images"));
        for (int n = 0; n < kPictures; ++n)
            pictureImage(n).save(pictureFile(n), "BMP");
    }
    ~EventsFixture() { delete window.data(); }

    QString pictureFile(int n) const
    {
        return home.filePath(QStringLiteral("Event Images/Image%1.bmp").arg(n));
    }
    // Picture n: a solid colour of its own with a magenta (transparent) corner pixel.
    static QColor pictureColor(int n) { return QColor(QColor::fromHsv(n * 50, 255, 200).rgb()); }
    static QImage pictureImage(int n)
    {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(pictureColor(n));
        image.setPixelColor(0, 0, QColor(255, 0, 255));
        return image;
    }

    EventsWindow* open()
    {
        window = new EventsWindow;
        window->setPopupRunner([this](QMenu& menu, const QPoint&) {
            popupItems.clear();
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                popupItems.append(action->isSeparator() ? QStringLiteral("-")
                                                        : action->objectName());
                if (!popupChoice.isEmpty() && action->objectName() == popupChoice)
                    chosen = action;
            }
            popupChoice.clear();
            if (chosen)
                chosen->trigger();
        });
        window->setEditorRunner([](EventEditor& editor) { editor.cancelEditing(); });
        window->show();
        return window;
    }

    static QString eventsKey(const QString& dayKey, const QString& sub = QString())
    {
        return QStringLiteral("Events\\") + dayKey + (sub.isEmpty() ? QString() : "\\" + sub);
    }
    static QString read(const QString& key, const QString& name)
    {
        return ReadSetting(kRootPath, key, name);
    }
    static void write(const QString& key, const QString& name, const QString& value)
    {
        WriteSetting(kRootPath, key, name, value);
    }
    static void addEvent(const QDate& date, const QTime& time, const QString& format,
                         const QString& description, int icon = 0)
    {
        AddEvent(QDateTime(date, time), format, description, QString(),
                 {false, false, false, false}, icon);
    }
};

#ifdef PUNCTORA_EXECUTABLE
// Runs the program itself on the fixture's home, as a shell or cron job would while the window
// is open: another process with its own connection to the store. Its formats are the C
// locale's, the United States forms the fixture pins, and its messages English. The exit code; -1
// when it did not end.
inline int RunProgram(const EventsFixture& f, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    env.remove(QStringLiteral("PUNCTORA_HOME"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(PUNCTORA_EXECUTABLE),
                  QStringList{QStringLiteral("--home"), f.home.path()} + arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Imports one event of 15 March 1999 at hour:00 through the program's --import-ics.
inline int ImportIcsEvent(const EventsFixture& f, int hour, const QString& summary)
{
    const QString file = f.home.filePath(QStringLiteral("import-%1.ics").arg(hour));
    test::writeFile(file, QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                         "PRODID:-//Punctora tests//events//EN\r\n"
                                         "BEGIN:VEVENT\r\nUID:%1@punctora.test\r\n"
                                         "DTSTAMP:19990101T000000Z\r\n"
                                         "DTSTART:19990315T%2\r\nSUMMARY:%3\r\n"
                                         "END:VEVENT\r\nEND:VCALENDAR\r\n")
                              .arg(hour)
                              .arg(hour * 10000, 6, 10, QChar(u'0'))
                              .arg(summary)
                              .toUtf8());
    return RunProgram(f, {QStringLiteral("--import-ics"), file});
}
#endif

// The cell of date in the grid as shown; (-1, -1) when the grid does not show it.
inline QPoint cellOf(EventsWindow* w, const QDate& date)
{
    for (int r = 1; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if (w->CellDate(c, r).date == date)
                return QPoint(c, r);
    return QPoint(-1, -1);
}

// Sends one mouse event with the buttons given as held, so a drag is driven step by step.
inline void sendMouse(QWidget* target, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace punctora
