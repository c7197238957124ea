#pragma once

#include "calendar_store.h"
#include "clock.h"
#include "date_format.h"
#include "fake_services.h"
#include "settings_store.h"
#include "shell_services.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace punctora {

// The calendar tests name the shared prompter without its namespace; it answers IDNO when
// its queue runs dry.
using test::ScriptedPrompter;

// A fresh home with its own store, en-US formats, a fixed clock and a scripted prompter.
class CalendarFixture
{
public:
    QTemporaryDir home;
    std::unique_ptr<SettingsStore> store;
    ScriptedPrompter prompter;

    CalendarFixture()
    {
        FormatSettings::setCurrent(FormatSettings::unitedStates());
        Clock::setSource([] { return QDateTime(QDate(2024, 6, 1), QTime(12, 0)); });
        Prompter::setCurrent(&prompter);
        openStore();
    }
    ~CalendarFixture()
    {
        SetStoreWriteHookForTesting({});
        closeStore();
        Prompter::setCurrent(nullptr);
        Clock::setSource({});
    }

    QString storePath() const { return home.filePath(QStringLiteral("settings.db")); }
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

    // Every value below path as "key path|name" -> text, independent of enumeration order.
    QMap<QString, QString> dump(const QString& path = kRootPath) const
    {
        QMap<QString, QString> values;
        dumpInto(path, values);
        return values;
    }

    // Runs work in a child process on its own connection to the store and kills the child
    // (SIGKILL) at its killAfterWrites-th store write. Returns true when the child died
    // there, that is in the middle of the work.
    bool killedInTheMiddle(const std::function<void()>& work, int killAfterWrites)
    {
        closeStore();
        const pid_t child = fork();
        if (child == 0) {
            int writes = 0;
            try {
                SettingsStore own(storePath());
                SettingsStore::setCurrent(&own);
                SetStoreWriteHookForTesting([&writes, killAfterWrites] {
                    if (++writes == killAfterWrites)
                        raise(SIGKILL);
                });
                work();
            } catch (...) {
                _exit(3);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        openStore();
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    void dumpInto(const QString& path, QMap<QString, QString>& values) const
    {
        for (const QString& name : store->valueNames(path))
            values.insert(path + u'|' + name, store->readValue(path, name));
        for (const QString& subkey : store->subkeyNames(path))
            dumpInto(path + (path.endsWith(u'\\') ? QString() : QStringLiteral("\\")) + subkey,
                     values);
    }
};

inline QString EventsPath(const QString& relative)
{
    return kRootPath + QStringLiteral("Events\\") + relative;
}

} // namespace punctora
