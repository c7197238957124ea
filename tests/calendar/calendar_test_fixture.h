#pragma once

#include "calendar_store.h"
#include "settings_store.h"
#include "test_home.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace punctora {

// The calendar tests name the shared prompter without its namespace; it answers IDNO when
// its queue runs dry.
using test::ScriptedPrompter;

// A fresh home with its own store, en-US formats, a fixed clock and a scripted prompter.
class CalendarFixture : public test::TestHome
{
public:
    ~CalendarFixture() { SetStoreWriteHookForTesting({}); }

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
