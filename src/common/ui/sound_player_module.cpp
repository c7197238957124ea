// The Qt Multimedia side of the sound player, built as a module that the program loads on
// the first sound it plays.
#include "sound_player_backend.h"

#include <QObject>
#include <QPointer>
#include <QSoundEffect>

namespace punctora {

namespace {

class SoundEffectLoop : public QObject, public LoopingSound
{
public:
    ~SoundEffectLoop() override { stop(); }

    void play(const QUrl& source, const QUrl& fallback) override
    {
        stop();
        m_fallback = fallback;
        start(source);
    }

    void stop() override
    {
        if (m_effect) {
            m_effect->stop();
            m_effect->deleteLater();
        }
        m_effect = nullptr;
    }

private:
    void start(const QUrl& source)
    {
        if (source.isEmpty())
            return;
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
                stop();
                if (!wasFallback)
                    start(m_fallback);
            }
        });
        effect->setLoopCount(QSoundEffect::Infinite);
        effect->setSource(source);
        if (effect->status() == QSoundEffect::Ready)
            effect->play();
    }

    QPointer<QSoundEffect> m_effect;
    QUrl m_fallback;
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
