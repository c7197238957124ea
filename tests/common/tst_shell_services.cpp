#include <QtTest>

class Tst_shell_services : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(Tst_shell_services)
#include "tst_shell_services.moc"
