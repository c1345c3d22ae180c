#include "platform/tree/TreeControl.h"

#include "platform/MouseCodes.h"
#include "platform/QvError.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

[[noreturn]] void fail(int number, const QString &message) { throw QvError(number, message); }

QString fold(const QString &key) { return key.toCaseFolded(); }

constexpr int IdRole = Qt::UserRole + 1;

// Revisions are drawn from one count for every tree of the process, so that a
// revision names one state of one tree.
quint64 nextRevision() {
    static quint64 last = 0;
    return ++last;
}

} // namespace

struct NodeRec;

namespace {

// The tree's own items carry their node's id and record as members as well,
// so that walks over many nodes read them without lookups. The record and
// the item are created and removed together.
constexpr int kNodeItemType = QTreeWidgetItem::UserType + 1;
class NodeItem : public QTreeWidgetItem {
public:
    NodeItem(const QString &text, NodeRec *record, quint64 nodeId)
        : QTreeWidgetItem(QStringList(text), kNodeItemType), rec(record), id(nodeId), caption(text) {}
    NodeRec *const rec;
    const quint64 id;
    // The caption as text(0) gives it, kept with every write of it (by the
    // program or the caption's editor), so that a read of every node takes
    // it without a QVariant per node.
    QString caption;
    void setData(int column, int role, const QVariant &value) override {
        QTreeWidgetItem::setData(column, role, value);
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) caption = text(0);
    }
};

} // namespace

// ---- private data ------------------------------------------------------------

struct NodeRec {
    quint64 id = 0;
    QString key;
    QVariant tag;
    QVariant image = 0;
    bool expanded = false;
    QTreeWidgetItem *item = nullptr;
};

struct TreeControl::Data {
    TreeControl *q = nullptr;
    std::unordered_map<quint64, std::unique_ptr<NodeRec>> nodes;
    QHash<QString, quint64> byKey;
    std::vector<quint64> order;            // the node list: Index is position + 1
    QHash<quint64, int> position;          // id -> 0-based position, rebuilt after removals
    bool positionDirty = false;
    quint64 dropHighlight = 0;
    int programChange = 0;                 // expansion and selection made by code
    bool inAfterLabelEdit = false;
    bool lostFocusAfterEdit = false;
    bool focusInEditor = false;            // the focus went from the tree to its caption editor
    // mouse press state
    quint64 pressNode = 0;
    quint64 pressDragCount = 0;
    bool pressValid = false;
    bool afterDoubleClick = false;
    quint64 structureChanges = 0;
    quint64 revision = nextRevision();

    // The record of changes since the structure last changed in a way the
    // record cannot describe (or the record was started again), in the order
    // of the changes: the nodes whose caption, tag or picture changed and the
    // nodes added and removed through Nodes(); logEpoch names the record.
    struct LogEntry {
        quint64 id = 0;   // the node changed or added
        TreeControl::Change::Kind kind = TreeControl::Change::Content;
        int index = 0;
        QString key;
        QString parentKey;
    };
    std::vector<LogEntry> log;
    quint64 logEpoch = nextRevision();   // drawn from the revisions: no two records share one
    // Inside an addition or removal the record describes: the rows the
    // item model inserts or removes meanwhile are that edit's own.
    int recordedEdit = 0;

    // A node added, removed, moved, given another key or children reordered.
    void changed() {
        ++structureChanges;
        revision = nextRevision();
        restartLog();
    }
    void restartLog() {
        log.clear();
        logEpoch = nextRevision();
    }
    // A record left unread for long is started again rather than kept
    // growing: its readers then take the whole tree, as after a change of
    // structure.
    void keep(LogEntry entry) {
        if (log.size() >= 4 * nodes.size() + 64) restartLog();
        log.push_back(std::move(entry));
    }
    // A node's caption, tag or picture changed.
    void contentChanged(quint64 id) {
        revision = nextRevision();
        if (!id) return;
        LogEntry e;
        e.id = id;
        keep(std::move(e));
    }

    // An addition or removal through Nodes(): the structure changes and the
    // record takes the edit's entry at its end, unless an edit is already
    // under way or the record was started again meanwhile (then the edit
    // starts it again, as any other change of structure does).
    class RecordedEdit {
    public:
        explicit RecordedEdit(Data &data) : d(data), mOn(data.recordedEdit == 0) {
            if (!mOn) {
                d.changed();
                return;
            }
            ++d.recordedEdit;
            ++d.structureChanges;
            d.revision = nextRevision();
            mEpoch = d.logEpoch;
        }
        ~RecordedEdit() {
            if (mOn) --d.recordedEdit;
        }
        // The edit done; an entry with no key cannot be followed by a reader.
        void done(LogEntry entry) {
            if (!mOn) return;
            --d.recordedEdit;
            mOn = false;
            if (d.logEpoch != mEpoch || entry.key.isEmpty()) d.changed();
            else d.keep(std::move(entry));
        }

    private:
        Data &d;
        bool mOn;
        quint64 mEpoch = 0;
    };

    NodeRec *rec(quint64 id) const {
        auto it = nodes.find(id);
        return it == nodes.end() ? nullptr : it->second.get();
    }
    NodeRec &recOrFail(quint64 id) const {
        if (id == 0) fail(ErrNoNode, QStringLiteral("Object variable not set: no node"));
        NodeRec *r = rec(id);
        if (!r) fail(ErrNodeRemoved, QStringLiteral("The node has been removed"));
        return *r;
    }
    quint64 idOf(const QTreeWidgetItem *item) const {
        if (!item) return 0;
        if (item->type() == kNodeItemType) return static_cast<const NodeItem *>(item)->id;
        return item->data(0, IdRole).toULongLong();
    }
    TreeNode handle(const QTreeWidgetItem *item) const {
        const quint64 id = idOf(item);
        return id ? TreeNode(q, id) : TreeNode();
    }
    int indexOf(quint64 id) {
        if (positionDirty) {
            position.clear();
            for (int i = 0; i < int(order.size()); ++i) position.insert(order[i], i);
            positionDirty = false;
        }
        return position.value(id, -1);
    }
    QTreeWidgetItem *itemOfIndex(int index) const {
        if (index < 1 || index > int(order.size()))
            fail(ErrIndexOutOfBounds, QStringLiteral("Index out of bounds: %1").arg(index));
        return rec(order[index - 1])->item;
    }
    QTreeWidgetItem *itemOfKey(const QString &key) const {
        auto it = byKey.constFind(fold(key));
        if (key.isEmpty() || it == byKey.constEnd()) fail(ErrElementNotFound, QStringLiteral("Element not found: %1").arg(key));
        return rec(it.value())->item;
    }
    // The item of a handle on this tree; throws for a null, stale or foreign handle.
    QTreeWidgetItem *itemOf(const TreeNode &node) const {
        if (node.isNull()) fail(ErrNoNode, QStringLiteral("Object variable not set: no node"));
        if (node.tree() != q) fail(QvError::InvalidProcedureCall, QStringLiteral("The node belongs to another tree"));
        return recOrFail(node.mId).item;
    }
    void applyIcon(NodeRec &r) { r.item->setIcon(0, q->image(r.image)); }
    QStringList childKeys(const NodeRec &r) const {
        QStringList out;
        const int n = r.item->childCount();
        out.reserve(n);
        for (int i = 0; i < n; ++i) {
            const QTreeWidgetItem *item = r.item->child(i);
            const NodeRec *c = item->type() == kNodeItemType ? static_cast<const NodeItem *>(item)->rec : rec(idOf(item));
            out << (c ? c->key : QString());
        }
        return out;
    }
    // Puts back the expansion of a subtree after its items were taken out and re-inserted.
    void restoreExpansion(QTreeWidgetItem *item) {
        if (NodeRec *r = rec(idOf(item))) item->setExpanded(r->expanded);
        for (int i = 0; i < item->childCount(); ++i) restoreExpansion(item->child(i));
    }
    void collect(QTreeWidgetItem *item, std::vector<quint64> &ids) const {
        ids.push_back(idOf(item));
        for (int i = 0; i < item->childCount(); ++i) collect(item->child(i), ids);
    }
    void forget(const std::vector<quint64> &ids) {
        for (quint64 id : ids) {
            NodeRec *r = rec(id);
            if (!r) continue;
            if (!r->key.isEmpty()) byKey.remove(fold(r->key));
            if (dropHighlight == id) dropHighlight = 0;
            nodes.erase(id);
        }
        order.erase(std::remove_if(order.begin(), order.end(), [this](quint64 id) { return !rec(id); }), order.end());
        positionDirty = true;
    }
    void removeItem(QTreeWidgetItem *item) {
        RecordedEdit edit(*this);
        LogEntry removed;
        removed.kind = TreeControl::Change::Removed;
        if (const NodeRec *r = rec(idOf(item))) removed.key = r->key;
        std::vector<quint64> ids;
        collect(item, ids);
        ++programChange;
        delete item;
        --programChange;
        forget(ids);
        edit.done(std::move(removed));
    }
    QList<QTreeWidgetItem *> siblingsOf(QTreeWidgetItem *item) const {
        QList<QTreeWidgetItem *> list;
        if (QTreeWidgetItem *p = item->parent()) {
            for (int i = 0; i < p->childCount(); ++i) list << p->child(i);
        } else {
            for (int i = 0; i < q->topLevelItemCount(); ++i) list << q->topLevelItem(i);
        }
        return list;
    }
    // The sibling at a position among the item's siblings, or null.
    QTreeWidgetItem *siblingAt(QTreeWidgetItem *item, int i) const {
        if (i < 0) return nullptr;
        if (QTreeWidgetItem *p = item->parent()) return i < p->childCount() ? p->child(i) : nullptr;
        return i < q->topLevelItemCount() ? q->topLevelItem(i) : nullptr;
    }
    int siblingIndex(QTreeWidgetItem *item) const {
        return item->parent() ? item->parent()->indexOfChild(item) : q->indexOfTopLevelItem(item);
    }
    // Returns the place the item took among its siblings.
    int insertAt(QTreeWidgetItem *parent, int pos, QTreeWidgetItem *item) {
        if (parent) {
            pos = std::clamp(pos, 0, parent->childCount());
            parent->insertChild(pos, item);
        } else {
            pos = std::clamp(pos, 0, q->topLevelItemCount());
            q->insertTopLevelItem(pos, item);
        }
        return pos;
    }
    QTreeWidgetItem *take(QTreeWidgetItem *item) {
        if (QTreeWidgetItem *p = item->parent()) return p->takeChild(p->indexOfChild(item));
        return q->takeTopLevelItem(q->indexOfTopLevelItem(item));
    }
    // Moves an item (with its subtree) to a place, keeping expansion and selection.
    void move(QTreeWidgetItem *item, QTreeWidgetItem *newParent, int pos) {
        changed();
        ++programChange;
        // Putting the selection back must not open the branches around it.
        const bool scroll = q->hasAutoScroll();
        q->setAutoScroll(false);
        QTreeWidgetItem *selected = q->selectedItems().value(0);
        QTreeWidgetItem *current = q->currentItem();
        take(item);
        insertAt(newParent, pos, item);
        restoreExpansion(item);
        if (newParent)
            if (NodeRec *pr = rec(idOf(newParent))) newParent->setExpanded(pr->expanded);
        if (current) q->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
        if (selected) q->setCurrentItem(selected, 0, QItemSelectionModel::ClearAndSelect);
        q->setAutoScroll(scroll);
        --programChange;
    }
};

// ---- the caption editor ------------------------------------------------------

// Writes nothing into the item itself: a finished edit goes through
// AfterLabelEdit, whose handler may refuse or replace the text.
class TreeLabelDelegate : public QStyledItemDelegate {
public:
    explicit TreeLabelDelegate(TreeControl *tree) : QStyledItemDelegate(tree), mTree(tree) {}
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const override {
        if (auto *line = qobject_cast<QLineEdit *>(editor)) mTree->commitLabel(line->text());
    }
    bool eventFilter(QObject *object, QEvent *event) override {
        // Enter and Escape end the edit at once, while the key is down, so that the
        // key's release reaches the tree (the default delegate defers the commit).
        // An open label editor keeps its Escape from the window's shortcut.
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto *editor = qobject_cast<QWidget *>(object);
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (editor && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                return true;
            }
            if (editor && key == Qt::Key_Escape) {
                emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut) {
            // Focus leaving the tree altogether: the tree reports its LostFocus once the edit is over.
            QWidget *to = QApplication::focusWidget();
            if (!to || (to != mTree && !mTree->isAncestorOf(to))) mTree->d->lostFocusAfterEdit = true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
    // A caption the tree elides for want of room shows whole in its tooltip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index) override {
        if (event->type() == QEvent::ToolTip && index.isValid() && index.data(Qt::ToolTipRole).toString().isEmpty()) {
            const QString text = index.data(Qt::DisplayRole).toString();
            if (!text.isEmpty() && sizeHint(option, index).width() > option.rect.width()) {
                QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    TreeControl *mTree;
};

// ---- TreeControl -------------------------------------------------------------

TreeControl::TreeControl(QWidget *parent) : QTreeWidget(parent), d(std::make_unique<Data>()) {
    d->q = this;
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setExpandsOnDoubleClick(true);
    viewport()->setMouseTracking(true);
    setItemDelegate(new TreeLabelDelegate(this));
    // Whatever changes the items' places, through this class or the widget's
    // own calls, passes through its model.
    const auto changed = [this] { d->changed(); };
    const auto rowsChanged = [this] {
        if (d->recordedEdit == 0) d->changed();
    };
    QAbstractItemModel *items = model();
    connect(items, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(items, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(items, &QAbstractItemModel::rowsMoved, this, changed);
    connect(items, &QAbstractItemModel::layoutChanged, this, changed);
    connect(items, &QAbstractItemModel::modelReset, this, changed);
    // A caption (or a picture) changed, by whatever way it was set.
    connect(items, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
        // A picture (or a colour) alone changes no caption: the revision moves, the record keeps no entry.
        if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::EditRole)) {
            d->revision = nextRevision();
            return;
        }
        if (!from.isValid() || !to.isValid() || from.parent() != to.parent()) {
            d->restartLog();
            d->revision = nextRevision();
            return;
        }
        for (int row = from.row(); row <= to.row(); ++row)
            d->contentChanged(d->idOf(itemFromIndex(from.siblingAtRow(row))));
    });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        if (NodeRec *r = d->rec(d->idOf(item))) {
            const bool changed = !r->expanded;
            r->expanded = true;
            if (d->programChange == 0 && changed) emit Expand(TreeNode(this, r->id));
        }
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) {
        if (NodeRec *r = d->rec(d->idOf(item))) {
            const bool changed = r->expanded;
            r->expanded = false;
            if (d->programChange == 0 && changed) emit Collapse(TreeNode(this, r->id));
        }
    });
    TreeDragManager &drag = TreeDragManager::instance();
    drag.RegisterTarget(this);
    connect(&drag, &TreeDragManager::Over, this, [this](QWidget *target, QWidget *source, const QPoint &pos, int state) {
        if (target != this) return;
        const QPoint p = viewport()->mapFrom(this, pos);
        emit DragOver(source, p.x(), p.y(), state);
    });
    connect(&drag, &TreeDragManager::Dropped, this, [this](QWidget *target, QWidget *source, const QPoint &pos) {
        if (target != this) return;
        const QPoint p = viewport()->mapFrom(this, pos);
        emit DragDrop(source, p.x(), p.y());
    });
}

TreeControl::~TreeControl() {
    // A tree that is a window of its own hides while it is still whole: the
    // base class would hide it after this class's data is gone, and the
    // caption editor it may hold then reports its focus leaving to that data.
    // Its listeners hear nothing of that: a tree going away reports no lost
    // focus, and what they captured may be gone before it.
    if (isWindow() && isVisible()) {
        const QSignalBlocker quiet(this);
        hide();
    }
    TreeDragManager &drag = TreeDragManager::instance();
    if (drag.SourceControl() == this) drag.Cancel();
    // The widget takes its items down after this class's data is gone.
    if (QAbstractItemModel *items = model()) disconnect(items, nullptr, this, nullptr);
}

int TreeControl::NodeCount() const { return int(d->order.size()); }
quint64 TreeControl::StructureChanges() const { return d->structureChanges; }
quint64 TreeControl::Revision() const { return d->revision; }
TreeControl::ContentMark TreeControl::ContentMarkNow() const { return {d->logEpoch, d->log.size()}; }
bool TreeControl::ChangesSince(const ContentMark &mark, std::vector<Change> &changes) const {
    if (mark.epoch != d->logEpoch || mark.position > d->log.size()) return false;
    changes.clear();
    changes.reserve(d->log.size() - mark.position);
    for (std::size_t i = mark.position; i < d->log.size(); ++i) {
        const Data::LogEntry &e = d->log[i];
        Change &c = changes.emplace_back();
        c.kind = e.kind;
        if (e.id) c.node = TreeNode(const_cast<TreeControl *>(this), e.id);
        c.key = e.key;
        c.parentKey = e.parentKey;
        c.index = e.index;
    }
    return true;
}

void TreeControl::ReadItems(ItemReader &reader) const {
    auto recOf = [this](const QTreeWidgetItem *item) -> const NodeRec * {
        return item->type() == kNodeItemType ? static_cast<const NodeItem *>(item)->rec : d->rec(d->idOf(item));
    };
    // Items still to visit with their parent's position, the next on top.
    std::vector<std::pair<const QTreeWidgetItem *, int>> stack;
    stack.reserve(64);
    for (int i = topLevelItemCount() - 1; i >= 0; --i) stack.emplace_back(topLevelItem(i), -1);
    int read = 0;
    const QString none;
    QString converted;
    while (!stack.empty()) {
        const auto [item, parent] = stack.back();
        stack.pop_back();
        const NodeRec *r = recOf(item);
        if (!r) continue;
        const int self = read++;
        // The tag as text, without copies where it already is text.
        const QString *tag = &none;
        if (r->tag.isValid()) {
            if (r->tag.metaType() == QMetaType::fromType<QString>()) {
                tag = static_cast<const QString *>(r->tag.constData());
            } else {
                converted = r->tag.toString();
                tag = &converted;
            }
        }
        if (item->type() == kNodeItemType) {
            reader.item(r->key, static_cast<const NodeItem *>(item)->caption, *tag, parent);
        } else {
            reader.item(r->key, item->text(0), *tag, parent);
        }
        const int children = item->childCount();
        for (int i = children - 1; i >= 0; --i) {
            const QTreeWidgetItem *child = item->child(i);
            __builtin_prefetch(child);
            stack.emplace_back(child, self);
        }
        if (children == 0 && !stack.empty()) __builtin_prefetch(recOf(stack.back().first));
    }
}

TreeNode TreeControl::SelectedItem() const { return d->handle(selectedItems().value(0)); }

void TreeControl::setSelectedItem(const TreeNode &node) {
    ++d->programChange;
    if (node.isNull()) {
        clearSelection();
        setCurrentItem(nullptr);
    } else {
        setCurrentItem(d->itemOf(node), 0, QItemSelectionModel::ClearAndSelect);
    }
    --d->programChange;
}

TreeNode TreeControl::DropHighlight() const {
    return d->dropHighlight && d->rec(d->dropHighlight) ? TreeNode(const_cast<TreeControl *>(this), d->dropHighlight) : TreeNode();
}

void TreeControl::setDropHighlight(const TreeNode &node) {
    const quint64 id = node.isNull() ? 0 : d->idOf(d->itemOf(node));
    if (id == d->dropHighlight) return;
    if (NodeRec *old = d->rec(d->dropHighlight)) {
        old->item->setData(0, Qt::BackgroundRole, QVariant());
        old->item->setData(0, Qt::ForegroundRole, QVariant());
    }
    d->dropHighlight = id;
    if (NodeRec *r = d->rec(id)) {
        r->item->setBackground(0, palette().brush(QPalette::Active, QPalette::Highlight));
        r->item->setForeground(0, palette().brush(QPalette::Active, QPalette::HighlightedText));
    }
}

TreeNode TreeControl::HitTest(int x, int y) const { return d->handle(itemAt(QPoint(x, y))); }

void TreeControl::StartLabelEdit() {
    QTreeWidgetItem *item = selectedItems().value(0);
    if (!item) return;
    bool cancel = false;
    emit BeforeLabelEdit(cancel);
    if (cancel) return;
    // The handler may have removed or changed the selection.
    item = selectedItems().value(0);
    if (!item) return;
    d->lostFocusAfterEdit = false;
    scrollToItem(item);
    editItem(item, 0);
}

bool TreeControl::IsEditing() const { return state() == QAbstractItemView::EditingState; }

void TreeControl::commitLabel(const QString &text) {
    if (d->inAfterLabelEdit) return;   // a message box of the handler took the focus
    QTreeWidgetItem *item = currentItem();
    const quint64 id = d->idOf(item);
    if (!id) return;
    d->inAfterLabelEdit = true;
    bool cancel = false;
    QString newString = text;
    emit AfterLabelEdit(cancel, newString);
    d->inAfterLabelEdit = false;
    if (cancel) return;
    if (NodeRec *r = d->rec(id)) r->item->setText(0, newString);
}

void TreeControl::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
    QTreeWidget::closeEditor(editor, hint);
    if (d->lostFocusAfterEdit) {
        d->lostFocusAfterEdit = false;
        d->focusInEditor = false;
        emit LostFocus();
    }
}

bool TreeControl::ownsFocusWidget() const {
    QWidget *fw = QApplication::focusWidget();
    return fw && fw != this && isAncestorOf(fw);
}

void TreeControl::setImageList(const QList<QIcon> &images, const QStringList &keys, const QSize &size) {
    mImages = images;
    mImageKeys = keys;
    QSize s = size;
    if (!s.isValid() && !images.isEmpty()) {
        const QList<QSize> sizes = images.first().availableSizes();
        if (!sizes.isEmpty()) s = sizes.first();
    }
    if (s.isValid()) setIconSize(s);
    for (auto &[id, r] : d->nodes) d->applyIcon(*r);
}

QIcon TreeControl::image(const QVariant &image) const {
    if (!image.isValid() || image.isNull()) return {};
    bool isNumber = false;
    const int n = image.toString().toInt(&isNumber);
    if (isNumber) return (n >= 1 && n <= mImages.size()) ? mImages.at(n - 1) : QIcon();
    const QString key = image.toString();
    for (int i = 0; i < mImageKeys.size() && i < mImages.size(); ++i)
        if (QString::compare(mImageKeys.at(i), key, Qt::CaseInsensitive) == 0) return mImages.at(i);
    return {};
}

void TreeControl::Drag(int action) {
    TreeDragManager &drag = TreeDragManager::instance();
    switch (action) {
    case vbBeginDrag:
        drag.Begin(this, mSessionID, mDragIcon);
        break;
    case vbEndDrag:
        if (drag.IsDragging() && drag.SourceControl() == this) drag.DropAt(QCursor::pos());
        break;
    default:
        if (drag.IsDragging() && drag.SourceControl() == this) drag.Cancel();
        break;
    }
}

void TreeControl::dragFinished() {
    d->pressValid = false;
    setState(QAbstractItemView::NoState);
}

int TreeControl::KeyCodeOf(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 65 + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    default: return 0;
    }
}

int TreeControl::ShiftOf(Qt::KeyboardModifiers m) { return MouseCodes::shift(m); }

int TreeControl::ButtonOf(Qt::MouseButton b) { return MouseCodes::button(b); }

int TreeControl::ButtonsOf(Qt::MouseButtons b) { return MouseCodes::buttons(b); }

void TreeControl::mousePressEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    d->afterDoubleClick = false;
    d->pressNode = d->idOf(itemAt(p));
    d->pressDragCount = TreeDragManager::instance().DragCount();
    d->pressValid = true;
    QPointer<TreeControl> self(this);
    emit MouseDown(ButtonOf(event->button()), ShiftOf(event->modifiers()), p.x(), p.y());
    if (!self) return;
    // Only the left button moves the selection (and opens and closes branches).
    if (event->button() == Qt::LeftButton)
        QTreeWidget::mousePressEvent(event);
    else
        event->accept();
}

void TreeControl::mouseMoveEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    QPointer<TreeControl> self(this);
    emit MouseMove(ButtonsOf(event->buttons()), ShiftOf(event->modifiers()), p.x(), p.y());
    if (!self) return;
    // A pressed button does not drag the selection along.
    if (event->buttons() == Qt::NoButton) QTreeWidget::mouseMoveEvent(event);
    else event->accept();
}

void TreeControl::mouseReleaseEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    QPointer<TreeControl> self(this);
    const bool click = d->pressValid && !d->afterDoubleClick &&
                       TreeDragManager::instance().DragCount() == d->pressDragCount &&
                       (event->button() == Qt::LeftButton || event->button() == Qt::RightButton);
    const quint64 node = d->idOf(itemAt(p));
    d->pressValid = false;
    d->afterDoubleClick = false;
    if (click && node && node == d->pressNode) {
        emit NodeClick(TreeNode(this, node));
        if (!self) return;
    }
    if (click && event->button() == Qt::LeftButton) {
        emit Click();
        if (!self) return;
    }
    emit MouseUp(ButtonOf(event->button()), ShiftOf(event->modifiers()), p.x(), p.y());
    if (!self) return;
    if (event->button() == Qt::LeftButton) QTreeWidget::mouseReleaseEvent(event);
    else event->accept();
}

void TreeControl::mouseDoubleClickEvent(QMouseEvent *event) {
    d->afterDoubleClick = true;
    QPointer<TreeControl> self(this);
    emit DblClick();
    if (!self) return;
    if (event->button() == Qt::LeftButton) QTreeWidget::mouseDoubleClickEvent(event);
}

void TreeControl::keyPressEvent(QKeyEvent *event) {
    QPointer<TreeControl> self(this);
    emit KeyDown(KeyCodeOf(event->key()), ShiftOf(event->modifiers()));
    if (!self) return;
    QTreeWidget::keyPressEvent(event);
}

void TreeControl::keyReleaseEvent(QKeyEvent *event) {
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    emit KeyUp(KeyCodeOf(event->key()), ShiftOf(event->modifiers()));
}

void TreeControl::focusInEvent(QFocusEvent *event) {
    QTreeWidget::focusInEvent(event);
    // Focus coming back from the caption editor is no new focus for the tree.
    if (d->focusInEditor) {
        d->focusInEditor = false;
        return;
    }
    emit GotFocus();
}

void TreeControl::focusOutEvent(QFocusEvent *event) {
    QTreeWidget::focusOutEvent(event);
    if (ownsFocusWidget()) {   // the caption editor took the focus
        d->focusInEditor = true;
        return;
    }
    emit LostFocus();
}

// ---- TreeNodes ---------------------------------------------------------------

TreeControl &TreeNodes::tree() const {
    if (!mTree) fail(TreeControl::ErrNoNode, QStringLiteral("The tree no longer exists"));
    return *mTree;
}

int TreeNodes::Count() const { return tree().NodeCount(); }

TreeNode TreeNodes::Item(int index) const {
    TreeControl &t = tree();
    return t.d->handle(t.d->itemOfIndex(index));
}

TreeNode TreeNodes::Item(const QString &key) const {
    TreeControl &t = tree();
    return t.d->handle(t.d->itemOfKey(key));
}

bool TreeNodes::Exists(const QString &key) const { return !key.isEmpty() && tree().d->byKey.contains(fold(key)); }

TreeNode TreeNodes::Add(const QString &relativeKey, TreeRelationship relationship, const QString &key,
                        const QString &text, const QVariant &image) {
    return Add(relativeKey.isEmpty() ? TreeNode() : Item(relativeKey), relationship, key, text, image);
}

TreeNode TreeNodes::Add(const TreeNode &relative, TreeRelationship relationship, const QString &key,
                        const QString &text, const QVariant &image) {
    TreeControl &t = tree();
    TreeControl::Data &d = *t.d;
    if (!key.isEmpty() && d.byKey.contains(fold(key)))
        fail(TreeControl::ErrKeyNotUnique, QStringLiteral("Key is not unique in collection: %1").arg(key));
    QTreeWidgetItem *rel = relative.isNull() ? nullptr : d.itemOf(relative);
    auto rec = std::make_unique<NodeRec>();
    NodeRec &r = *rec;
    static quint64 nextId = 1;   // ids are unique in the process: a handle never names a later node
    r.id = nextId++;
    TreeControl::Data::RecordedEdit edit(d);
    r.key = key;
    r.image = image.isValid() ? image : QVariant(0);
    r.item = new NodeItem(text, &r, r.id);
    r.item->setData(0, IdRole, r.id);
    r.item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    ++d.programChange;
    int place = 0;   // among its siblings
    if (!rel) {
        place = d.insertAt(nullptr, relationship == tvwFirst ? 0 : t.topLevelItemCount(), r.item);
    } else {
        switch (relationship) {
        case tvwChild:
            rel->addChild(r.item);
            place = rel->childCount() - 1;
            if (NodeRec *pr = d.rec(d.idOf(rel))) rel->setExpanded(pr->expanded);
            break;
        case tvwFirst:
            place = d.insertAt(rel->parent(), 0, r.item);
            break;
        case tvwNext:
            place = d.insertAt(rel->parent(), d.siblingIndex(rel) + 1, r.item);
            break;
        case tvwPrevious:
            place = d.insertAt(rel->parent(), d.siblingIndex(rel), r.item);
            break;
        case tvwLast:
        default:
            place = d.insertAt(rel->parent(), rel->parent() ? rel->parent()->childCount() : t.topLevelItemCount(), r.item);
            break;
        }
    }
    --d.programChange;
    if (!key.isEmpty()) d.byKey.insert(fold(key), r.id);
    d.order.push_back(r.id);
    if (!d.positionDirty) d.position.insert(r.id, int(d.order.size()) - 1);
    const quint64 id = r.id;
    TreeControl::Data::LogEntry added;
    added.id = id;
    added.kind = TreeControl::Change::Added;
    added.key = key;
    added.index = place;
    if (QTreeWidgetItem *parent = r.item->parent()) {
        const NodeRec *pr = d.rec(d.idOf(parent));
        // A parent with no key cannot be named to a reader.
        added.key = pr && !pr->key.isEmpty() ? key : QString();
        if (pr) added.parentKey = pr->key;
    }
    d.nodes.emplace(id, std::move(rec));
    edit.done(std::move(added));
    d.applyIcon(*d.rec(id));
    return TreeNode(&t, id);
}

void TreeNodes::Remove(int index) {
    TreeControl &t = tree();
    t.d->removeItem(t.d->itemOfIndex(index));
}

void TreeNodes::Remove(const QString &key) {
    TreeControl &t = tree();
    t.d->removeItem(t.d->itemOfKey(key));
}

void TreeNodes::Remove(const TreeNode &node) {
    TreeControl &t = tree();
    t.d->removeItem(t.d->itemOf(node));
}

void TreeNodes::Clear() {
    TreeControl &t = tree();
    t.d->changed();
    ++t.d->programChange;
    t.clear();
    --t.d->programChange;
    t.d->nodes.clear();
    t.d->byKey.clear();
    t.d->order.clear();
    t.d->position.clear();
    t.d->positionDirty = false;
    t.d->dropHighlight = 0;
}

// ---- TreeNode ----------------------------------------------------------------

#define NODE_REC                                                                                     \
    if (mId == 0) fail(TreeControl::ErrNoNode, QStringLiteral("Object variable not set: no node"));  \
    if (!mOwner) fail(TreeControl::ErrNodeRemoved, QStringLiteral("The tree no longer exists"));     \
    TreeControl::Data &d = *mOwner->d;                                                               \
    NodeRec &r = d.recOrFail(mId)

bool TreeNode::Exists() const { return mId && mOwner && mOwner->d->rec(mId); }

QString TreeNode::Key() const { NODE_REC; return r.key; }
void TreeNode::setKey(const QString &key) {
    NODE_REC;
    d.changed();
    if (fold(key) == fold(r.key)) {
        if (!key.isEmpty()) d.byKey.insert(fold(key), r.id);
        r.key = key;
        return;
    }
    if (!key.isEmpty() && d.byKey.contains(fold(key)))
        fail(TreeControl::ErrKeyNotUnique, QStringLiteral("Key is not unique in collection: %1").arg(key));
    if (!r.key.isEmpty()) d.byKey.remove(fold(r.key));
    r.key = key;
    if (!key.isEmpty()) d.byKey.insert(fold(key), r.id);
}
QString TreeNode::Text() const { NODE_REC; return r.item->text(0); }
void TreeNode::setText(const QString &text) { NODE_REC; r.item->setText(0, text); }
QVariant TreeNode::Tag() const { NODE_REC; return r.tag; }
void TreeNode::setTag(const QVariant &tag) {
    NODE_REC;
    r.tag = tag;
    d.contentChanged(r.id);
}
int TreeNode::Index() const { NODE_REC; return d.indexOf(r.id) + 1; }
QVariant TreeNode::Image() const { NODE_REC; return r.image; }
void TreeNode::setImage(const QVariant &image) {
    NODE_REC;
    const QVariant next = image.isValid() ? image : QVariant(0);
    // A refresh of the whole tree sets every node's image; the icon is only
    // set again when it changes (a new image list re-applies them all).
    if (next.typeId() == r.image.typeId() && next == r.image) return;
    r.image = next;
    d.applyIcon(r);
}
bool TreeNode::Expanded() const { NODE_REC; return r.expanded; }
void TreeNode::setExpanded(bool on) {
    NODE_REC;
    r.expanded = on;
    ++d.programChange;
    r.item->setExpanded(on);
    --d.programChange;
    r.expanded = on;   // a node without children keeps the setting for when it gets some
}
bool TreeNode::Selected() const { NODE_REC; return r.item->isSelected(); }
void TreeNode::setSelected(bool on) {
    NODE_REC;
    if (on) mOwner->setSelectedItem(*this);
    else if (r.item->isSelected()) mOwner->setSelectedItem(TreeNode());
}
int TreeNode::Children() const { NODE_REC; return r.item->childCount(); }
TreeNode TreeNode::Child() const { NODE_REC; return d.handle(r.item->child(0)); }
QList<TreeNode> TreeNode::ChildNodes() const {
    NODE_REC;
    QList<TreeNode> out;
    const int n = r.item->childCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i) out << d.handle(r.item->child(i));
    return out;
}
bool TreeNode::KeyAndChildKeys(QString &key, QStringList &children) const {
    if (mId == 0 || !mOwner) return false;
    const TreeControl::Data &d = *mOwner->d;
    const NodeRec *r = d.rec(mId);
    if (!r) return false;
    key = r->key;
    children = d.childKeys(*r);
    return true;
}
std::vector<TreeWalkNode> TreeNode::PlexWalk(bool handles) const {
    std::vector<TreeWalkNode> out;
    if (mId == 0 || !mOwner) return out;
    const TreeControl::Data &d = *mOwner->d;
    const NodeRec *start = d.rec(mId);
    if (!start) return out;
    out.reserve(d.nodes.size());
    auto recOf = [&d](const QTreeWidgetItem *item) -> const NodeRec * {
        return item->type() == kNodeItemType ? static_cast<const NodeItem *>(item)->rec : d.rec(d.idOf(item));
    };
    // Items still to visit with their parent's position, the next on top. The
    // items and records lie apart on the heap: an item is fetched when it is
    // put on the stack, its record when it comes to the top.
    std::vector<std::pair<const QTreeWidgetItem *, int>> stack{{start->item, -1}};
    while (!stack.empty()) {
        const auto [item, parent] = stack.back();
        stack.pop_back();
        const NodeRec *r = recOf(item);
        if (!r) continue;
        const int self = int(out.size());
        TreeWalkNode &w = out.emplace_back();
        if (handles) {
            w.node.mOwner = mOwner;   // a copy of the guard, not a new one per node
            w.node.mId = r->id;
        }
        w.key = &r->key;
        w.parent = parent;
        const int children = item->childCount();
        for (int i = children - 1; i >= 0; --i) {
            const QTreeWidgetItem *child = item->child(i);
            __builtin_prefetch(child);
            stack.emplace_back(child, self);
        }
        // The next item was put on the stack a turn ago or more, unless it is
        // a child just put there.
        if (children == 0 && !stack.empty()) __builtin_prefetch(recOf(stack.back().first));
    }
    return out;
}
TreeNode TreeNode::FirstSibling() const { NODE_REC; return d.handle(d.siblingsOf(r.item).value(0)); }
TreeNode TreeNode::LastSibling() const {
    NODE_REC;
    const auto list = d.siblingsOf(r.item);
    return d.handle(list.isEmpty() ? nullptr : list.last());
}
TreeNode TreeNode::Next() const {
    NODE_REC;
    return d.handle(d.siblingAt(r.item, d.siblingIndex(r.item) + 1));
}
TreeNode TreeNode::Previous() const {
    NODE_REC;
    return d.handle(d.siblingAt(r.item, d.siblingIndex(r.item) - 1));
}
TreeNode TreeNode::Parent() const { NODE_REC; return d.handle(r.item->parent()); }
void TreeNode::setParent(const TreeNode &parent) {
    NODE_REC;
    QTreeWidgetItem *newParent = parent.isNull() ? nullptr : d.itemOf(parent);
    for (QTreeWidgetItem *p = newParent; p; p = p->parent())
        if (p == r.item) fail(TreeControl::ErrCycle, QStringLiteral("This would introduce a cycle: a node cannot be moved below itself or one of its descendants"));
    d.move(r.item, newParent, 0);
}
TreeNode TreeNode::Root() const {
    NODE_REC;
    QTreeWidgetItem *top = r.item;
    while (top->parent()) top = top->parent();
    return d.handle(top);
}
QString TreeNode::FullPath() const {
    NODE_REC;
    QStringList parts;
    for (QTreeWidgetItem *p = r.item; p; p = p->parent()) parts.prepend(p->text(0));
    return parts.join(mOwner->PathSeparator());
}
void TreeNode::EnsureVisible() {
    NODE_REC;
    ++d.programChange;
    for (QTreeWidgetItem *p = r.item->parent(); p; p = p->parent()) {
        p->setExpanded(true);
        if (NodeRec *pr = d.rec(d.idOf(p))) pr->expanded = true;
    }
    --d.programChange;
    mOwner->scrollToItem(r.item);
}
void TreeNode::SortChildren() {
    NODE_REC;
    const int n = r.item->childCount();
    if (n < 2) return;
    d.changed();
    ++d.programChange;
    const bool scroll = mOwner->hasAutoScroll();
    mOwner->setAutoScroll(false);
    QTreeWidgetItem *selected = mOwner->selectedItems().value(0);
    QList<QTreeWidgetItem *> children = r.item->takeChildren();
    std::stable_sort(children.begin(), children.end(), [](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive) < 0;
    });
    r.item->addChildren(children);
    d.restoreExpansion(r.item);
    if (selected) mOwner->setCurrentItem(selected, 0, QItemSelectionModel::ClearAndSelect);
    mOwner->setAutoScroll(scroll);
    --d.programChange;
}

#undef NODE_REC

// ---- TreeDragManager ---------------------------------------------------------

TreeDragManager &TreeDragManager::instance() {
    static TreeDragManager *manager = new TreeDragManager;   // lives as long as the process
    return *manager;
}

void TreeDragManager::RegisterTarget(QWidget *target) {
    mTargets.removeAll(nullptr);
    if (target && !mTargets.contains(target)) mTargets.append(target);
}

void TreeDragManager::Begin(QWidget *sourceControl, int session, const QPixmap &icon) {
    if (mDragging) Cancel();
    mSource = sourceControl;
    mSession = session;
    mCurrentTarget = nullptr;
    mDragging = true;
    ++mDragCount;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(icon.isNull() ? QCursor(Qt::DragMoveCursor) : QCursor(icon));
    mCursorSet = true;
    emit Started(sourceControl);
}

QWidget *TreeDragManager::targetAt(const QPoint &globalPos) const {
    for (QWidget *w = QApplication::widgetAt(globalPos); w; w = w->parentWidget())
        for (const auto &t : mTargets)
            if (t == w) return w;
    // Window systems without a pointer position (offscreen): the visible target under the point.
    for (const auto &t : mTargets) {
        if (!t || !t->isVisible()) continue;
        if (t->rect().contains(t->mapFromGlobal(globalPos))) return t;
    }
    return nullptr;
}

void TreeDragManager::MoveTo(const QPoint &globalPos) {
    if (!mDragging) return;
    QWidget *target = targetAt(globalPos);
    QPointer<QWidget> source = mSource;
    if (target != mCurrentTarget) {
        if (QWidget *old = mCurrentTarget) emit Over(old, source, old->mapFromGlobal(globalPos), 1);
        mCurrentTarget = target;
        if (target) emit Over(target, source, target->mapFromGlobal(globalPos), 0);
    } else if (target) {
        emit Over(target, source, target->mapFromGlobal(globalPos), 2);
    }
}

void TreeDragManager::DropAt(const QPoint &globalPos) {
    if (!mDragging) return;
    QWidget *target = targetAt(globalPos);
    QPointer<QWidget> source = mSource;
    finish();
    if (target)
        emit Dropped(target, source, target->mapFromGlobal(globalPos));
    else
        emit Cancelled(source);
    if (!mDragging) mSource = nullptr;
}

void TreeDragManager::Cancel() {
    if (!mDragging) return;
    QPointer<QWidget> source = mSource;
    if (QWidget *old = mCurrentTarget) emit Over(old, source, old->mapFromGlobal(QCursor::pos()), 1);
    finish();
    emit Cancelled(source);
    if (!mDragging) mSource = nullptr;
}

void TreeDragManager::finish() {
    mDragging = false;
    mCurrentTarget = nullptr;
    qApp->removeEventFilter(this);
    if (mCursorSet) {
        QApplication::restoreOverrideCursor();
        mCursorSet = false;
    }
    if (auto *tree = qobject_cast<TreeControl *>(mSource.data())) tree->dragFinished();
}

bool TreeDragManager::eventFilter(QObject *watched, QEvent *event) {
    if (!mDragging) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        if (!watched->isWidgetType()) break;
        MoveTo(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!watched->isWidgetType()) break;
        DropAt(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            Cancel();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

template class KeyedCollection<TreeNode>;
