/*
 * A single notifier, built on first use, raises changed() on each notify().
 */
#include "store_changes.h"

namespace punctora {

StoreChanges* StoreChanges::instance()
{
    static StoreChanges changes;
    return &changes;
}

void StoreChanges::notify()
{
    Q_EMIT instance()->changed();
}

} // namespace punctora
