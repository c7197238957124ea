#pragma once

// Stand-ins for the shell seams (questions, dialogs, help, sound, opening files) that record what
// the code asked for and answer from a script, so no test blocks on the user or reaches the
// desktop.
#include "shell_services.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace punctora::test {

// Answers questions from a queue and remembers every text and flag asked. File dialogs and
// the colour dialog take their next answer from a queue, else from a fixed answer, and
// remember their captions and what they were given.
class ScriptedPrompter : public Prompter
{
public:
    // What ask() answers once the queue runs dry.
    enum class WhenDry
    {
        No,      // IDNO to everything
        Decline, // IDNO to Yes/No questions, IDOK to notices
        Agree,   // IDYES to Yes/No questions, IDOK to notices
    };

    explicit ScriptedPrompter(WhenDry whenDry = WhenDry::No) : whenDry(whenDry) {}

    WhenDry whenDry;
    QList<int> answers;
    QStringList asked;
    QList<unsigned> flags;

    // File dialogs: the next name from the queue, else the fixed one; "" is a cancel.
    QStringList openNames;
    QString openName;
    QStringList saveNames;
    QString saveName;
    QStringList dialogCaptions;    // of open and save dialogs, in the order shown
    QStringList dialogDirectories; // what each was opened on: a folder, or a proposed file

    // Colour dialog: the next answer from the queue, else the fixed one; nullopt is a
    // cancel. A confirmation hands back confirmedColorLines as the custom colours when set.
    QList<std::optional<int>> colors;
    std::optional<int> color;
    std::optional<QStringList> confirmedColorLines;
    QList<int> colorInitials;       // the initial colour of each colour dialog
    QStringList receivedColorLines; // the custom-colour lines the last one was given

    int ask(const QString& text, unsigned f) override
    {
        asked.append(text);
        flags.append(f);
        if (!answers.isEmpty())
            return answers.takeFirst();
        // The low nibble holds the buttons; Save, Discard and Cancel answer as a question.
        const bool question = (f & 0x0F) == MB_YESNO || (f & 0x0F) == MB_SAVEDISCARDCANCEL ||
                              (f & 0x0F) == MB_TRUSTCANCEL;
        switch (whenDry) {
        case WhenDry::No:
            return IDNO;
        case WhenDry::Decline:
            return question ? IDNO : IDOK;
        case WhenDry::Agree:
            return question ? IDYES : IDOK;
        }
        return IDNO;
    }
    QString openFileName(QWidget*, const QString& caption, const QString& directory,
                         const QString&) override
    {
        dialogCaptions.append(caption);
        dialogDirectories.append(directory);
        return openNames.isEmpty() ? openName : openNames.takeFirst();
    }
    QString saveFileName(QWidget*, const QString& caption, const QString& directory,
                         const QString&) override
    {
        dialogCaptions.append(caption);
        dialogDirectories.append(directory);
        return saveNames.isEmpty() ? saveName : saveNames.takeFirst();
    }
    std::optional<int> chooseColor(QWidget*, int initialColor, QStringList& customColors) override
    {
        colorInitials.append(initialColor);
        receivedColorLines = customColors;
        const std::optional<int> answer = colors.isEmpty() ? color : colors.takeFirst();
        if (answer && confirmedColorLines)
            customColors = *confirmedColorLines;
        return answer;
    }
};

// Remembers each help topic asked for, with the help file it was looked up in.
class RecordingHelp : public HelpViewer
{
public:
    QStringList topics;
    QStringList helpFiles;

    void showTopic(const QString& helpFile, const QString& keyword) override
    {
        helpFiles.append(helpFile);
        topics.append(keyword);
    }
};

// Remembers what it was told to play as "play PATH" and "stop", in order. Set silence to
// play nothing that can be heard: it is the reason given while a sound is asked for.
class RecordingPlayer : public SoundPlayer
{
public:
    QStringList calls;
    QString silence;

    void playLoop(const QString& path) override
    {
        calls.append(QStringLiteral("play ") + path);
        playing = true;
    }
    void stop() override
    {
        calls.append(QStringLiteral("stop"));
        playing = false;
    }
    QString silenceReason() const override { return playing ? silence : QString(); }

private:
    bool playing = false;
};

// Remembers each file it was asked to open; fails them with `failure` when that is set.
class RecordingOpener : public DocumentOpener
{
public:
    QStringList opened;
    QString failure;

    void open(const QString& path, const FailureHandler& failed) override
    {
        opened.append(path);
        if (!failure.isEmpty())
            failed(failure);
    }
};

} // namespace punctora::test
