#pragma once

#include <QtPlugin>
#include <QUrl>

#include <memory>

namespace punctora {

// The looping sound itself, which lives in a module of its own: linking Qt Multimedia into
// the program made every start pay for loading it, though most runs never play a sound.
class LoopingSound
{
public:
    virtual ~LoopingSound() = default;
    // Loops source, replacing whatever plays; if source cannot be played, loops fallback
    // instead (once: a fallback that fails too leaves silence).
    virtual void play(const QUrl& source, const QUrl& fallback) = 0;
    virtual void stop() = 0;
};

// What the module's plugin object offers.
class LoopingSoundFactory
{
public:
    virtual ~LoopingSoundFactory() = default;
    virtual std::unique_ptr<LoopingSound> createLoopingSound() = 0;
};

} // namespace punctora

#define PUNCTORA_LOOPING_SOUND_FACTORY_IID "org.punctora.LoopingSoundFactory/1.0"
Q_DECLARE_INTERFACE(punctora::LoopingSoundFactory, PUNCTORA_LOOPING_SOUND_FACTORY_IID)
