// The reports dialog's questionnaire page: what the questionnaire section
// shows and for which clusters, kept in the module variables the print
// window and the questionnaire grid read after the dialog has gone.
#include "output/report/QuestionnaireChoice.h"
#include "output/report/frmReports.h"
#include "shell/WindowHandle.h"

#include "common/ProcessState.h"
#include "model/ModelFields.h"
#include "platform/tree/TreeControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"

namespace modPrintReprts {

// Adds 1 for judgments and 2 for priorities, so 3 means both. 0 means that neither is chosen,
// which is also the state at process start.
qint16 gQuestionnaireContent = 0;
bool gQuestionnaireIncludeAlts = false;
// The two lists belong together by position: entry i of gcQuestionnaireSelected is 1 or 0 for node
// i here. They are filled at different moments, so compare their sizes before pairing them.
QList<TreeNode> gcQuestionnaireNodes;
QList<qint16> gcQuestionnaireSelected;

// Counts the goal as level 1 and a null node as 0. Any other node gets its number of ancestors
// plus one, so a child of N1 takes one step up and returns 2.
qint16 fcnNodeLevel(const TreeNode &node) {
    if (node.isNull()) return 0;
    if (node.Key() == QLatin1String("N1")) return 1;
    qint16 steps = 0;
    for (TreeNode p = node.Parent(); !p.isNull(); p = p.Parent()) ++steps;
    return qint16(steps + 1);
}

void subStoreQuestionnaireSelection(const QListWidget &list) {
    QList<qint16> selected;
    // The loop runs over the stored nodes and not over the list's rows, so the row that says there
    // is nothing to display is never recorded. A node without a row counts as not selected.
    const int n = int(gcQuestionnaireNodes.size());
    selected.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QListWidgetItem *item = list.item(i);
        selected << qint16(item && item->isSelected() ? 1 : 0);
    }
    gcQuestionnaireSelected = std::move(selected);
}

} // namespace modPrintReprts

namespace {

// The nodes at depth level below start (start at depth 1), in depth-first
// order: the same nodes, in the same order, as a walk of the whole tree
// filtered by level, without going deeper than needed.
void nodesAtLevel(const TreeNode &start, int depth, int level, QList<TreeNode> &out) {
    // With level 3, the start has depth 1, its children 2, and the grandchildren are added without
    // looking below them. A level under 1 would never match and would walk the whole tree for
    // nothing, so the caller checks for that first.
    if (depth == level) {
        out << start;
        return;
    }
    for (const TreeNode &c : start.ChildNodes()) nodesAtLevel(c, depth + 1, level, out);
}

} // namespace

void frmReports::questionnaireTicked() {
    using namespace modPrintReprts;
    ModelContext &m = mModel;
    if (ModelFields::activeAlternativeCount(m) > 0) chkIncludeAlts->show();
    fraQuestionnaire->show();
    // Makes chkQuestionnaire_Click ignore the ticks set below. Without it, a stored 3 would fall
    // to 1 as soon as the first box was ticked, and the second test would then leave the
    // priorities box empty.
    mUpdatingQuestionnaire = true;
    if (lstQuestionnaire->count() > 0) {
        lstQuestionnaire->item(0)->setSelected(true);
        lstQuestionnaire->show();
        lblQuest->show();
    }
    // The content boxes follow the last choice; the first time in a process it is the judgments.
    if (gQuestionnaireContent == 0) gQuestionnaireContent = 1;
    // These lines only tick boxes and never clear one.
    if (gQuestionnaireContent == 1 || gQuestionnaireContent == 3) chkQuestionnaire[1]->setChecked(true);
    if (gQuestionnaireContent == 2 || gQuestionnaireContent == 3) chkQuestionnaire[2]->setChecked(true);
    gQuestionnaireIncludeAlts = chkIncludeAlts->isChecked();
    optIncludeJudgmentsPrioritiesFor[3]->setChecked(true);
    mUpdatingQuestionnaire = false;
}

void frmReports::chkQuestionnaire_Click() {
    if (mUpdatingQuestionnaire) return;
    const bool judgments = chkQuestionnaire[1]->isChecked(), priorities = chkQuestionnaire[2]->isChecked();
    // Both boxes ticked give 1 + 2 = 3. With both cleared it becomes 0, which questionnaireTicked
    // turns back into 1 the next time.
    modPrintReprts::gQuestionnaireContent = qint16((judgments ? 1 : 0) + (priorities ? 2 : 0));
}

void frmReports::chkIncludeAlts_Click() { modPrintReprts::gQuestionnaireIncludeAlts = chkIncludeAlts->isChecked(); }

// Collects the nodes the questionnaire covers. Scope 1 starts from the goal N1, 2 from the
// selected node, 3 takes the selected node alone and 4 takes one level of the tree. Only scope 4
// offers a list to pick from; the others leave the list hidden and the level combo disabled.
void frmReports::subFillQuestionnaireList(int scope) {
    using namespace modPrintReprts;
    if (scope < 1 || scope > 4) return;
    ModelContext &m = mModel;
    lblQuest->setText(QStringLiteral("Include ") + optIncludeJudgmentsPrioritiesFor[scope]->text().remove(QLatin1Char('&')));
    gcQuestionnaireNodes.clear();
    lstQuestionnaire->hide();
    lblQuest->hide();
    cmbLevel->setEnabled(false);
    {
        // The nodes are already gone at this point, so selection signals from clearing the rows
        // must not reach a handler.
        const QSignalBlocker quiet(lstQuestionnaire);
        lstQuestionnaire->clear();
    }
    const bool haveGoal = TreeViews::mtv(m) && TreeViews::mtv(m)->Nodes().Exists(QStringLiteral("N1"));
    const TreeNode selected = TreeViews::mtv(m) ? TreeViews::mtv(m)->SelectedItem() : TreeNode();
    QList<TreeNode> candidates;
    if (scope == 4) {
        // Text that is no number converts to 0 and is refused by the test on level, leaving no
        // candidates.
        const int level = cmbLevel->currentText().trimmed().toInt();
        if (haveGoal && level >= 1) nodesAtLevel(TreeViews::mtv(m)->Nodes(QStringLiteral("N1")), 1, level, candidates);
    } else if (scope == 3) {
        if (!selected.isNull()) candidates << selected;
    } else {
        const TreeNode start = scope == 1 ? (haveGoal ? TreeViews::mtv(m)->Nodes(QStringLiteral("N1")) : TreeNode()) : selected;
        if (!start.isNull()) {
            KeyedCollection<TreeNode> walked;
            int levels = 0, level = 0;
            Nodes::Traverse(m, start, levels, &walked, nullptr, false, level);
            candidates.reserve(walked.Count());
            for (const TreeNode &n : walked) candidates << n;
        }
    }
    for (const TreeNode &n : candidates) gKeyLetter = n.Key().left(1);
    // Has to be set before the selection is stored at the end, because that step takes its length
    // and order from this list.
    gcQuestionnaireNodes = candidates;
    if (scope == 4) {
        {
            const QSignalBlocker quiet(lstQuestionnaire);
            for (const TreeNode &n : candidates) {
                auto *item = new QListWidgetItem(n.Text(), lstQuestionnaire);
                // Keeps the number behind the key's letter with the row: "N12" gives 12.
                item->setData(Qt::UserRole, n.Key().mid(1).toInt());
            }
            if (lstQuestionnaire->count() == 0) new QListWidgetItem(QStringLiteral("no elements to display"), lstQuestionnaire);
            else lstQuestionnaire->item(0)->setSelected(true);
        }
        lstQuestionnaire->show();
        lblQuest->show();
        cmbLevel->setEnabled(true);
    }
    // Signals were blocked while the rows were filled, so the first row's selection is recorded
    // here. isHidden() tells whether the list itself was hidden; isVisible() would also be false
    // while the dialog is not yet on screen. For scopes 1 to 3 the earlier selection values are
    // left as they were.
    if (!lstQuestionnaire->isHidden()) subStoreQuestionnaireSelection(*lstQuestionnaire);
}
