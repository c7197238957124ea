#include <QtTest>

class Tst_common_ui : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(Tst_common_ui)
#include "tst_common_ui.moc"
