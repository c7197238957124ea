#include <QtTest>

class Tst_date_format : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(Tst_date_format)
#include "tst_date_format.moc"
