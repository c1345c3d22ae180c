// The session's current node: the selected node of its window's hierarchy
// tree, read as a tree node or a record, and moved by key, position or to
// the next node still to be assessed.
#include "automation/Session.h"

#include "automation/SessionSupport.h"
#include "common/Guards.h"
#include "shell/WindowParts.h"
#include "model/ModelFields.h"
#include "platform/QvError.h"
#include "platform/richtext/RichText.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/TreeViews.h"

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

TreeControl &treeOf(ModelContext &m) {
    if (!TreeViews::mtv(m)) throw QvError(TreeControl::ErrNoNode, QStringLiteral("No model is open."));
    return *TreeViews::mtv(m);
}

} // namespace

QString Session::NextUnassessedTopDown() {
    if (!TreeViews::mtv(*model()) || TreeViews::mtv(*model())->SelectedItem().isNull()) return QString();
    TreeNode found;
    window().subFindNextUnassessedNode(found);
    return found.isNull() ? QString() : found.Key();
}

QString Session::NextUnassessedBottomUp() {
    if (!TreeViews::mtv(*model()) || TreeViews::mtv(*model())->SelectedItem().isNull()) return QString();
    TreeNode found;
    window().subFindNextUnassessedNodeBottomUp(found);
    return found.isNull() ? QString() : found.Key();
}

bool Session::ModelAllAssessed() const { return !ModelFields::notAllEvaluated(*model()); }

std::shared_ptr<QVnode> Session::ModelCurrentQVNode() {
    Guards::Quietly("ModelCurrentQVNode", [&] {
        const TreeNode selected = treeOf(*model()).SelectedItem();
        if (selected.isNull()) return;   // the record kept before stays
        if (!ModelFields::nodeDef(*model(), selected.Key())) {
            mCurrentQVNode.reset();
            return;
        }
        const QString key = selected.Key();
        cInfoDocuments doc;
        const QVInfoDocument d = ModelInfoDoc(key);
        if (!d.NodeID.isEmpty()) doc.Add(d, key);
        cNodeNotes note;
        if (const ::NodeInfo *i = ModelFields::nodeInfo(*model(), key); i && !i->Note.isEmpty())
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
    TreeControl &tv = treeOf(*model());
    tv.setSelectedItem(tv.Nodes(node->NID));
}

TreeNode Session::ModelCurrentTVNode() const {
    if (!TreeViews::mtv(*model())) return TreeNode();
    return TreeViews::mtv(*model())->SelectedItem();
}

void Session::setModelCurrentTVNode(const TreeNode &node) {
    TreeControl &tv = treeOf(*model());
    if (node.isNull() || node.tree() != &tv || !node.Exists())
        throw QvError(TreeControl::ErrElementNotFound, QStringLiteral("The node is not in this session's tree."));
    tv.setSelectedItem(node);
}

QVariant Session::MoveToNodeID(const QString &NID) {
    auto self = weak_from_this().lock();
    const int err = errorNumberOf([&] {
        TreeControl &tv = treeOf(*model());
        tv.setSelectedItem(tv.Nodes(NID));
    });
    // The documents pane follows the asked node, also when the move failed.
    Guards::Quietly("MoveToNodeID", [&] { WindowParts::loadDocument(*FormMain(), NID); });
    return err;
}

QVariant Session::MoveToNextUnassessed() {
    if (fcnCurrentTab().toInt() != 0) return QVariant();
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    if (window().mnuNextUnassessed_Click(true)) return true;
    return QVariant();
}

int Session::MoveToNodeNumber(int nn) {
    return errorNumberOf([&] {
        TreeControl &tv = treeOf(*model());
        tv.setSelectedItem(tv.Nodes(nn));
    });
}

QVariant Session::fcnCurrentTab() const { return WindowParts::Tab1(*FormMain()) ? WindowParts::Tab1(*FormMain())->CurrTab() : 0; }
