// The yardstick for the start-up benchmark: the least a Qt Widgets tray program does to show
// one window with a table and a tray icon, ended from a zero timer once the window is shown,
// as punctora --quit-after-startup is. With --stay it keeps running: the idle benchmark's
// yardstick.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTableWidget>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTableWidget window(20, 4);
    window.resize(640, 480);
    window.show();
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::darkBlue);
    QSystemTrayIcon tray{QIcon(pixmap)};
    // Added on the first turn of the event loop, as punctora adds its own.
    QTimer::singleShot(0, &tray, &QSystemTrayIcon::show);
    if (!app.arguments().contains(QLatin1String("--stay")))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
