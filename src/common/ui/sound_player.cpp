#include "sound_player.h"

#include "sound_player_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace punctora {

namespace {
const QString kDefaultSoundResource = QStringLiteral(":/sounds/default-alarm.wav");
const QString kModuleName = QStringLiteral(PUNCTORA_SOUND_MODULE_NAME);
} // namespace

DesktopSoundPlayer::DesktopSoundPlayer(QObject* parent, QStringList moduleFolders)
    : QObject(parent), m_moduleFolders(std::move(moduleFolders))
{}

DesktopSoundPlayer::~DesktopSoundPlayer()
{
    stop();
    m_sound.reset();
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
    return QUrl(QStringLiteral("qrc") + kDefaultSoundResource);
}

QUrl DesktopSoundPlayer::sourceFor(const QString& path)
{
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    return defaultSound();
}

bool DesktopSoundPlayer::hasModule()
{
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
            m_moduleFile = loader.fileName();
            return true;
        }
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
    if (hasModule())
        m_sound->play(sourceFor(path), defaultSound());
}

void DesktopSoundPlayer::stop()
{
    if (m_sound)
        m_sound->stop();
}

} // namespace punctora
