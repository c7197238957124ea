#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace punctora {

inline const QString kAppTitle = QStringLiteral("Punctora");

// Message box flags and answers, with the values callers compare against.
enum : unsigned
{
    MB_OK = 0x00,
    MB_YESNO = 0x04,
    // Save, Discard and Cancel, for work not yet saved: answered IDYES, IDNO or IDCANCEL.
    MB_SAVEDISCARDCANCEL = 0x07,
    // "Trust this certificate" and Cancel, for a server certificate the system does not
    // trust: answered IDYES or IDCANCEL.
    MB_TRUSTCANCEL = 0x08,
    MB_ICONQUESTION = 0x20,
    MB_ICONINFORMATION = 0x40,
    // No is the default button: for questions whose Yes destroys data, so Enter keeps it.
    MB_DEFBUTTON2 = 0x100,
};
enum : int
{
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

// --- data directory ---

// The per-user data directory (no trailing separator): --home DIR or PUNCTORA_HOME when
// given, else $XDG_DATA_HOME/Punctora.
QString ApplicationDirectory();
void SetApplicationDirectory(const QString& directory);
// Path of the settings file that belongs with the data directory choice above.
QString DefaultSettingsPath();
// Files shipped with the program, copied into the data directory when missing. Each area
// registers its own (event images, sounds, help, task folders) in one place.
struct ShippedDefault
{
    QString source;       // a Qt resource path or a file path, file or folder; empty for
                          // an empty folder
    QString relativePath; // where it goes below ApplicationDirectory()
};
void RegisterShippedDefault(const ShippedDefault& item);
// Makes the data directory and copies in what is missing; never overwrites a user's file.
void InstallShippedDefaults();

// --- questions, notices and dialogs ---

// Everything that would block on the user goes through this, so tests can answer.
class Prompter
{
public:
    virtual ~Prompter() = default;
    // A modal message box titled "Punctora"; returns IDOK, IDYES or IDNO, and IDCANCEL for
    // the Cancel of MB_SAVEDISCARDCANCEL.
    virtual int ask(const QString& text, unsigned flags) = 0;
    // Empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& directory,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& directory,
                                 const QString& filter) = 0;
    // Colours are colour values (signed 0x00BBGGRR, or 0x80000000 + a system colour index;
    // see colour_value.h). nullopt when cancelled. customColors holds the dialog's
    // custom-colour lines ("ColorA=ffffff", blue-green-red); the dialog reads them on entry
    // and rewrites all sixteen on confirmation.
    virtual std::optional<int> chooseColor(QWidget* parent, int initialColor,
                                           QStringList& customColors) = 0;

    static Prompter* current();
    static void setCurrent(Prompter* prompter);
};

int AskUser(const QString& text, unsigned flags);

// --- help ---

class HelpViewer
{
public:
    virtual ~HelpViewer() = default;
    // Shows the help file at the topic whose keyword begins with keyword.
    virtual void showTopic(const QString& helpFile, const QString& keyword) = 0;
    static HelpViewer* current();
    static void setCurrent(HelpViewer* viewer);
};

// The help: HTML pages in the data directory's "Help" folder, entered at this file. Each
// page names its topic keywords in <meta name="keywords" content="Contents;Adding Events">.
inline const QString kHelpFileName = QStringLiteral("Help/index.html");
void ShowHelpTopic(const QString& keyword);

// --- sound ---

class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Starts looping path, replacing whatever plays; a path that cannot be played loops
    // the default alarm sound.
    virtual void playLoop(const QString& path) = 0;
    virtual void stop() = 0;
    // Why the sound asked for cannot be heard (no sound output, say), in words for the user;
    // "" while it can, or when nothing is asked for. It may turn up a moment after
    // playLoop(), when the sound system refuses the sound.
    virtual QString silenceReason() const { return {}; }
    static SoundPlayer* current();
    static void setCurrent(SoundPlayer* player);
};

void PlayWaveLoop(const QString& path, bool stop);
// The current player's silenceReason(); "" without a player.
QString SoundSilenceReason();

// --- opening files with the desktop ---

// Hands a file to the program the desktop opens its kind of file with (a PDF viewer).
class DocumentOpener
{
public:
    // Gets the reason, for the user, when no program opened the file.
    using FailureHandler = std::function<void(const QString& reason)>;
    virtual ~DocumentOpener() = default;
    // Starts opening path; a failure may be reported after this returned, from the event loop.
    virtual void open(const QString& path, const FailureHandler& failed) = 0;
    static DocumentOpener* current();
    static void setCurrent(DocumentOpener* opener);
};

// Without an opener (no desktop) failed is called at once.
void OpenDocument(const QString& path, const DocumentOpener::FailureHandler& failed);

// --- file operations ---

enum FileOperation : int
{
    FO_MOVE = 1,
    FO_COPY = 2,
    FO_DELETE = 3,
    FO_RENAME = 4,
};
// Paths in the lists are joined by ";". Asks its own confirmation questions through
// AskUser; false when the user says No or anything fails.
bool ShellFileOperation(QWidget* owner, int operation, const QString& sources,
                        const QString& targets, quint16 flags = 0);

// --- version ---

// "major.minor.release.build" from the version record stored in the executable file at
// path; "" when it has none or cannot be read.
QString FileVersionText(const QString& path);

} // namespace punctora
