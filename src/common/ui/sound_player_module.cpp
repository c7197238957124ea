// The Qt Multimedia side of the sound player, built as a module that the program loads on
// the first sound it plays.
#include "sound_player_backend.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QPointer>
#include <QSoundEffect>

namespace punctora {

namespace {

class SoundEffectLoop : public QObject, public LoopingSound
{
public:
    SoundEffectLoop()
    {
        // A sound server or device that comes, or the last one going, while a sound is
        // asked for.
        connect(&m_devices, &QMediaDevices::audioOutputsChanged, this, [this] {
            const bool none = QMediaDevices::audioOutputs().isEmpty();
            if (!m_source.isEmpty() && (none || m_problem == Problem::NoOutput))
                play(m_source, m_fallback);
        });
    }
    ~SoundEffectLoop() override { stopEffect(); }

    void play(const QUrl& source, const QUrl& fallback) override
    {
        stopEffect();
        m_source = source;
        m_fallback = fallback;
        // Without an output the effect reports Ready and plays nothing.
        if (QMediaDevices::audioOutputs().isEmpty())
            setProblem(Problem::NoOutput);
        else
            start(source);
    }

    void stop() override
    {
        stopEffect();
        m_source.clear();
        setProblem(Problem::None);
    }

    Problem problem() const override { return m_problem; }
    void setProblemListener(std::function<void()> listener) override
    {
        m_listener = std::move(listener);
    }

private:
    void setProblem(Problem problem)
    {
        if (problem == m_problem)
            return;
        m_problem = problem;
        if (m_listener)
            m_listener();
    }

    void stopEffect()
    {
        // No longer the current one first: its stopping is ours, not a failure.
        if (QSoundEffect* effect = m_effect) {
            m_effect = nullptr;
            effect->stop();
            effect->deleteLater();
        }
    }

    void start(const QUrl& source)
    {
        if (source.isEmpty()) {
            setProblem(Problem::CannotPlay);
            return;
        }
        setProblem(Problem::None);
        // A fresh effect per sound: a late status signal of a replaced sound cannot touch the
        // new one. Loading is asynchronous; the effect starts itself once it is ready.
        auto* effect = new QSoundEffect(this);
        m_effect = effect;
        connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
            if (effect != m_effect)
                return;
            if (effect->status() == QSoundEffect::Ready && !effect->isPlaying()) {
                effect->play();
            } else if (effect->status() == QSoundEffect::Error) {
                // Not a playable wave: the fallback instead, once; if that fails too, there
                // is nothing more to try.
                const bool wasFallback = effect->source() == m_fallback;
                stopEffect();
                if (wasFallback)
                    setProblem(Problem::CannotPlay);
                else
                    start(m_fallback);
            }
        });
        // A loop without end stops only when its output fails (the sound server went away).
        connect(effect, &QSoundEffect::playingChanged, this, [this, effect] {
            if (effect == m_effect && !effect->isPlaying())
                setProblem(QMediaDevices::audioOutputs().isEmpty() ? Problem::NoOutput
                                                                   : Problem::CannotPlay);
        });
        effect->setLoopCount(QSoundEffect::Infinite);
        effect->setSource(source);
        if (effect->status() == QSoundEffect::Ready)
            effect->play();
    }

    QMediaDevices m_devices;
    QPointer<QSoundEffect> m_effect;
    QUrl m_source; // what is asked for; empty when stopped
    QUrl m_fallback;
    Problem m_problem = Problem::None;
    std::function<void()> m_listener;
};

} // namespace

class SoundEffectModule : public QObject, public LoopingSoundFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PUNCTORA_LOOPING_SOUND_FACTORY_IID)
    Q_INTERFACES(punctora::LoopingSoundFactory)
public:
    std::unique_ptr<LoopingSound> createLoopingSound() override
    {
        return std::make_unique<SoundEffectLoop>();
    }
};

} // namespace punctora

#include "sound_player_module.moc"
