// Draws the Task Lists window for the README: a temporary home with sample folders and lists,
// en-US formats and 1 June 2024 as today. Writes task-lists.png (the tree and the open list)
// and task-panel.png (the task panel over the tree) into the folder given as the first
// argument; "--dark" draws them with a dark palette. Run it under a real (virtual) X server.
#include "clock.h"
#include "date_format.h"
#include "screenshot.h"
#include "settings_store.h"
#include "shell_services.h"
#include "task_files.h"
#include "task_list_view.h"
#include "task_lists_window.h"
#include "task_tree.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QPointer>
#include <QTemporaryDir>

using namespace punctora;

namespace {

void writeList(const QString& relative, const QList<TaskRow>& rows)
{
    const QString path = TaskRootDirectory() + u'/' + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteTaskList(path, rows);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto args = screenshot::ReadArguments(app.arguments(), "[--dark]");
    if (!args)
        return 2;
    const bool dark = args->has("--dark");
    if (dark)
        screenshot::UseDarkLook();
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("PUNCTORA_SCREENSHOT_LOCALE"))
        FormatSettings::setCurrent(FormatSettings::unitedStates());
    Clock::setSource([] { return QDateTime(QDate(2024, 6, 1), QTime(9, 41)); });
    SetApplicationDirectory(home.path());
    SettingsStore store(home.filePath(QStringLiteral("settings.db")));
    SettingsStore::setCurrent(&store);
    const auto day = [](int month, int d) {
        return DateKey(QDate(2024, month, d));
    };
    writeList(
        QStringLiteral("Home/Errands.lst"),
        {{QStringLiteral("Buy milk"), day(6, 12), QStringLiteral("High"), false},
         {QStringLiteral("Pick up dry cleaning"), day(6, 14), QStringLiteral("3"), true},
         {QStringLiteral("Book dentist appointment"), day(6, 20), QStringLiteral("Low"), false},
         {QStringLiteral("Water the garden"), day(6, 10), QStringLiteral("2"), false},
         {QStringLiteral("Pay electricity bill"), day(6, 30), QStringLiteral("Top"), false}});
    writeList(QStringLiteral("Home/Weekend.lst"),
              {{QStringLiteral("Fix the bike"), day(7, 1), QStringLiteral("4"), false}});
    writeList(QStringLiteral("Work/Office.lst"), {{QStringLiteral("Send the quarterly report"),
                                                   day(6, 28), QStringLiteral("Top"), false}});
    writeList(QStringLiteral("Work/Projects/Website.lst"), {});
    writeList(QStringLiteral("Ideas.lst"), {});
    WriteSetting(kRootPath, QStringLiteral("Preferences"), QStringLiteral("Last Task List"),
                 QStringLiteral("2")); // Home/Errands

    QPointer<TaskListsWindow> window = new TaskListsWindow;
    window->resize(360, 480);
    window->show();
    window->folderTree->expandAll();
    window->sortTasksByColumn(0); // ascending
    window->taskList->selectRow(3);
    window->fillTaskPanel();
    const QString suffix = dark ? QStringLiteral("-dark") : QString();
    int failures = 0;
    failures +=
        !screenshot::SaveGrab(window, args->out, QStringLiteral("task-lists%1.png").arg(suffix));
    window->openTaskForEditing();
    failures +=
        !screenshot::SaveGrab(window, args->out, QStringLiteral("task-panel%1.png").arg(suffix));
    // Nothing the sample did is written back over the temporary home.
    delete window.data();
    SettingsStore::setCurrent(nullptr);
    return failures;
}
