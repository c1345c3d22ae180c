// Developers' commands of the Debug menu: the hierarchy walks run on the live
// tree with what they found, a test subtree of the alternatives beside the
// hierarchy, a level listing and a fixed test hierarchy. The test trees are
// the model's tree operations, which the tree redraws; they change no record
// and, being no edit of the user's, leave the model as saved as it was.
#include "hierarchy/HierarchyCommands.h"

#include "hierarchy/HierarchyHost.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"

#include "common/strBas.h"
#include "hierarchy/TreeImages.h"
#include "hierarchy/TreeSupport.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

#include <QListWidget>
#include <deque>
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

namespace {
// A count as the classic number-to-text writes it: a leading blank for a positive sign.
QString signedText(int n) { return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n); }
} // namespace

void HierarchyCommands::mnuTestTraversePostOrder_Click() {
    KeyedCollection<TreeNode> nodes;
    int levels = 0, level = 0;
    Nodes::Traverse(m, mtv->SelectedItem(), levels, &nodes, nullptr, false, level);
    Prompt::MsgBox(QStringLiteral("Levels: ") + signedText(levels), Prompt::vbOKOnly, QString(), w.promptParent());
}

void HierarchyCommands::mnuTestTraverseByLevel_Click() {
    const TreeNode sel = mtv->SelectedItem();
    KeyedCollection<TreeNode> nodes;
    int levels = 0;
    Nodes::TraverseByLevel(m, sel, levels, &nodes, nullptr);
    Nodes::TraverseByLevel(m, sel, levels, nullptr, nullptr);
    const int count = Nodes::numLevels(m, sel);
    Prompt::MsgBox(signedText(count) + QStringLiteral(" levels including current node"), Prompt::vbOKOnly, QString(), w.promptParent());
}

void HierarchyCommands::mnuTest_Click() {
    const ModelChanges::NotUserChanges notTheUsers(m.changes());
    m.insertHierarchyNode(QString(), -1, QStringLiteral("AC1"), QStringLiteral("Altcluster"));
    const KeyedCollection<TreeNode> goalChildren = Nodes::QVCchildrenOf(m, mtv->Nodes(QStringLiteral("N1")));
    std::vector<std::pair<QString, QString>> goals;   // each child's key and name
    for (const TreeNode &c : goalChildren) goals.emplace_back(c.Key(), strBas::fcnStripPriorityText(c.Text()));
    for (const QString &aid : m.mcAltsActive) {
        const AltGlobal *a = m.mcAltsGlobal.Find(aid);
        const QString key = QStringLiteral("XX") + aid;
        m.insertHierarchyNode(QStringLiteral("AC1"), -1, key, a ? a->AltName : QString());
        for (const auto &[child, name] : goals) m.insertHierarchyNode(key, -1, key + child, name);
    }
}

void HierarchyCommands::subTestListByLevel() {
    if (!w.lst1()) {
        w.setLst1(new QListWidget(w.promptParent()));
        w.lst1()->setObjectName(QStringLiteral("lst1"));
        w.lst1()->hide();
    }
    w.lst1()->clear();
    std::deque<TreeNode> queue{mtv->SelectedItem()};
    while (!queue.empty()) {
        const TreeNode n = queue.front();
        w.lst1()->addItem(n.Text());
        for (TreeNode c = n.Child(); !c.isNull(); c = c.Next()) queue.push_back(c);
        queue.pop_front();
    }
}

void HierarchyCommands::subTestBuildSampleTree() {
    {
        // The hierarchy's nodes make way for the sample's.
        const ModelChanges::NotUserChanges notTheUsers(m.changes());
        QStringList roots;
        for (int r : m.hierarchy().roots()) roots << m.hierarchy().node(r).key;
        for (const QString &r : roots) m.removeHierarchyNode(r);
        static const char *const rows[][3] = {
            {"N1", "Goal", ""},           {"N2", "Vendor viability", "N1"}, {"N3", "Performance", "N1"},
            {"N4", "Acceleration", "N3"}, {"N5", "Braking", "N3"},          {"N6", "Dry pavement", "N5"},
            {"N7", "Wet Pavement", "N5"}, {"N8", "Snow", "N5"},             {"N9", "Turning", "N1"},
            {"N10", "Cost", "N1"},        {"N11", "Appearance", "N1"}};
        for (const auto &r : rows)
            m.insertHierarchyNode(QString::fromLatin1(r[2]), -1, QString::fromLatin1(r[0]), QString::fromLatin1(r[1]));
    }
    m.mNextNodeID = 12;
    mtv->Nodes(QStringLiteral("N11")).EnsureVisible();
    for (int i = 1; i <= mtv->NodeCount(); ++i) {
        TreeNode n = mtv->Nodes(i);
        n.setImage(n.Children() > 0 ? TreeImages::AssessedParent : TreeImages::PlainLeaf);
    }
    m.mWasSelected = firstNode(mtv).Key();
    mnuViewExpandAll_Click();
}
