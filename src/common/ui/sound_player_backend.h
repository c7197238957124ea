#pragma once

#include <QtPlugin>
#include <QUrl>

#include <functional>
#include <memory>

namespace punctora {

// The looping sound itself, which lives in a module of its own: linking Qt Multimedia into
// the program made every start pay for loading it, though most runs never play a sound.
class LoopingSound
{
public:
    // Why what play() was given is not heard.
    enum class Problem
    {
        None,
        NoOutput,   // no sound server or device to play it on
        CannotPlay, // neither the sound nor the fallback could be played
    };

    virtual ~LoopingSound() = default;
    // Loops source, replacing whatever plays; if source cannot be played, loops fallback
    // instead (once: a fallback that fails too leaves silence).
    virtual void play(const QUrl& source, const QUrl& fallback) = 0;
    virtual void stop() = 0;
    // None after stop(). It may change a moment after play(), and when sound outputs come
    // or go while a sound is asked for.
    virtual Problem problem() const = 0;
    // Called on the main thread whenever problem() may have changed.
    virtual void setProblemListener(std::function<void()> listener) = 0;
};

// What the module's plugin object offers.
class LoopingSoundFactory
{
public:
    virtual ~LoopingSoundFactory() = default;
    virtual std::unique_ptr<LoopingSound> createLoopingSound() = 0;
};

} // namespace punctora

// Raised whenever LoopingSound changes, so a module built for another version is refused.
#define PUNCTORA_LOOPING_SOUND_FACTORY_IID "org.punctora.LoopingSoundFactory/2.0"
Q_DECLARE_INTERFACE(punctora::LoopingSoundFactory, PUNCTORA_LOOPING_SOUND_FACTORY_IID)
