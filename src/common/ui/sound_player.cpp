/*
 * Plays one looping alarm sound through a module loaded on first need, and rings the desktop bell
 * once a second while that sound cannot be heard. playLoop() and stop() set m_asked, reach the
 * module's LoopingSound through hasModule(), and both end in updateBell(). The module's problem
 * listener also calls updateBell(), so the bell follows problems that appear after play() returns.
 * silenceReason() is the one test shared by the bell and callers.
 */
#include "sound_player.h"

#include "sound_player_backend.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QTimer>

namespace punctora {

namespace {
const QString kDefaultSoundResource = QStringLiteral(":/sounds/default-alarm.wav");
const QString kModuleName = QStringLiteral(PUNCTORA_SOUND_MODULE_NAME);
// How often the bell rings while the sound asked for cannot be heard.
constexpr int kBellIntervalMs = 1000;
} // namespace

DesktopSoundPlayer::DesktopSoundPlayer(QObject* parent, QStringList moduleFolders)
    : QObject(parent), m_moduleFolders(std::move(moduleFolders)), m_bell(new QTimer(this))
{
    m_bell->setInterval(kBellIntervalMs);
    connect(m_bell, &QTimer::timeout, this, [] { QApplication::beep(); });
}

DesktopSoundPlayer::~DesktopSoundPlayer()
{
    // Stopping first clears m_asked, so updateBell() stops the timer, and the module's loop ends
    // while the sound object still exists.
    stop();
    m_sound.reset();
    // The global player is cleared only when it is this one.
    if (SoundPlayer::current() == this)
        SoundPlayer::setCurrent(nullptr);
}

QStringList DesktopSoundPlayer::defaultModuleFolders()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder,
            QDir::cleanPath(programFolder + QStringLiteral("/" PUNCTORA_SOUND_MODULE_FOLDER))};
}

QUrl DesktopSoundPlayer::defaultSound()
{
    if (!QFileInfo::exists(kDefaultSoundResource))
        return {};
    // ":/sounds/default-alarm.wav" becomes "qrc:/sounds/default-alarm.wav".
    return QUrl(QStringLiteral("qrc") + kDefaultSoundResource);
}

QUrl DesktopSoundPlayer::sourceFor(const QString& path)
{
    // An empty path, a folder or a missing file falls back to the default sound.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    return defaultSound();
}

bool DesktopSoundPlayer::hasModule()
{
    // Only the first call searches, so a failed search is not repeated and its warning prints
    // once.
    if (m_moduleTried)
        return m_sound != nullptr;
    m_moduleTried = true;
    QStringList errors;
    for (const QString& folder : std::as_const(m_moduleFolders)) {
        QPluginLoader loader(QDir(folder).filePath(kModuleName));
        if (loader.fileName().isEmpty()) // not in this folder
            continue;
        // The loaded module stays for the rest of the run.
        if (auto* factory = qobject_cast<LoopingSoundFactory*>(loader.instance())) {
            m_sound = factory->createLoopingSound();
            m_sound->setProblemListener([this] { updateBell(); });
            m_moduleFile = loader.fileName();
            return true;
        }
        // Kept only from folders where a file was found but gave no factory.
        errors << loader.errorString();
    }
    qWarning("punctora: no sound module (%s) found in %s; sounds stay silent. %s",
             qPrintable(kModuleName), qPrintable(m_moduleFolders.join(QStringLiteral(", "))),
             qPrintable(errors.join(QStringLiteral("; "))));
    return false;
}

QString DesktopSoundPlayer::moduleFile()
{
    hasModule();
    return m_moduleFile;
}

void DesktopSoundPlayer::playLoop(const QString& path)
{
    m_asked = true;
    // Without a module, m_asked alone makes silenceReason() non-empty, so updateBell() rings the
    // bell instead.
    if (hasModule())
        m_sound->play(sourceFor(path), defaultSound());
    updateBell();
}

void DesktopSoundPlayer::stop()
{
    m_asked = false;
    if (m_sound)
        m_sound->stop();
    updateBell();
}

QString DesktopSoundPlayer::silenceReason() const
{
    if (!m_asked)
        return {};
    if (!m_sound)
        return tr("Punctora's sound module is missing.");
    switch (m_sound->problem()) {
    case LoopingSound::Problem::None:
        return {};
    case LoopingSound::Problem::NoOutput:
        return tr("No sound output was found (no sound server or sound device).");
    case LoopingSound::Problem::CannotPlay:
        return tr("The sound could not be played.");
    }
    // Reached only for a value outside the enum.
    return {};
}

bool DesktopSoundPlayer::isBelling() const
{
    return m_bell->isActive();
}

void DesktopSoundPlayer::updateBell()
{
    // Example: playLoop() with no module gives a reason, so it beeps now and starts the timer;
    // stop() clears m_asked, the reason empties and the timer stops.
    const bool silent = !silenceReason().isEmpty();
    if (silent && !m_bell->isActive()) {
        QApplication::beep();
        // The first timeout is a second away, hence the immediate beep; a running timer is left
        // alone to keep its rhythm.
        m_bell->start();
    } else if (!silent) {
        m_bell->stop();
    }
}

} // namespace punctora
