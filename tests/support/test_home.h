#pragma once

// A fresh home for one test: its own folder, settings store, formats, clock and desktop
// stand-ins, all put back when it goes, so no test sees what the one before it set.
#include "clock.h"
#include "date_format.h"
#include "fake_services.h"
#include "settings_store.h"
#include "shell_services.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <memory>
#include <optional>

namespace punctora::test {

// Writes bytes to path, making its folders first.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// An empty temporary folder as the data directory with a settings store in it made current,
// en-US formats, a clock that reads `now`, and the recording stand-ins for questions, help,
// sound and opening files installed. The destructor undoes each in reverse order.
class TestHome
{
public:
    explicit TestHome(ScriptedPrompter::WhenDry whenDry = ScriptedPrompter::WhenDry::No)
        : prompter(whenDry)
    {
        QVERIFY(home.isValid());
        openStore();
        SetApplicationDirectory(home.path());
        FormatSettings::setCurrent(FormatSettings::unitedStates());
        Clock::setSource([this] { return now; });
        Clock::setBootSource([this] {
            // Unset, the machine never slept nor was its clock set: it follows the wall clock.
            return bootMs ? *bootMs
                          : QDateTime(now.date(), now.time(), Qt::UTC).toMSecsSinceEpoch();
        });
        Prompter::setCurrent(&prompter);
        HelpViewer::setCurrent(&help);
        SoundPlayer::setCurrent(&player);
        DocumentOpener::setCurrent(&opener);
    }
    ~TestHome()
    {
        DocumentOpener::setCurrent(nullptr);
        SoundPlayer::setCurrent(nullptr);
        HelpViewer::setCurrent(nullptr);
        Prompter::setCurrent(nullptr);
        Clock::setBootSource({});
        Clock::setSource({});
        FormatSettings::setCurrent(formatsBefore_);
        SetApplicationDirectory({});
        closeStore();
    }
    // The clock and the stand-ins point back at this object.
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString filePath(const QString& relative) const { return home.filePath(relative); }
    QString storePath() const { return filePath(QStringLiteral("settings.db")); }
    void openStore()
    {
        store = std::make_unique<SettingsStore>(storePath());
        SettingsStore::setCurrent(store.get());
    }
    void closeStore()
    {
        SettingsStore::setCurrent(nullptr);
        store.reset();
    }

    QTemporaryDir home;
    std::unique_ptr<SettingsStore> store;
    QDateTime now{QDate(2024, 6, 1), QTime(12, 0)}; // what the clock reads; set it freely
    std::optional<qint64> bootMs;                   // what the boot-time clock reads
    ScriptedPrompter prompter;
    RecordingHelp help;
    RecordingPlayer player;
    RecordingOpener opener;

private:
    FormatSettings formatsBefore_ = FormatSettings::current();
};

} // namespace punctora::test
