/*
 * Sets up a task root folder in a test home and drives a TaskListsWindow without real menus or
 * drags. open() installs a popup runner that records each item's object name, with "-" for a
 * separator, and triggers the item named in popupChoice; the choice is then cleared so it applies
 * to one popup only. It also installs a drag runner that counts drags, records the drop source and
 * deletes the mime data. Paths are relative to the root, and node() puts kTaskRootName first so
 * the empty path names the root node.
 */
#pragma once

#include "settings_store.h"
#include "task_files.h"
#include "task_list_model.h"
#include "task_list_view.h"
#include "task_lists_window.h"
#include "task_panel.h"
#include "task_tree.h"
#include "test_home.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>

namespace punctora {

// A fresh home with a task root folder, en-US formats, 1 June 2024 as today, and a Task
// Lists window that records its popups and drags instead of running them.
class TaskFixture : public test::TestHome
{
public:
    QPointer<TaskListsWindow> window;
    QStringList popupItems; // object names of the last popup's items
    QString popupChoice;    // object name to pick in the next popup
    int drags = 0;
    TaskDropSource lastDrag = TaskDropSource::Other;

    TaskFixture() { QDir().mkpath(root()); }
    // Deleting through QPointer is a no-op if the window was never opened or was already deleted.
    ~TaskFixture() { delete window.data(); }

    QString root() const { return filePath(QStringLiteral("Task Folders")); }
    QString path(const QString& relative) const { return root() + u'/' + relative; }
    void list(const QString& relative, const QByteArray& bytes = "\r\n")
    {
        test::writeFile(path(relative), bytes);
    }
    void folder(const QString& relative) { QDir().mkpath(path(relative)); }
    QByteArray bytes(const QString& relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Stores the position as a decimal string under Preferences, Last Task List.
    void setLast(int position)
    {
        WriteSetting(kRootPath, QStringLiteral("Preferences"), QStringLiteral("Last Task List"),
                     QString::number(position));
    }

    TaskListsWindow* open()
    {
        window = new TaskListsWindow;
        window->setPopupRunner([this](QMenu& menu, const QPoint&) {
            popupItems.clear();
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                popupItems.append(action->isSeparator() ? QStringLiteral("-")
                                                        : action->objectName());
                if (!popupChoice.isEmpty() && action->objectName() == popupChoice)
                    chosen = action;
            }
            popupChoice.clear();
            if (chosen)
                chosen->trigger();
        });
        window->setDragRunner([this](QWidget*, QMimeData* data) {
            ++drags;
            lastDrag = TaskDropSourceOf(data);
            delete data;
        });
        window->show();
        return window;
    }

    // Valid only after open(); before it, window is null.
    TaskTree* tree() const { return window->folderTree; }
    QTreeWidgetItem* node(const QString& relative) const
    {
        QStringList names{kTaskRootName};
        if (!relative.isEmpty())
            names += relative.split(u'/');
        return tree()->nodeAt(names);
    }
    QString selectedName() const
    {
        return tree()->currentItem() ? tree()->currentItem()->text(0) : QString();
    }
    // Selects the node and runs what a click on it does.
    void click(const QString& relative)
    {
        tree()->selectNode(node(relative));
        window->OpenSelectedNode();
    }
    QPoint labelPoint(const QString& relative) const
    {
        return tree()->visualItemRect(node(relative)).topLeft() + QPoint(25, 4);
    }
    QStringList taskTexts() const
    {
        QStringList texts;
        for (const TaskRow& row : window->tasks()->rows())
            texts.append(row.task);
        return texts;
    }
};

} // namespace punctora
