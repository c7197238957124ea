#include <QtTest>

class Tst_settings_store : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(Tst_settings_store)
#include "tst_settings_store.moc"
