#pragma once

#include <QString>

namespace punctora {

class KnownKeyFormats;
class SettingsStore;
struct KeyRepairCount;

struct StoreKeyRepair
{
    bool ran = false;   // this call repaired the store (and marked it)
    int moved = 0;      // events, holidays and alarms moved to key-format keys
    int unreadable = 0; // kept as they were: their keys read in no known format
    QString error;      // why the repair could not run (the store is busy or read-only)

    // The notice for the user when something was kept unread; empty otherwise.
    QString notice() const;
};

// Brings every date and time key of the current store (calendar, holidays, alarms) into the
// key format once, in one transaction: a key in another regional format is read under the
// current format, then under every other format Qt knows, and moved; a key that reads in
// none is kept as it is and counted. A mark in the store ("Preferences\Key Format") makes
// later calls one read; of two processes repairing at once, one does it and the other finds
// it done. Does nothing on a store that cannot be written.
StoreKeyRepair RepairStoreKeys();

// The alarm part of the repair: alarms whose date key or time key is in another format go to
// the key-format key; one meeting another alarm at the same minute goes to the next free
// minute. Run inside the caller's transaction.
void RepairAlarmKeys(SettingsStore& store, KnownKeyFormats& formats, KeyRepairCount& count);

} // namespace punctora
