#include "shell_services.h"

#include "help_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>
#include <vector>

namespace punctora {

namespace {

QString& explicitDirectory()
{
    static QString directory;
    return directory;
}

QString homeFromEnvironment()
{
    return qEnvironmentVariable("PUNCTORA_HOME");
}

QString withoutTrailingSeparator(const QString& path)
{
    // cleanPath drops a trailing "/" except for the root itself.
    return QDir::cleanPath(path);
}

std::vector<ShippedDefault>& shippedDefaults()
{
    static std::vector<ShippedDefault> items;
    return items;
}

Prompter* g_prompter = nullptr;
HelpViewer* g_helpViewer = nullptr;
SoundPlayer* g_soundPlayer = nullptr;
DocumentOpener* g_documentOpener = nullptr;

constexpr QFileDevice::Permissions kUserFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
    QFileDevice::ReadOther;

// Writes bytes to a new file of its own beside target ("name.XXXXXX.part"), so two copies
// of the program starting at once never write into the same file. Empty when it fails.
QString writePartFile(const QString& target, const QByteArray& bytes)
{
    QTemporaryFile part(target + QStringLiteral(".XXXXXX.part"));
    part.setAutoRemove(false);
    if (!part.open())
        return {};
    const bool written = part.write(bytes) == bytes.size() && part.flush();
    part.close();
    // Created with ordinary user permissions: files from Qt resources read as read-only.
    if (!written || part.error() != QFileDevice::NoError ||
        !part.setPermissions(kUserFilePermissions)) {
        QFile::remove(part.fileName());
        return {};
    }
    return part.fileName();
}

// Copies one file when the target is missing. The bytes go to a part file that is renamed
// into place, so a start that is killed half-way never leaves a torn file under the real
// name (the next start copies it again). No sync to disk: these are defaults that can be
// copied again, and a sync per file made the first start several times slower.
void copyFileIfMissing(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target))
        return;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = in.readAll();
    // Left by an earlier start that was killed while copying.
    QFile::remove(target + QStringLiteral(".part"));
    QString part = writePartFile(target, bytes);
    // Only a missing folder is worth a second try.
    if (part.isEmpty() && QDir().mkpath(QFileInfo(target).absolutePath()))
        part = writePartFile(target, bytes);
    if (part.isEmpty())
        return;
    // Never replaces a file that appeared meanwhile.
    if (!QFile::rename(part, target))
        QFile::remove(part);
}

void copyTreeIfMissing(const QString& source, const QString& target)
{
    QDir().mkpath(target);
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir sourceDir(source);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        const QString destination = target + u'/' + sourceDir.relativeFilePath(entry.filePath());
        if (entry.isDir())
            QDir().mkpath(destination);
        else
            copyFileIfMissing(entry.filePath(), destination);
    }
}

} // namespace

// --- data directory ---

QString ApplicationDirectory()
{
    if (!explicitDirectory().isEmpty())
        return explicitDirectory();
    const QString home = homeFromEnvironment();
    if (!home.isEmpty())
        return withoutTrailingSeparator(home);
    return withoutTrailingSeparator(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/Punctora"));
}

void SetApplicationDirectory(const QString& directory)
{
    explicitDirectory() = directory.isEmpty() ? QString() : withoutTrailingSeparator(directory);
}

QString DefaultSettingsPath()
{
    // A chosen home (--home or PUNCTORA_HOME) keeps settings and data together, so a
    // portable or test home never touches the user's real settings.
    if (!explicitDirectory().isEmpty() || !homeFromEnvironment().isEmpty())
        return ApplicationDirectory() + QStringLiteral("/settings.db");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Punctora/settings.db");
}

void RegisterShippedDefault(const ShippedDefault& item)
{
    auto& items = shippedDefaults();
    for (auto& existing : items) {
        if (existing.relativePath == item.relativePath) {
            existing = item;
            return;
        }
    }
    items.push_back(item);
}

void InstallShippedDefaults()
{
    const QString directory = ApplicationDirectory();
    QDir().mkpath(directory);
    for (const auto& item : shippedDefaults()) {
        const QFileInfo source(item.source);
        const QString target = directory + u'/' + item.relativePath;
        if (item.source.isEmpty())
            QDir().mkpath(target);
        else if (source.isDir())
            copyTreeIfMissing(item.source, target);
        else if (source.exists())
            copyFileIfMissing(item.source, target);
    }
}

// --- questions, notices and dialogs ---

Prompter* Prompter::current()
{
    return g_prompter;
}

void Prompter::setCurrent(Prompter* prompter)
{
    g_prompter = prompter;
}

int AskUser(const QString& text, unsigned flags)
{
    if (g_prompter)
        return g_prompter->ask(text, flags);
    // Headless: questions are declined, notices acknowledged.
    return (flags & 0x0F) == MB_YESNO ? IDNO : IDOK;
}

// --- help ---

HelpViewer* HelpViewer::current()
{
    return g_helpViewer;
}

void HelpViewer::setCurrent(HelpViewer* viewer)
{
    g_helpViewer = viewer;
}

namespace {
QString g_helpLanguage;
} // namespace

void SetHelpLanguage(const QString& language)
{
    g_helpLanguage = language;
}

QString HelpFilePath()
{
    const QString english = ApplicationDirectory() + u'/' + kHelpFileName;
    if (g_helpLanguage.isEmpty() || g_helpLanguage == QLatin1String("en"))
        return english;
    // The pages of the language sit in a folder of its code beside the English ones.
    const QFileInfo file(english);
    const QString translated = file.dir().filePath(g_helpLanguage + u'/' + file.fileName());
    return QFileInfo(translated).isFile() ? translated : english;
}

void ShowHelpTopic(const QString& keyword)
{
    const QString helpFile = HelpFilePath();
    if (!QFileInfo(helpFile).isFile()) {
        AskUser(
            QCoreApplication::translate("ShellServices", "Could not find the Punctora help file!"),
            MB_ICONINFORMATION);
        return;
    }
    if (g_helpViewer)
        g_helpViewer->showTopic(helpFile, keyword);
}

// --- sound ---

SoundPlayer* SoundPlayer::current()
{
    return g_soundPlayer;
}

void SoundPlayer::setCurrent(SoundPlayer* player)
{
    g_soundPlayer = player;
}

void PlayWaveLoop(const QString& path, bool stop)
{
    if (!g_soundPlayer)
        return;
    if (stop)
        g_soundPlayer->stop();
    else
        g_soundPlayer->playLoop(path);
}

QString SoundSilenceReason()
{
    return g_soundPlayer ? g_soundPlayer->silenceReason() : QString();
}

// --- opening files with the desktop ---

DocumentOpener* DocumentOpener::current()
{
    return g_documentOpener;
}

void DocumentOpener::setCurrent(DocumentOpener* opener)
{
    g_documentOpener = opener;
}

void OpenDocument(const QString& path, const DocumentOpener::FailureHandler& failed)
{
    if (g_documentOpener)
        g_documentOpener->open(path, failed);
    else
        failed(QCoreApplication::translate("ShellServices", "there is no desktop to open it on"));
}

// --- file operations ---

namespace {

namespace fs = std::filesystem;

fs::path toPath(const QString& path)
{
    return fs::path(path.toStdU16String());
}

// The absolute path with symbolic links resolved as far as the path exists, so that
// "folder into itself" is caught also through links and "..".
QString resolvedPath(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash <= 0)
            return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        rest = existing.mid(slash) + rest;
        existing.truncate(slash);
    }
    return QFileInfo(existing).canonicalFilePath() + rest;
}

bool isSameOrInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + u'/') || folder == u'/';
}

QString displayName(const QString& path)
{
    const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
    return name.isEmpty() ? path : name;
}

bool isRealDir(const QFileInfo& info)
{
    return info.isDir() && !info.isSymLink();
}

bool entryExists(const QString& path)
{
    // A dangling symbolic link is still an entry in its folder.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool removeEntry(const QString& path)
{
    const QFileInfo info(path);
    if (isRealDir(info))
        return QDir(path).removeRecursively();
    // Files and symbolic links (also links to folders: the link goes, never its target).
    return QFile::remove(path);
}

bool copyEntry(const QString& source, const QString& target)
{
    std::error_code error;
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing |
                         fs::copy_options::copy_symlinks;
    fs::copy(toPath(source), toPath(target), options, error);
    return !error;
}

bool moveEntry(const QString& source, const QString& target)
{
    std::error_code error;
    const bool mergeFolders = isRealDir(QFileInfo(target));
    if (!mergeFolders) {
        // rename() replaces an existing file in one step on the same file system.
        fs::rename(toPath(source), toPath(target), error);
        if (!error)
            return true;
    }
    // Another file system, or an existing folder to merge into: copy, then remove.
    return copyEntry(source, target) && removeEntry(source);
}

bool confirmReplace(const QString& target)
{
    const QString name = displayName(target);
    const QString question =
        isRealDir(QFileInfo(target))
            ? QCoreApplication::translate(
                  "ShellServices", "The destination already has a folder named \"%1\".\nFiles with "
                                   "the same names will be replaced. Do you want to continue?")
                  .arg(name)
            : QCoreApplication::translate(
                  "ShellServices",
                  "The destination already has a file named \"%1\".\nDo you want to replace it?")
                  .arg(name);
    return AskUser(question, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

struct Transfer
{
    QString source;
    QString target;
};

// Where each source goes: one existing folder as target receives every source; otherwise a
// single target names the single source's new path, and several targets pair up with the
// sources one by one.
std::optional<std::vector<Transfer>> planTransfers(const QStringList& sources,
                                                   const QStringList& targets)
{
    std::vector<Transfer> plan;
    if (targets.size() == 1) {
        const QString target = targets.front();
        if (isRealDir(QFileInfo(target)) || sources.size() > 1) {
            for (const auto& source : sources)
                plan.push_back({source, target + u'/' + displayName(source)});
        } else {
            plan.push_back({sources.front(), target});
        }
    } else if (targets.size() == sources.size()) {
        for (qsizetype i = 0; i < sources.size(); ++i)
            plan.push_back({sources[i], targets[i]});
    } else {
        return std::nullopt;
    }
    return plan;
}

bool deleteItems(const QStringList& sources)
{
    const QString question =
        sources.size() == 1
            ? QCoreApplication::translate("ShellServices",
                                          "Are you sure you want to permanently delete \"%1\"?")
                  .arg(displayName(sources.front()))
            : QCoreApplication::translate(
                  "ShellServices", "Are you sure you want to permanently delete these %n items?",
                  nullptr, int(sources.size()));
    if (AskUser(question, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    bool allDone = true;
    for (const auto& source : sources)
        allDone = entryExists(source) && removeEntry(source) && allDone;
    return allDone;
}

bool transferItems(int operation, const QStringList& sources, const QStringList& targets)
{
    const auto plan = planTransfers(sources, targets);
    if (!plan)
        return false;
    const bool move = operation == FO_MOVE;
    // Refuse before touching anything: a folder cannot go into itself.
    for (const auto& item : *plan) {
        if (!isRealDir(QFileInfo(item.source)))
            continue;
        if (isSameOrInside(resolvedPath(item.target), resolvedPath(item.source))) {
            AskUser((move ? QCoreApplication::translate(
                                "ShellServices", "Cannot move \"%1\": the destination folder is "
                                                 "the same as or inside the source folder.")
                          : QCoreApplication::translate(
                                "ShellServices", "Cannot copy \"%1\": the destination folder is "
                                                 "the same as or inside the source folder."))
                        .arg(displayName(item.source)),
                    MB_ICONINFORMATION);
            return false;
        }
    }
    bool allDone = true;
    for (const auto& item : *plan) {
        const QFileInfo source(item.source);
        if (!entryExists(item.source)) {
            allDone = false;
            continue;
        }
        if (resolvedPath(item.source) == resolvedPath(item.target)) {
            // Onto itself: nothing to move, and a copy would destroy its own source.
            allDone = allDone && move;
            continue;
        }
        if (entryExists(item.target)) {
            if (isRealDir(source) != isRealDir(QFileInfo(item.target))) {
                allDone = false; // a file cannot replace a folder, nor the other way round
                continue;
            }
            if (!confirmReplace(item.target)) {
                allDone = false;
                continue;
            }
        }
        QDir().mkpath(QFileInfo(item.target).absolutePath());
        const bool done =
            move ? moveEntry(item.source, item.target) : copyEntry(item.source, item.target);
        allDone = done && allDone;
    }
    return allDone;
}

bool renameItem(const QStringList& sources, const QStringList& targets)
{
    if (sources.size() != 1 || targets.size() != 1)
        return false;
    const QString& source = sources.front();
    QString target = targets.front();
    if (!target.contains(u'/'))
        target = QFileInfo(source).absolutePath() + u'/' + target;
    if (!entryExists(source) || entryExists(target))
        return false;
    std::error_code error;
    fs::rename(toPath(source), toPath(target), error);
    return !error;
}

} // namespace

bool ShellFileOperation(QWidget* owner, int operation, const QString& sources,
                        const QString& targets, quint16 flags)
{
    Q_UNUSED(owner);
    Q_UNUSED(flags);
    const QStringList sourceList = sources.split(u';', Qt::SkipEmptyParts);
    const QStringList targetList = targets.split(u';', Qt::SkipEmptyParts);
    if (sourceList.isEmpty())
        return false;
    switch (operation) {
    case FO_DELETE:
        return deleteItems(sourceList);
    case FO_MOVE:
    case FO_COPY:
        return !targetList.isEmpty() && transferItems(operation, sourceList, targetList);
    case FO_RENAME:
        return renameItem(sourceList, targetList);
    default:
        return false;
    }
}

} // namespace punctora
