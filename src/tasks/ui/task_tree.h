#pragma once

#include "task_drag.h"
#include "task_files.h"

#include <QTreeWidget>

namespace punctora {

// The tree of task folders and lists (folderTree): the root "Task Folders", folders and lists
// below it, siblings in alphabetical order. A node's kind is kept with it; its tree path
// names its directory or ".lst" file. In-place renaming reports the new name instead of
// taking it, so the window renames on disk first. Presses, moves and drops are passed on.
class TaskTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TaskTree(QWidget* parent = nullptr);

    // Replaces every node with the root and the entries below it; the root is expanded.
    void fill(const QList<TaskTreeEntry>& entries);
    QTreeWidgetItem* root() const { return topLevelItemCount() ? topLevelItem(0) : nullptr; }

    static bool isList(const QTreeWidgetItem* node);
    // The node's name on disk when it is not valid UTF-8 (see TaskTreeEntry::rawName); such a
    // node shows a readable name, which no path reaches, until it is renamed.
    static QByteArray rawNameOf(const QTreeWidgetItem* node);
    // The node's entry now has the name it shows: it becomes a node as any other, a folder
    // with its content below it.
    void takeShownName(QTreeWidgetItem* node, const QList<TaskTreeEntry>& children);
    // Names from the root down to node; empty for none.
    static QStringList treePath(const QTreeWidgetItem* node);
    // The node's folder directory or list file.
    static QString pathOf(const QTreeWidgetItem* node);
    // The node itself when it is a folder, else the folder that holds it.
    static QTreeWidgetItem* folderOf(QTreeWidgetItem* node);

    // Every node in display order, collapsed branches included; the root first.
    QList<QTreeWidgetItem*> displayOrder() const;
    // Adds a child at its alphabetical place.
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& name, bool list);
    // Gives node a new name and moves it to its alphabetical place among its siblings.
    void renameNode(QTreeWidgetItem* node, const QString& name);
    // Makes node a child of newParent at its alphabetical place.
    void moveNode(QTreeWidgetItem* node, QTreeWidgetItem* newParent);
    void expandAllBelow(QTreeWidgetItem* node);
    // The node whose label, icon or indent is at pos (viewport coordinates); none in the empty
    // space right of the label.
    QTreeWidgetItem* nodeOnLabelAt(const QPoint& pos) const;
    // Finds a node by its tree path; nullptr when it is not there.
    QTreeWidgetItem* nodeAt(const QStringList& path) const;
    void selectNode(QTreeWidgetItem* node);
    QTreeWidgetItem* nodeFromIndex(const QModelIndex& index) const { return itemFromIndex(index); }
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

Q_SIGNALS:
    // The in-place editor closed with a new text for node.
    void nodeRenamed(QTreeWidgetItem* node, const QString& name);
    // A click on a node, or Enter on the selected one; the window opens it.
    void nodeClicked();
    // Something was dropped at pos (viewport coordinates).
    void dropped(punctora::TaskDropSource source, const QPoint& pos);
    // The pointer moved more than three pixels with the button held from a press: the window
    // decides whether the selected node may go.
    void dragWanted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setNodeIcon(QTreeWidgetItem* node) const;
    void addEntries(QTreeWidgetItem* parent, const QList<TaskTreeEntry>& entries);
    int placeFor(QTreeWidgetItem* parent, const QString& name, const QTreeWidgetItem* skip) const;

    DragStartTracker m_drag{3};
    QIcon m_folderIcon;
    QIcon m_listIcon;
};

} // namespace punctora
