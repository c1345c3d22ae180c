// The session's current node: the selected node of its window's hierarchy
// tree, read as a tree node or a record, and moved by key, position or to
// the next node still to be assessed.
#include "automation/Session.h"

#include "automation/SessionSupport.h"
#include "common/Guards.h"
#include "mainwindow/frmMain.h"
#include "platform/QvError.h"
#include "platform/richtext/RichText.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

namespace {

// The error number of a failed step, 0 when it went through.
template <class F>
int errorNumberOf(F &&f) {
    try {
        f();
        return 0;
    } catch (const QvError &e) {
        return e.number() != 0 ? e.number() : QvError::Generic;
    } catch (...) {
        return QvError::Generic;
    }
}

TreeControl &treeOf(frmMain &m) {
    if (!m.mtv) throw QvError(TreeControl::ErrNoNode, QStringLiteral("No model is open."));
    return *m.mtv;
}

} // namespace

QString Session::NextUnassessedTopDown() {
    if (!mFm->mtv || mFm->mtv->SelectedItem().isNull()) return QString();
    TreeNode found;
    mFm->subFindNextUnassessedNode(found);
    return found.isNull() ? QString() : found.Key();
}

QString Session::NextUnassessedBottomUp() {
    if (!mFm->mtv || mFm->mtv->SelectedItem().isNull()) return QString();
    TreeNode found;
    mFm->subFindNextUnassessedNodeBottomUp(found);
    return found.isNull() ? QString() : found.Key();
}

bool Session::ModelAllAssessed() const { return !mFm->mNotAllEvaluated; }

std::shared_ptr<QVnode> Session::ModelCurrentQVNode() {
    Guards::Quietly("ModelCurrentQVNode", [&] {
        const TreeNode selected = treeOf(*mFm).SelectedItem();
        if (selected.isNull()) return;   // the record kept before stays
        if (!mFm->mcNodeDefs.Exists(selected.Key())) {
            mCurrentQVNode.reset();
            return;
        }
        const QString key = selected.Key();
        cInfoDocuments doc;
        const QVInfoDocument d = ModelInfoDoc(key);
        if (!d.NodeID.isEmpty()) doc.Add(d, key);
        cNodeNotes note;
        if (const ::NodeInfo *i = mFm->mcNodeinfo.Find(key); i && !i->Note.isEmpty())
            note.Add(key, i->Note, RichText::plainText(i->Note), key);
        auto record = std::make_shared<QVnode>(nodeRecord(selected, doc, note, false, false));
        record->PID = mModelPID;
        mCurrentQVNode = record;
    });
    return mCurrentQVNode;
}

void Session::setModelCurrentQVNode(const std::shared_ptr<QVnode> &node) {
    mCurrentQVNode = node;
    if (!node) throw QvError(TreeControl::ErrNoNode, QStringLiteral("No node was given."));
    TreeControl &tv = treeOf(*mFm);
    tv.setSelectedItem(tv.Nodes(node->NID));
}

TreeNode Session::ModelCurrentTVNode() const {
    if (!mFm->mtv) return TreeNode();
    return mFm->mtv->SelectedItem();
}

void Session::setModelCurrentTVNode(const TreeNode &node) {
    TreeControl &tv = treeOf(*mFm);
    if (node.isNull() || node.tree() != &tv || !node.Exists())
        throw QvError(TreeControl::ErrElementNotFound, QStringLiteral("The node is not in this session's tree."));
    tv.setSelectedItem(node);
}

QVariant Session::MoveToNodeID(const QString &NID) {
    auto self = weak_from_this().lock();
    const int err = errorNumberOf([&] {
        TreeControl &tv = treeOf(*mFm);
        tv.setSelectedItem(tv.Nodes(NID));
    });
    // The documents pane follows the asked node, also when the move failed.
    Guards::Quietly("MoveToNodeID", [&] { mFm->loadDocument(NID); });
    return err;
}

QVariant Session::MoveToNextUnassessed() {
    if (fcnCurrentTab().toInt() != 0) return QVariant();
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*mFm, fcnUnattended());
    if (mFm->mnuNextUnassessed_Click(true)) return true;
    return QVariant();
}

int Session::MoveToNodeNumber(int nn) {
    return errorNumberOf([&] {
        TreeControl &tv = treeOf(*mFm);
        tv.setSelectedItem(tv.Nodes(nn));
    });
}

QVariant Session::fcnCurrentTab() const { return mFm->Tab1 ? mFm->Tab1->CurrTab() : 0; }
