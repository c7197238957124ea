#include "sound_player.h"

#include <QFileInfo>
#include <QSoundEffect>

namespace punctora {

namespace {
const QString kDefaultSoundResource = QStringLiteral(":/sounds/default-alarm.wav");
}

DesktopSoundPlayer::DesktopSoundPlayer(QObject* parent) : QObject(parent) {}

DesktopSoundPlayer::~DesktopSoundPlayer()
{
    stop();
    if (SoundPlayer::current() == this)
        SoundPlayer::setCurrent(nullptr);
}

QUrl DesktopSoundPlayer::defaultSound()
{
    if (!QFileInfo::exists(kDefaultSoundResource))
        return {};
    return QUrl(QStringLiteral("qrc") + kDefaultSoundResource);
}

QUrl DesktopSoundPlayer::sourceFor(const QString& path)
{
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    return defaultSound();
}

void DesktopSoundPlayer::playLoop(const QString& path)
{
    stop();
    start(sourceFor(path));
}

void DesktopSoundPlayer::stop()
{
    if (m_effect) {
        m_effect->stop();
        m_effect->deleteLater();
    }
    m_effect = nullptr;
}

void DesktopSoundPlayer::start(const QUrl& source)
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
            // Not a playable wave: the default sound instead, once; if that fails too,
            // there is nothing more to try.
            const QUrl fallback = defaultSound();
            const bool wasDefault = effect->source() == fallback;
            stop();
            if (!wasDefault)
                start(fallback);
        }
    });
    effect->setLoopCount(QSoundEffect::Infinite);
    effect->setSource(source);
    if (effect->status() == QSoundEffect::Ready)
        effect->play();
}

} // namespace punctora
