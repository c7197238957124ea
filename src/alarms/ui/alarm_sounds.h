#pragma once

#include <QString>

class QObject;

namespace punctora {

// The program has one looping player; several Alarm windows may ring at once. The newest
// ringing window is heard; when it stops (silenced, snoozed, closed) the one before it is
// heard again, and only when none rings is the player stopped.
void StartAlarmSound(const QObject* owner, const QString& path);
void StopAlarmSound(const QObject* owner);
bool IsAlarmSoundOn(const QObject* owner);

} // namespace punctora
