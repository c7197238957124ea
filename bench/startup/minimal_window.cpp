// The yardstick for the start-up benchmark: the least a Qt Widgets program does to show one
// window, ended from a zero timer once the window is shown, as punctora --quit-after-startup is.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Minimal window"));
    window.resize(640, 480);
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
