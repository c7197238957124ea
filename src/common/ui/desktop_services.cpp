// The real desktop behind the seams of shell_services.h: message boxes, file and colour
// dialogs, the help window, the sound player and opening files in the desktop's programs.
#include "application.h"
#include "colour_value.h"
#include "custom_colors.h"
#include "help_window.h"
#include "shell_services.h"
#include "sound_player.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace punctora {

namespace {

QMessageBox::Icon iconFor(unsigned flags)
{
    switch (flags & 0xF0) {
    case 0x10:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case 0x30:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

class DesktopPrompter : public Prompter
{
public:
    int ask(const QString& text, unsigned flags) override
    {
        const unsigned buttons = flags & 0x0F;
        if (buttons == MB_SAVEDISCARDCANCEL)
            return askToSave(text, flags);
        if (buttons == MB_TRUSTCANCEL)
            return askToTrust(text, flags);
        const bool question = buttons == MB_YESNO;
        QMessageBox box(iconFor(flags), kAppTitle, text,
                        question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                        QApplication::activeWindow());
        // Closing the box answers No (or OK for a notice).
        box.setEscapeButton(question ? QMessageBox::No : QMessageBox::Ok);
        if (!question)
            box.setDefaultButton(QMessageBox::Ok);
        else
            box.setDefaultButton((flags & MB_DEFBUTTON2) ? QMessageBox::No : QMessageBox::Yes);
        const int pressed = box.exec();
        if (question)
            return pressed == QMessageBox::Yes ? IDYES : IDNO;
        return IDOK;
    }

    QString openFileName(QWidget* parent, const QString& caption, const QString& directory,
                         const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, directory, filter);
    }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& directory,
                         const QString& filter) override
    {
        // Callers ask their own overwrite question, in the program's words.
        return QFileDialog::getSaveFileName(parent, caption, directory, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }

    std::optional<int> chooseColor(QWidget* parent, int initialColor,
                                   QStringList& customColors) override
    {
        const auto values = CustomColorValues(customColors);
        for (int i = 0; i < int(values.size()); ++i)
            QColorDialog::setCustomColor(i, toQColor(values[i]));
        const QColor chosen = QColorDialog::getColor(toQColor(initialColor), parent);
        if (!chosen.isValid())
            return std::nullopt;
        std::array<int, 16> confirmed;
        for (int i = 0; i < int(confirmed.size()); ++i)
            confirmed[i] = fromQColor(QColorDialog::customColor(i));
        customColors = CustomColorLines(confirmed);
        return fromQColor(chosen);
    }

private:
    static int askToTrust(const QString& text, unsigned flags)
    {
        QMessageBox box(iconFor(flags), kAppTitle, text, QMessageBox::Cancel,
                        QApplication::activeWindow());
        QPushButton* trust =
            box.addButton(QCoreApplication::translate("DesktopPrompter", "&Trust this certificate"),
                          QMessageBox::AcceptRole);
        // Enter or Escape keep the refusal: trusting takes a deliberate click.
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        box.exec();
        return box.clickedButton() == trust ? IDYES : IDCANCEL;
    }

    static int askToSave(const QString& text, unsigned flags)
    {
        QMessageBox box(iconFor(flags), kAppTitle, text,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        // Anything but a clear Save or Discard (the box closed, the loop ended) calls it off.
        switch (box.exec()) {
        case QMessageBox::Save:
            return IDYES;
        case QMessageBox::Discard:
            return IDNO;
        default:
            return IDCANCEL;
        }
    }
};

class DesktopHelpViewer : public HelpViewer
{
public:
    void showTopic(const QString& helpFile, const QString& keyword) override
    {
        HelpWindow::showTopic(helpFile, keyword);
    }
};

// Opens files through xdg-open, whose exit status tells whether a program took the file:
// Qt's own launcher reports success as soon as xdg-open starts, even when nothing can show the
// file.
class DesktopDocumentOpener : public DocumentOpener
{
    Q_DECLARE_TR_FUNCTIONS(DesktopDocumentOpener)

public:
    void open(const QString& path, const FailureHandler& failed) override
    {
        const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (xdgOpen.isEmpty()) {
            // A desktop without xdg-open may still have a launcher of its own.
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
                failed(tr("no program to open it was found"));
            return;
        }
        auto* process = new QProcess(qApp);
        process->setProgram(xdgOpen);
        process->setArguments({path});
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process,
                         [process, failed](int exitCode, QProcess::ExitStatus status) {
                             process->deleteLater();
                             if (status == QProcess::NormalExit && exitCode == 0)
                                 return;
                             // xdg-open's code 3: no program for this kind of file.
                             failed(status == QProcess::NormalExit && exitCode == 3
                                        ? tr("no program for this kind of file is installed")
                                        : tr("the program for it failed"));
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, failed](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart)
                                 return;
                             process->deleteLater();
                             failed(tr("xdg-open could not be started"));
                         });
        // Without a desktop of its own xdg-open waits until the program closes. When Punctora
        // ends first, both go on running: the process is let go instead of killed.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, process,
                         [process] { process->setParent(nullptr); });
        process->start();
    }
};

} // namespace

void InstallDesktopServices()
{
    static DesktopPrompter prompter;
    static DesktopHelpViewer helpViewer;
    static DesktopDocumentOpener documentOpener;
    Prompter::setCurrent(&prompter);
    HelpViewer::setCurrent(&helpViewer);
    DocumentOpener::setCurrent(&documentOpener);
    // Lives and dies with the application object, as its sound effects must. The sound
    // module is loaded only when the first sound plays.
    if (!SoundPlayer::current())
        SoundPlayer::setCurrent(new DesktopSoundPlayer(qApp));
}

} // namespace punctora
