// What the questionnaire section of the model report covers: the content
// (judgments, priorities or both), whether the alternatives' clusters come
// too, the nodes of the chosen scope and, for the level scope, which of them
// the user picked. The reports dialog fills them; they outlive the dialog
// (never saved) so that the print window and the questionnaire grid read
// them after it has gone.
#pragma once
#include "platform/tree/TreeControl.h"

#include <QList>
#include <QListWidget>
#include <QtGlobal>

namespace modPrintReprts {

extern qint16 gQuestionnaireContent;            // 0 nothing, 1 judgments, 2 priorities, 3 both
extern bool gQuestionnaireIncludeAlts;          // clusters of alternatives (nodes without children) too
extern QList<TreeNode> gcQuestionnaireNodes;    // the scope's nodes, in traversal order
extern QList<qint16> gcQuestionnaireSelected;   // level scope: 1 where that node is selected in the list

// The level of a node of the hierarchy: 1 for the goal "N1", else one more
// than the steps from the node up to the tree's root.
qint16 fcnNodeLevel(const TreeNode &node);
// gcQuestionnaireSelected afresh from the list's selection, one entry per node
// of gcQuestionnaireNodes (entry i - 1 of the list for node i).
void subStoreQuestionnaireSelection(const QListWidget &list);

} // namespace modPrintReprts
