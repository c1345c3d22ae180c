#include "hierarchy/LoadTreeControl.h"
#include "platform/EscapeClose.h"
#include "shell/WindowHandle.h"

#include "common/ProcessState.h"
#include "platform/twips.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>

namespace LoadTree {

TreeNode AddNode(TreeControl &tree, const QString &parentKey, const QString &key, const QString &text) {
    if (parentKey.isEmpty()) return tree.Nodes().Add(TreeNode(), tvwLast, key, text);
    return tree.Nodes().Add(parentKey, tvwChild, key, text);
}

TreeNode FirstNode(TreeControl &tree) {
    if (tree.NodeCount() == 0) return TreeNode();
    return tree.Nodes(1).Root().FirstSibling();
}

QStringList KeysInOrder(TreeControl &tree) {
    QStringList keys;
    std::function<void(const TreeNode &)> walk = [&](const TreeNode &n) {
        for (TreeNode c = n; !c.isNull(); c = c.Next()) {
            keys << c.Key();
            if (c.Children() > 0) walk(c.Child());
        }
    };
    walk(FirstNode(tree));
    return keys;
}

} // namespace LoadTree

frmTC::frmTC(QWidget *parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Trash Can"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Its design size: the tree fills the window within a small margin.
    resize(Twips::toPixelsX(5940), Twips::toPixelsY(4080));
    auto *layout = new QVBoxLayout(this);
    const int margin = Twips::toPixelsX(90);
    layout->setContentsMargins(margin, margin, margin, margin);
    TVtrash = new TreeControl(this);
    TVtrash->setObjectName(QStringLiteral("TVtrash"));
    layout->addWidget(TVtrash);
    mEmpty = new QLabel(QStringLiteral("The trash can is empty."), this);
    mEmpty->setAlignment(Qt::AlignCenter);
    mEmpty->hide();
    layout->addWidget(mEmpty);
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(TVtrash)}) w->setProperty("HelpContextID", 29);
    // Esc closes it like its close box: the window is hidden, its tree kept.
    EscapeClose::install(this, [this] { close(); });
    // A plex is dragged out of the trash by hand: the press names the node, a
    // move with the left button begins the drag, the drop goes to the
    // hierarchy tree it ends on. A release or a drop here ends the drag.
    connect(TVtrash, &TreeControl::MouseDown, this, [this](int, int, int x, int y) {
        const TreeNode hit = TVtrash->HitTest(x, y);
        TVtrash->setDropHighlight(hit);
        TreeDragManager::instance().setSourceNode(hit);
    });
    connect(TVtrash, &TreeControl::MouseMove, this, [this](int button, int, int, int) {
        TreeDragManager &drag = TreeDragManager::instance();
        if (!(button & 1) || treeDragStarted()) return;
        const TreeNode source = drag.SourceNode();
        if (source.isNull() || source.tree() != TVtrash) return;
        treeDragStarted() = true;
        TVtrash->Drag(TreeControl::vbBeginDrag);
    });
    connect(TVtrash, &TreeControl::MouseUp, this, [] { treeDragStarted() = false; });
    connect(TVtrash, &TreeControl::DragDrop, this, [this] {
        treeDragStarted() = false;
        TVtrash->setDropHighlight(TreeNode());
    });
    QAbstractItemModel *model = TVtrash->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &frmTC::subShowContents);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &frmTC::subShowContents);
    connect(model, &QAbstractItemModel::modelReset, this, &frmTC::subShowContents);
}

// The tree empties itself as it goes, after this window's own part is gone.
frmTC::~frmTC() { TVtrash->model()->disconnect(this); }

void frmTC::subShowContents() {
    // A hidden window is set right when it is shown (the load fills a hidden tree).
    if (!isVisible()) return;
    // The tree's own items: its node list may follow them only after the signal.
    const bool any = TVtrash->topLevelItemCount() > 0;
    TVtrash->setVisible(any);
    mEmpty->setVisible(!any);
}

void frmTC::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    const bool any = TVtrash->NodeCount() > 0;
    TVtrash->setVisible(any);
    mEmpty->setVisible(!any);
}
