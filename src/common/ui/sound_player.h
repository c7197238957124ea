#pragma once

#include "shell_services.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QSoundEffect;

namespace punctora {

// The program's one looping sound. A new sound replaces the old; a sound that cannot be
// played gives the default alarm sound (when the program carries one), never an error.
class DesktopSoundPlayer : public QObject, public SoundPlayer
{
    Q_OBJECT
public:
    explicit DesktopSoundPlayer(QObject* parent = nullptr);
    ~DesktopSoundPlayer() override;

    void playLoop(const QString& path) override;
    void stop() override;

    // What is to be played for path: the file itself when it exists, else the default alarm
    // sound; an empty URL when there is neither.
    static QUrl sourceFor(const QString& path);
    static QUrl defaultSound();

private:
    void start(const QUrl& source);

    QPointer<QSoundEffect> m_effect;
};

} // namespace punctora
