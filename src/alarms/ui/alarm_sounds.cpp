/*
 * Keeps the ringing windows in start order and drives the one shared looping player from that
 * list, where the last entry is the one heard. Starting moves an owner to the end. Stopping the
 * heard owner falls back to the previous entry's sound.
 */
#include "alarm_sounds.h"

#include "shell_services.h"

#include <QList>

#include <utility>

namespace punctora {

namespace {

QList<std::pair<const QObject*, QString>>& ringing()
{
    static QList<std::pair<const QObject*, QString>> list;
    return list;
}

} // namespace

void StartAlarmSound(const QObject* owner, const QString& path)
{
    auto& list = ringing();
    list.removeIf([owner](const auto& entry) { return entry.first == owner; });
    list.append({owner, path});
    PlayWaveLoop(path, false);
}

void StopAlarmSound(const QObject* owner)
{
    auto& list = ringing();
    // Stopping an owner that is not heard changes nothing audible.
    const bool wasHeard = !list.isEmpty() && list.constLast().first == owner;
    list.removeIf([owner](const auto& entry) { return entry.first == owner; });
    if (list.isEmpty())
        PlayWaveLoop(QString(), true);
    else if (wasHeard)
        PlayWaveLoop(list.constLast().second, false);
}

bool IsAlarmSoundOn(const QObject* owner)
{
    for (const auto& entry : std::as_const(ringing())) {
        if (entry.first == owner)
            return true;
    }
    return false;
}

} // namespace punctora
