// Draws Sync Settings for the README: an account on a server whose calendars were just
// found. Writes sync-settings.png into the folder given as the first argument. Run it under a
// real (virtual) X server for real fonts. "--dark" draws in a dark Fusion palette,
// "--failure" with a long failure message, "--system-formats" with the formats of the
// environment's locale instead of en-US; each adds its word to the file name.
#include "date_format.h"
#include "screenshot.h"
#include "scripted_finder.h"
#include "settings_store.h"
#include "sync_settings_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

using namespace punctora;
using punctora::test::ScriptedFinder;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto args =
        screenshot::ReadArguments(app.arguments(), "[--dark] [--failure] [--system-formats]");
    if (!args)
        return 2;
    QString suffix;
    if (args->has("--dark")) {
        screenshot::UseDarkLook();
        suffix += QStringLiteral("-dark");
    }
    QTemporaryDir home;
    SettingsStore store(home.filePath(QStringLiteral("settings.db")));
    SettingsStore::setCurrent(&store);
    if (args->has("--system-formats"))
        suffix += QStringLiteral("-system-formats");
    else
        FormatSettings::setCurrent(FormatSettings::unitedStates());

    auto finder = std::make_unique<ScriptedFinder>();
    ScriptedFinder* scripted = finder.get();
    SyncSettingsDialog dialog(std::move(finder), QString());
    dialog.serverEdit->setText(QStringLiteral("https://dav.example.org/"));
    dialog.userEdit->setText(QStringLiteral("ann@example.org"));
    dialog.passwordEdit->setText(QStringLiteral("correct horse"));
    dialog.show();
    dialog.findCalendars();
    Q_EMIT scripted->discovered(
        ScriptedFinder::found({ScriptedFinder::calendar("/cal/ann/personal/", "Personal"),
                               ScriptedFinder::calendar("/cal/ann/family/", "Family"),
                               ScriptedFinder::calendar("/cal/ann/work/", "Work")}));
    dialog.calendarList->setCurrentRow(1);
    if (args->has("--failure")) {
        dialog.findCalendars();
        Q_EMIT scripted->discovered(ScriptedFinder::failed(
            CalDavFailure::NoServer,
            QStringLiteral("The server dav.example.org cannot be reached: Network unreachable")));
        suffix += QStringLiteral("-failure");
    }
    const bool ok =
        screenshot::SaveGrab(&dialog, args->out, QStringLiteral("sync-settings%1.png").arg(suffix));
    SettingsStore::setCurrent(nullptr);
    return ok ? 0 : 1;
}
