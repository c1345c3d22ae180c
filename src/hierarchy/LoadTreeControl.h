// The load's steps on a tree view: a node added by key and text as a root or
// as the last child of a keyed node, the first root, the keys in tree order;
// and the trash-can window that holds the second tree. The load itself builds
// plain trees (model/LoadTree.h) that hierarchy/TreeViews.h shows.
#pragma once
#include "platform/tree/TreeControl.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QShowEvent;
class frmMain;

namespace LoadTree {
// Adds a node: a root when parentKey is empty, else the last child of the node
// keyed parentKey (error 35601 when absent, 35602 for a key already present).
TreeNode AddNode(TreeControl &tree, const QString &parentKey, const QString &key, const QString &text);
// The first root, or a null node.
TreeNode FirstNode(TreeControl &tree);
// Keys in tree pre-order.
QStringList KeysInOrder(TreeControl &tree);
} // namespace LoadTree

// The trash-can window: its tree holds the deleted plexes under the root "T1".
class frmTC : public QWidget {
    Q_OBJECT
public:
    explicit frmTC(QWidget *parent = nullptr);
    ~frmTC() override;
    TreeControl *TVtrash = nullptr;
    QPointer<frmMain> mParentFrmMain;

    // While shown, it holds its tree when the trash has nodes, else says that
    // it is empty; it follows every plex that goes in or out.
    void subShowContents();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QLabel *mEmpty = nullptr;
};
