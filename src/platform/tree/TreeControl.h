// The tree control of the hierarchy views: a QTreeWidget whose nodes are
// reached through handles that keep the classic names (Key, Text, Tag, Index,
// Image, Expanded, Child, Next, Previous, Parent, FullPath, ...).
//
// Handles: a TreeNode holds its tree and a stable id, never an item pointer.
// It stays valid while its node exists; after the node is removed (or its tree
// is cleared or destroyed) Exists() is false and every other use throws
// QvError. Keys are unique per tree and compare without regard to case.
//
// Placement: adding a node as a child makes it the last child; setting a node's
// Parent moves it with its whole subtree and makes it the first child of the new
// parent, also when that is its present parent; a Parent under the node itself
// or one of its descendants is refused (error 35614).
//
// Events, all raised synchronously and only for what the user does (program
// changes of selection, expansion and captions raise nothing):
// - MouseDown, then NodeClick (left or right button released over the node the
//   press was on), then Click (left button, anywhere in the tree), then MouseUp;
//   a press raises MouseDown before the selection moves. The right button does
//   not move the selection by itself.
// - KeyDown before the tree handles the key (arrow keys move the selection),
//   KeyUp once when the key is released (auto-repeat raises KeyDown only).
// - Label editing starts only through StartLabelEdit: BeforeLabelEdit (cancel)
//   first; Enter or leaving the editor raises AfterLabelEdit (cancel, new text,
//   which the handler may replace) while the key is down, so the tree's KeyUp
//   for that Enter follows it; Escape abandons the edit with no AfterLabelEdit
//   and its KeyUp reaches the tree. Opening the editor raises no LostFocus.
// - DragOver (state 0 enter, 1 leave, 2 over) and DragDrop while a drag of the
//   process-wide TreeDragManager is over the tree; x, y in the same pixels as
//   HitTest.
#pragma once
#include "platform/KeyedCollection.h"
#include "platform/PartHandle.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QVariant>
#include <memory>
#include <vector>

class TreeControl;
struct TreeWalkNode;

enum TreeRelationship { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

class TreeNode : public PartHandle<TreeNode, TreeControl> {
public:
    TreeNode() = default;
    // The node still exists in its tree.
    bool Exists() const;
    TreeControl *tree() const { return mOwner; }

    QString Key() const;
    void setKey(const QString &key);          // unique in the tree (error 35602)
    QString Text() const;
    void setText(const QString &text);
    QVariant Tag() const;
    void setTag(const QVariant &tag);
    // Position in the tree's node list, 1 for the first node added; later nodes
    // move up when an earlier one is removed. Unrelated to display order.
    int Index() const;
    // 1-based position in the tree's image list, or an image key; 0 for none.
    QVariant Image() const;
    void setImage(const QVariant &image);
    bool Expanded() const;
    void setExpanded(bool on);
    bool Selected() const;
    void setSelected(bool on);

    int Children() const;
    TreeNode Child() const;                   // first child in display order
    // The children in display order: one pass over the children instead of
    // a lookup per Next.
    QList<TreeNode> ChildNodes() const;
    // The node's key and its children's keys with one look-up of the node;
    // false, with nothing set, when the node no longer exists.
    bool KeyAndChildKeys(QString &key, QStringList &children) const;
    // The plex below the node in pre-order (each node before its children,
    // the children in display order) in one pass over the items; empty when
    // the node is null or no longer exists. Without handles, only the keys
    // and parents are filled in.
    std::vector<TreeWalkNode> PlexWalk(bool handles = true) const;
    TreeNode FirstSibling() const;
    TreeNode LastSibling() const;
    TreeNode Next() const;
    TreeNode Previous() const;
    TreeNode Parent() const;                  // null for a top-level node
    void setParent(const TreeNode &parent);   // moves the plex; null makes it the first top-level node
    TreeNode Root() const;                    // the top-level ancestor
    // The captions from the top-level ancestor down to the node joined by the
    // tree's PathSeparator; captions are taken as they stand.
    QString FullPath() const;

    void EnsureVisible();                     // expands the ancestors and scrolls to the node
    void SortChildren();                      // one ascending sort of the children by caption

private:
    friend class TreeControl;
    friend class TreeNodes;
    TreeNode(TreeControl *tree, quint64 id) : PartHandle(tree, id) {}
};

// Collections of node handles are compiled once, in TreeControl.cpp.
extern template class KeyedCollection<TreeNode>;

// One node of a walk of a plex: its handle, its key as the tree holds it
// (valid while the node exists and keeps that key), and the position of its
// parent in the walk (-1 for the node the walk started at).
struct TreeWalkNode {
    TreeNode node;
    const QString *key = nullptr;
    int parent = -1;
};

// The node collection of a tree.
class TreeNodes {
public:
    int Count() const;
    TreeNode Item(int index) const;               // 1-based (error 35600 outside)
    TreeNode Item(const QString &key) const;      // error 35601 for an unknown key
    TreeNode operator()(int index) const { return Item(index); }
    TreeNode operator()(const QString &key) const { return Item(key); }
    bool Exists(const QString &key) const;
    // Adds a node relative to another (none: a top-level node).
    TreeNode Add(const TreeNode &relative = TreeNode(), TreeRelationship relationship = tvwLast,
                 const QString &key = QString(), const QString &text = QString(), const QVariant &image = QVariant());
    TreeNode Add(const QString &relativeKey, TreeRelationship relationship, const QString &key,
                 const QString &text, const QVariant &image = QVariant());
    // Removes the node with its subtree.
    void Remove(int index);
    void Remove(const QString &key);
    void Remove(const TreeNode &node);
    void Clear();

private:
    friend class TreeControl;
    explicit TreeNodes(TreeControl *tree) : mTree(tree) {}
    TreeControl &tree() const;
    QPointer<TreeControl> mTree;
};

class TreeControl : public QTreeWidget {
    Q_OBJECT
public:
    // Error numbers the tree raises.
    enum : int {
        ErrIndexOutOfBounds = 35600,
        ErrElementNotFound = 35601,
        ErrKeyNotUnique = 35602,
        ErrNodeRemoved = 35605,
        ErrCycle = 35614,
        ErrNoNode = 91
    };

    explicit TreeControl(QWidget *parent = nullptr);
    ~TreeControl() override;

    TreeNodes Nodes() { return TreeNodes(this); }
    TreeNode Nodes(int index) { return Nodes().Item(index); }
    TreeNode Nodes(const QString &key) { return Nodes().Item(key); }
    int NodeCount() const;
    // How many times a node has been added, removed, moved or given another
    // key, or children reordered, since the tree was made: a walk kept with
    // this figure still describes the tree while it stays the same.
    quint64 StructureChanges() const;
    // Changes with every change of the nodes' places, keys, captions or tags
    // (and of their pictures), and differs between trees: a copy of the tree
    // taken at one revision still describes it while the revision stays.
    quint64 Revision() const;
    // The changes after a point of the tree's record, oldest first, so that a
    // copy of the tree can take those changes alone: a node's caption, tag or
    // picture changed (once per change), a node added through Nodes() with no
    // children, a node removed through Nodes() with the nodes below it.
    // ContentMarkNow names the present point. ChangesSince is false, with
    // nothing filled in, when the tree can no longer say: a node was moved or
    // given another key, children were reordered, or the items changed past
    // Nodes() since (or the record grew long and was started again); the copy
    // is then taken whole.
    struct ContentMark {
        quint64 epoch = 0;
        std::size_t position = 0;
    };
    struct Change {
        enum Kind { Content, Added, Removed };
        Kind kind = Content;
        TreeNode node;       // Content and Added: the node (it may have been removed since)
        QString key;         // Added and Removed: the node's key
        QString parentKey;   // Added: its parent's key, empty for a top-level node
        int index = 0;       // Added: its place among its siblings then, 0 for the first
    };
    ContentMark ContentMarkNow() const;
    bool ChangesSince(const ContentMark &mark, std::vector<Change> &changes) const;

    // Every node read straight from the tree's items in display pre-order
    // (the top-level nodes in their order, each node before its children),
    // with no handle or look-up per node, for a copy of the whole tree: its
    // key as the tree holds it, its caption, its tag as text (empty for none)
    // and the position of its parent in the read (-1 for a top-level node).
    class ItemReader {
    public:
        virtual void item(const QString &key, const QString &text, const QString &tag, int parent) = 0;

    protected:
        ~ItemReader() = default;
    };
    void ReadItems(ItemReader &reader) const;

    TreeNode SelectedItem() const;
    void setSelectedItem(const TreeNode &node);
    TreeNode DropHighlight() const;
    void setDropHighlight(const TreeNode &node);
    // The node at a point of the tree's viewport (pixels), null over no node.
    TreeNode HitTest(int x, int y) const;

    QString PathSeparator() const { return mPathSeparator; }
    void setPathSeparator(const QString &separator) { mPathSeparator = separator; }

    // Opens the selected node's caption for editing, after BeforeLabelEdit.
    void StartLabelEdit();
    bool IsEditing() const;
    // Many captions or pictures are about to change: the view lays its rows
    // out once, when next asked, instead of measuring every row above each
    // changed one (which makes a walk over a large tree quadratic).
    void deferLayout() { scheduleDelayedItemsLayout(); }

    // Pictures by 1-based position, optionally with keys; the icon size follows the first image.
    void setImageList(const QList<QIcon> &images, const QStringList &keys = QStringList(), const QSize &size = QSize());
    QIcon image(const QVariant &image) const;
    int ImageCount() const { return int(mImages.size()); }
    QStringList ImageKeys() const { return mImageKeys; }

    // Manual drag of the tree through the process-wide drag manager.
    QPixmap DragIcon() const { return mDragIcon; }
    void setDragIcon(const QPixmap &icon) { mDragIcon = icon; }
    enum DragAction { vbCancel = 0, vbBeginDrag = 1, vbEndDrag = 2 };
    void Drag(int action = vbBeginDrag);
    // The session of the window that shows the tree, for drags between sessions.
    int SessionID() const { return mSessionID; }
    void setSessionID(int id) { mSessionID = id; }

    // Key code of a key event in the classic codes (13 Enter, 27 Escape, 38 Up, 40 Down, 46 Delete, 113 F2, ...).
    static int KeyCodeOf(int qtKey);
    static int ShiftOf(Qt::KeyboardModifiers modifiers);
    static int ButtonOf(Qt::MouseButton button);
    static int ButtonsOf(Qt::MouseButtons buttons);

signals:
    void NodeClick(const TreeNode &node);
    void Expand(const TreeNode &node);
    void Collapse(const TreeNode &node);
    void BeforeLabelEdit(bool &Cancel);
    void AfterLabelEdit(bool &Cancel, QString &NewString);
    void KeyDown(int KeyCode, int Shift);
    void KeyUp(int KeyCode, int Shift);
    void MouseDown(int Button, int Shift, int x, int y);
    void MouseMove(int Button, int Shift, int x, int y);
    void MouseUp(int Button, int Shift, int x, int y);
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void DragOver(QWidget *Source, int x, int y, int State);
    void DragDrop(QWidget *Source, int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class TreeNode;
    friend class TreeNodes;
    friend class TreeDragManager;
    friend class TreeLabelDelegate;
    struct Data;
    std::unique_ptr<Data> d;
    QString mPathSeparator = QStringLiteral("\\");
    QList<QIcon> mImages;
    QStringList mImageKeys;
    QPixmap mDragIcon;
    int mSessionID = -1;

    void commitLabel(const QString &text);
    void dragFinished();      // the drag manager took the release of a drag that began here
    bool ownsFocusWidget() const;
};

// One drag at a time for the whole process: between the trees (and other
// controls) of one window, between windows and between sessions. The source
// node is armed on a press (it may be set long before a drag begins); Begin
// starts the drag with the control being dragged, after which the pointer's
// moves raise DragOver on the tree under it and the release raises DragDrop
// there (Escape cancels). Other widgets can take part as targets through
// RegisterTarget and the manager's own signals.
class TreeDragManager : public QObject {
    Q_OBJECT
public:
    static TreeDragManager &instance();

    TreeNode SourceNode() const { return mSourceNode; }
    void setSourceNode(const TreeNode &node) { mSourceNode = node; }
    TreeControl *SourceTree() const { return mSourceNode.tree(); }
    QWidget *SourceControl() const { return mSource; }
    int SourceSession() const { return mSession; }
    bool IsDragging() const { return mDragging; }
    quint64 DragCount() const { return mDragCount; }   // drags begun so far

    void Begin(QWidget *sourceControl, int session = -1, const QPixmap &icon = QPixmap());
    void MoveTo(const QPoint &globalPos);
    void DropAt(const QPoint &globalPos);
    void Cancel();
    void RegisterTarget(QWidget *target);

signals:
    void Started(QWidget *source);
    void Over(QWidget *target, QWidget *source, const QPoint &pos, int state);
    void Dropped(QWidget *target, QWidget *source, const QPoint &pos);
    void Cancelled(QWidget *source);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TreeDragManager() = default;
    QWidget *targetAt(const QPoint &globalPos) const;
    void finish();

    TreeNode mSourceNode;
    QPointer<QWidget> mSource;
    QPointer<QWidget> mCurrentTarget;
    QList<QPointer<QWidget>> mTargets;
    int mSession = -1;
    bool mDragging = false;
    bool mCursorSet = false;
    quint64 mDragCount = 0;
};
