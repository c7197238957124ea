#pragma once

#include <QObject>

namespace punctora {

// One notice for every committed change of the settings store, whichever window or command
// made it, so open windows can show the new state without each writer calling them.
// Main thread only, like the store's writers.
class StoreChanges : public QObject
{
    Q_OBJECT
public:
    static StoreChanges* instance();
    // Called by the store after each commit.
    static void notify();

Q_SIGNALS:
    void changed();

private:
    StoreChanges() = default;
};

} // namespace punctora
