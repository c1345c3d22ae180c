// A node's formula type: only a covering objective of the tree carries one,
// so it asks the tree; the model's other entries to the formula rules are in
// model/ModelContext_formulas.cpp.
#include "model/ModelContext.h"
#include "model/ModelFields.h"

#include "hierarchy/TreeSupport.h"
#include "platform/tree/TreeControl.h"

// Only a covering objective (a node of the hierarchy without children) carries
// a formula; any other node, and an objective without one, gives the empty text.
QString ModelContext::ftypeOfNode(const QString &NID) {
    const TreeNode node = TreeSupport::treeNode(*this, NID);
    if (node.isNull() || TreeSupport::childCount(node) > 0) return QString();
    const llCritFormula *f = mcLLcritFormulas.Find(NID);
    return f ? f->FType : QString();
}

QString ModelFields::formulaTypeOfNode(ModelContext &m, const QString &nid) { return m.ftypeOfNode(nid); }
