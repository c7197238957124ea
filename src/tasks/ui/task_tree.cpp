/*
 * Builds the task folder tree on QTreeWidget. Each node's kind, and for names that are not valid
 * UTF-8 its on-disk bytes, are kept in custom data roles of column 0. fill and addEntries create
 * nodes recursively from TaskTreeEntry lists. addNode, renameNode and moveNode insert each node at
 * the index that counting the siblings sorting before it gives. RenameDelegate reports an edited
 * name through nodeRenamed without touching the node, so the caller renames on disk and then calls
 * renameNode. Mouse presses and moves feed a DragStartTracker that raises dragWanted; releases
 * over a node and Enter raise nodeClicked; every drop is accepted and passed on as dropped.
 */
#include "task_tree.h"

#include "shell_services.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace punctora {

namespace {

// Holds true for a list and false for a folder or the root.
constexpr int kListRole = Qt::UserRole + 1;
// Holds a name's raw bytes only while that name is not valid UTF-8; an empty value means the shown
// name is the real one.
constexpr int kRawNameRole = Qt::UserRole + 2;

// Hands the edited name to the tree's signal instead of writing it into the node: the node
// only takes it once the folder or file is renamed on disk.
class RenameDelegate : public QStyledItemDelegate
{
public:
    explicit RenameDelegate(TaskTree* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    // The model argument goes unused and the node's text stays as it is, so a rename that fails on
    // disk leaves the old name visible.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        // The edited node, which need not be the selected one any more.
        QTreeWidgetItem* node = m_tree->nodeFromIndex(index);
        // An unchanged text emits nothing, so closing the editor without an edit never reaches the
        // disk.
        if (!line || !node || line->text() == node->text(0))
            return;
        Q_EMIT m_tree->nodeRenamed(node, line->text());
    }

private:
    TaskTree* m_tree;
};

} // namespace

TaskTree::TaskTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("folderTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    // Screen readers still read the hidden header, and the tree has no caption on screen.
    setHeaderLabels({tr("Task Folders")});
    setAccessibleName(headerItem()->text(0));
    setIndentation(19);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // SelectedClicked lets a second click on the selected node start editing, and EditKeyPressed
    // lets the platform's edit key do the same.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setDragEnabled(false); // drags start from the press tracker below
    // Drag events arrive at the viewport, so it accepts drops too; DropOnly keeps the view from
    // starting drags of its own.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The tree owns the delegate through QObject parenting.
    setItemDelegate(new RenameDelegate(this));
    setUniformRowHeights(true);
    // The open folder marks the selected folder, as the closed one marks the others.
    const QIcon closed =
        QIcon::fromTheme(QStringLiteral("folder"), style()->standardIcon(QStyle::SP_DirClosedIcon));
    const QIcon open = QIcon::fromTheme(QStringLiteral("folder-open"),
                                        style()->standardIcon(QStyle::SP_DirOpenIcon));
    // Pixmaps at three sizes in both modes make a single icon whose Selected mode shows the open
    // folder, so the picture changes with the selection alone.
    for (int size : {16, 22, 32}) {
        m_folderIcon.addPixmap(closed.pixmap(size), QIcon::Normal);
        m_folderIcon.addPixmap(open.pixmap(size), QIcon::Selected);
    }
    m_listIcon = QIcon::fromTheme(QStringLiteral("view-list-details"),
                                  QIcon::fromTheme(QStringLiteral("text-x-generic"),
                                                   style()->standardIcon(QStyle::SP_FileIcon)));
}

void TaskTree::fill(const QList<TaskTreeEntry>& entries)
{
    clear();
    // treePath climbs to this node, so every tree path begins with kTaskRootName.
    auto* rootNode = new QTreeWidgetItem(this, QStringList{kTaskRootName});
    // The root counts as a folder.
    rootNode->setData(0, kListRole, false);
    setNodeIcon(rootNode);
    addEntries(rootNode, entries);
    rootNode->setExpanded(true);
}

void TaskTree::addEntries(QTreeWidgetItem* parent, const QList<TaskTreeEntry>& entries)
{
    // The children are added in one addChildren call and recursed into afterwards in the same
    // order, so children[i] always belongs to entries[i].
    QList<QTreeWidgetItem*> children;
    children.reserve(entries.size());
    for (const TaskTreeEntry& entry : entries) {
        auto* node = new QTreeWidgetItem(QStringList{entry.name});
        node->setData(0, kListRole, entry.isList);
        // A node with a raw name stays uneditable; only takeShownName, after the disk rename,
        // makes it editable.
        if (entry.rawName.isEmpty()) {
            node->setFlags(node->flags() | Qt::ItemIsEditable);
        } else {
            // Renamed only to its readable name, when it is opened.
            node->setData(0, kRawNameRole, entry.rawName);
            node->setToolTip(0, tr("This name is not valid UTF-8; it is shown as read in "
                                   "Windows-1252."));
        }
        setNodeIcon(node);
        children.append(node);
    }
    parent->addChildren(children);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Only folders recurse, so lists never get child nodes.
        if (!entries.at(i).isList)
            addEntries(children.at(i), entries.at(i).children);
    }
}

void TaskTree::setNodeIcon(QTreeWidgetItem* node) const
{
    node->setIcon(0, isList(node) ? m_listIcon : m_folderIcon);
}

// A null node gives false, so callers that branch on isList treat no selection like a folder.
bool TaskTree::isList(const QTreeWidgetItem* node)
{
    return node && node->data(0, kListRole).toBool();
}

QByteArray TaskTree::rawNameOf(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kRawNameRole).toByteArray() : QByteArray();
}

void TaskTree::takeShownName(QTreeWidgetItem* node, const QList<TaskTreeEntry>& children)
{
    // Clearing the raw name empties rawNameOf, so ensureShownName lets this node pass from now on;
    // for a folder, the entries the caller read under the new name are added below it.
    node->setData(0, kRawNameRole, QVariant());
    node->setToolTip(0, QString());
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    if (!isList(node))
        addEntries(node, children);
}

QStringList TaskTree::treePath(const QTreeWidgetItem* node)
{
    QStringList path;
    // Walks up through parent(), prepending each name; the node Today in folder Work gives the
    // root's name, Work, Today.
    for (; node; node = node->parent())
        path.prepend(node->text(0));
    return path;
}

QString TaskTree::pathOf(const QTreeWidgetItem* node)
{
    // A null node gives an empty path.
    return node ? TaskPathOf(treePath(node), isList(node)) : QString();
}

QTreeWidgetItem* TaskTree::folderOf(QTreeWidgetItem* node)
{
    // A list gives its parent; a folder or null gives itself.
    return node && isList(node) ? node->parent() : node;
}

// An iterative pre-order walk: children are pushed in reverse, so takeLast pops the first child
// next. A root with A (holding A1) and B yields root, A, A1, B.
QList<QTreeWidgetItem*> TaskTree::displayOrder() const
{
    QList<QTreeWidgetItem*> nodes;
    QList<QTreeWidgetItem*> pending;
    for (int i = topLevelItemCount() - 1; i >= 0; --i)
        pending.append(topLevelItem(i));
    while (!pending.isEmpty()) {
        QTreeWidgetItem* node = pending.takeLast();
        nodes.append(node);
        for (int i = node->childCount() - 1; i >= 0; --i)
            pending.append(node->child(i));
    }
    return nodes;
}

// The insertion index is the number of siblings, skip excluded, that sort before name. Siblings
// Alpha, Delta and Gamma with the name Beta give 1; siblings equal to name are not counted, so the
// new node goes before them.
int TaskTree::placeFor(QTreeWidgetItem* parent, const QString& name,
                       const QTreeWidgetItem* skip) const
{
    int place = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        const QTreeWidgetItem* child = parent->child(i);
        if (child != skip && TaskNameLess(child->text(0), name))
            ++place;
    }
    return place;
}

QTreeWidgetItem* TaskTree::addNode(QTreeWidgetItem* parent, const QString& name, bool list)
{
    auto* node = new QTreeWidgetItem(QStringList{name});
    node->setData(0, kListRole, list);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    setNodeIcon(node);
    // parent must not be null; the index is computed from the siblings already there.
    parent->insertChild(placeFor(parent, name, nullptr), node);
    return node;
}

void TaskTree::renameNode(QTreeWidgetItem* node, const QString& name)
{
    node->setText(0, name);
    // The root has no parent and stays where it is; any other node is reinserted under the same
    // parent at its new sorted place.
    if (QTreeWidgetItem* parent = node->parent())
        moveNode(node, parent);
}

void TaskTree::moveNode(QTreeWidgetItem* node, QTreeWidgetItem* newParent)
{
    // Taking the node out removes its rows from the view, so its selection and the expanded state
    // of every node are recorded first and restored after insertion.
    const bool selected = currentItem() == node;
    const bool expanded = node->isExpanded();
    // Keep the expanded branches below it open after the move.
    QList<QTreeWidgetItem*> open;
    for (QTreeWidgetItem* below : displayOrder()) {
        if (below->isExpanded())
            open.append(below);
    }
    QTreeWidgetItem* oldParent = node->parent();
    // node must have a parent; the root is never moved.
    oldParent->takeChild(oldParent->indexOfChild(node));
    newParent->insertChild(placeFor(newParent, node->text(0), node), node);
    node->setExpanded(expanded);
    for (QTreeWidgetItem* below : open)
        below->setExpanded(true);
    if (selected)
        selectNode(node);
}

void TaskTree::expandAllBelow(QTreeWidgetItem* node)
{
    node->setExpanded(true);
    for (int i = 0; i < node->childCount(); ++i)
        expandAllBelow(node->child(i));
}

QTreeWidgetItem* TaskTree::nodeOnLabelAt(const QPoint& pos) const
{
    QTreeWidgetItem* node = itemAt(pos);
    if (!node)
        return nullptr;
    // The row spans the whole width; the label ends after its icon and text.
    const QRect row = visualItemRect(node);
    // The label's right edge is estimated as icon width, text width, three focus-frame margins and
    // 8 pixels of slack. With a 16-pixel icon, 60 pixels of text and margins of 2, a row starting
    // at 40 ends at 40+16+60+6+8 = 130.
    const int labelEnd = row.left() + iconSize().width() +
                         fontMetrics().horizontalAdvance(node->text(0)) +
                         3 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    return pos.x() <= labelEnd ? node : nullptr;
}

QTreeWidgetItem* TaskTree::nodeAt(const QStringList& path) const
{
    // path's first name must be the root's. Each later name picks the first child with exactly
    // that text, and a level with no match ends the search with nullptr.
    QTreeWidgetItem* node = root();
    if (!node || path.isEmpty() || path.front() != node->text(0))
        return nullptr;
    for (qsizetype level = 1; level < path.size() && node; ++level) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && !next; ++i) {
            if (node->child(i)->text(0) == path.at(level))
                next = node->child(i);
        }
        node = next;
    }
    return node;
}

void TaskTree::selectNode(QTreeWidgetItem* node)
{
    // Every ancestor is expanded so that the node is visible before it becomes current and is
    // scrolled to; a null node clears the current item.
    for (QTreeWidgetItem* above = node ? node->parent() : nullptr; above; above = above->parent())
        above->setExpanded(true);
    setCurrentItem(node);
    if (node)
        scrollToItem(node);
}

void TaskTree::keyPressEvent(QKeyEvent* event)
{
    // Enter opens the selected list, as a click does, so the tree works from the keyboard.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isEditing() &&
        currentItem()) {
        Q_EMIT nodeClicked();
        return;
    }
    // Other keys, and Enter while an editor is open, take the normal path, so Enter then commits
    // the edit.
    QTreeWidget::keyPressEvent(event);
}

void TaskTree::mousePressEvent(QMouseEvent* event)
{
    // The base class runs first, so the press selects the node before the tracker records where a
    // drag could start.
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_drag.press(event->position().toPoint());
}

void TaskTree::mouseMoveEvent(QMouseEvent* event)
{
    // When the tracker reports a drag, the move goes no further; the window decides whether a drag
    // starts.
    if (m_drag.move(event->position().toPoint(), event->buttons().testFlag(Qt::LeftButton))) {
        Q_EMIT dragWanted();
        return;
    }
    // The view's own move handling would start rubber-band selections; one node at a time.
    if (!event->buttons())
        QTreeWidget::mouseMoveEvent(event);
}

void TaskTree::mouseReleaseEvent(QMouseEvent* event)
{
    // Clearing the tracker means a later move with no new press raises no dragWanted.
    m_drag.clear();
    QTreeWidget::mouseReleaseEvent(event);
    // Only a release over a node counts as a click; a release over empty space opens nothing.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        Q_EMIT nodeClicked();
}

void TaskTree::dragEnterEvent(QDragEnterEvent* event)
{
    // Every drag is accepted on entry and on each move, whatever its data; the window's drop
    // handler decides what to do with it.
    event->acceptProposedAction();
}

void TaskTree::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void TaskTree::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    // TaskDropSourceOf classifies the dropped data; the position is in viewport coordinates, as
    // the drop arrives through the viewport.
    Q_EMIT dropped(TaskDropSourceOf(event->mimeData()), event->position().toPoint());
}

} // namespace punctora
