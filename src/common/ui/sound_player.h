#pragma once

#include "shell_services.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

class QTimer;

namespace punctora {

class LoopingSound;

// The program's one looping sound. A new sound replaces the old; a sound that cannot be
// played gives the default alarm sound (when the program carries one), never an error.
// The playing itself is in the sound module (Qt Multimedia), loaded on the first sound;
// without the module nothing is heard, and the program says so once on its error output.
// Whenever the sound asked for cannot be heard (no module, no sound output), silenceReason()
// says why and the desktop's bell rings every second in its place until stop().
class DesktopSoundPlayer : public QObject, public SoundPlayer
{
    Q_OBJECT
public:
    // moduleFolders: where to look for the sound module, in order.
    explicit DesktopSoundPlayer(QObject* parent = nullptr,
                                QStringList moduleFolders = defaultModuleFolders());
    ~DesktopSoundPlayer() override;

    void playLoop(const QString& path) override;
    void stop() override;
    QString silenceReason() const override;

    // Whether the sound module was found and loaded; loads it on the first call.
    bool hasModule();
    // Whether the bell rings in place of the sound.
    bool isBelling() const;
    // The loaded sound module's file, loading it on the first call; empty when there is none.
    QString moduleFile();

    // What is to be played for path: the file itself when it exists, else the default alarm
    // sound; an empty URL when there is neither.
    static QUrl sourceFor(const QString& path);
    static QUrl defaultSound();
    // Next to the executable (a build tree), then the installed module folder.
    static QStringList defaultModuleFolders();

private:
    void updateBell();

    QStringList m_moduleFolders;
    bool m_moduleTried = false;
    QString m_moduleFile;
    std::unique_ptr<LoopingSound> m_sound;
    bool m_asked = false; // a sound is asked for (between playLoop() and stop())
    QTimer* m_bell = nullptr;
};

} // namespace punctora
