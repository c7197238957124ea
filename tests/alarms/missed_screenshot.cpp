// Draws the Missed Alarms window for the README: a start at 9:41 on a fixed day with two
// one-time alarms of the morning, and a daily one a clock jump passed over. Writes
// missed-alarms.png into the folder given as the first argument. Run it under a real (virtual)
// X server for real fonts. "--dark" draws in a dark Fusion palette and "--german" with German
// formats; each adds its word to the file name (missed-alarms-dark.png).
#include "alarm_store.h"
#include "clock.h"
#include "date_format.h"
#include "missed_alarms.h"
#include "settings_store.h"
#include "shell_services.h"
#include "Unt_missedalarms.h"

#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <cstdio>

using namespace punctora;

namespace {

const QDate kToday(2024, 6, 3);

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(55, 55, 58));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(80, 80, 84));
    p.setColor(QPalette::Midlight, QColor(70, 70, 74));
    p.setColor(QPalette::Mid, QColor(60, 60, 64));
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [--dark] [--german]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QStringList options = app.arguments().mid(2);
    QString suffix;
    if (options.contains(QStringLiteral("--dark"))) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
        suffix += QStringLiteral("-dark");
    }
    const bool german = options.contains(QStringLiteral("--german"));
    FormatSettings::setCurrent(german ? FormatSettings::germany() : FormatSettings::unitedStates());
    if (german)
        suffix += QStringLiteral("-german");
    QTemporaryDir home;
    Clock::setSource([] { return QDateTime(kToday, QTime(9, 41)); });
    SetApplicationDirectory(home.path());
    SettingsStore store(home.filePath(QStringLiteral("settings.db")));
    SettingsStore::setCurrent(&store);

    const QString today = DateKey(kToday);
    AddAlarm(today, TimeKey(QTime(6, 40)),
             QStringLiteral("Take the blood pressure pills|Bell.wav"));
    AddAlarm(today, TimeKey(QTime(8, 15)),
             QStringLiteral("Call the garage about the brakes|Chimes.wav"));
    AddAlarm(kDailyKey, TimeKey(QTime(7, 0)), QStringLiteral("Wake up|Rising.wav"));
    Tfrm_MissedAlarms window;
    const QDateTime from(kToday, QTime(0, 0));
    const QDateTime to(kToday, QTime(9, 40));
    window.addAlarms(GatherOneTimeAlarms(from, to) + GatherDailyAlarms(from, to));
    window.show();
    window.grab(); // settles the layout; keep the second rendering
    const QString name = out.filePath(QStringLiteral("missed-alarms%1.png").arg(suffix));
    const bool ok = window.grab().save(name);
    std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "could not write", qPrintable(name));
    SettingsStore::setCurrent(nullptr);
    return ok ? 0 : 1;
}
