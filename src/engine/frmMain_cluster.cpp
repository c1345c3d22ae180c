// The cluster under a node, the alternatives' values under a covering
// objective, and the judgment grid as the priority engine reads and writes it.
#include "common/Globals.h"
#include "engine/EngineSupport.h"
#include "mainwindow/frmMain.h"
#include "model/LoadTree.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QLocale>
#include "platform/tree/TreeControl.h"
#include <algorithm>
#include <numeric>

using namespace Engine;

namespace {
const QColor kRed(255, 0, 0);
}

void ModelContext::setClusterNIDs(const TreeNode &node, int &n) {
    QString key;
    QStringList children;
    if (!node.KeyAndChildKeys(key, children)) {
        ClusterNIDs.assign(1, QString());
        ClusterDormantFlags.assign(1, false);
        n = 0;
        return;
    }
    n = layoutCluster(*this, key, children.constData(), int(children.size()), nullptr, nullptr);
}

int Engine::layoutCluster(ModelContext &m, const QString &WRT, const QString *children, int count, NodeInfo *const *known,
                          std::vector<NodeInfo *> *records) {
    std::vector<QString> &nids = m.ClusterNIDs;
    std::vector<bool> &dormant = m.ClusterDormantFlags;
    // Position 0 is unused; the arrays keep their storage between clusters.
    nids.resize(1);
    if (!nids[0].isNull()) nids[0] = QString();
    dormant.resize(1);
    dormant[0] = false;
    if (records) {
        records->resize(1);
        (*records)[0] = nullptr;
    }
    // Runs once per cluster of every recalculation: the elements go straight
    // into the cluster arrays, with their priorities kept aside only when
    // they are to be ordered by them.
    std::vector<double> prty;
    const bool reorder = m.mReorderB4Compare && !m.mComparingIntensities;
    auto put = [&](const QString &key, double p, bool isDormant) {
        nids.push_back(key);
        dormant.push_back(isDormant);
        if (reorder) prty.push_back(p);
    };
    if (m.mComparingIntensities) {
        const QString sel = keyOf(selectedNode(m));
        for (const llCritIntensity &r : m.mcLLcritIntensities)
            if (r.WRT.compare(sel, Qt::CaseInsensitive) == 0) put(r.IID, r.Lpriority, r.Dormant);
    } else if (count > 0) {
        nids.reserve(std::size_t(count) + 1);
        dormant.reserve(std::size_t(count) + 1);
        for (int k = 0; k < count; ++k) {
            const QString &key = children[k];
            NodeInfo *ni = known && known[k] ? known[k] : m.mcNodeinfo.Find(key);
            if (records) records->push_back(ni);
            put(key, ni ? ni->Lpriority : 0.0, ni && ni->Dormant);
        }
    } else {
        nids.reserve(m.mcAltsActive.Count() + 1);
        dormant.reserve(m.mcAltsActive.Count() + 1);
        for (const QString &aid : m.mcAltsActive) {
            if (const AltPrty *ap = m.mcAltsPrty.Find(aid + WRT))
                put(aid, ap->Lpriority, ap->Dormant);
            else
                put(aid, 0.0, aid.compare(QStringLiteral("A0"), Qt::CaseInsensitive) == 0);
        }
    }
    const int n = int(nids.size()) - 1;
    if (reorder && n > 1) {
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return prty[a] > prty[b]; });
        const std::vector<QString> keys(nids.begin() + 1, nids.end());
        const std::vector<bool> flags(dormant.begin() + 1, dormant.end());
        std::vector<NodeInfo *> found;
        if (records && int(records->size()) == n + 1) found.assign(records->begin() + 1, records->end());
        for (int k = 0; k < n; ++k) {
            nids[k + 1] = keys[order[k]];
            dormant[k + 1] = flags[order[k]];
            if (!found.empty()) (*records)[k + 1] = found[order[k]];
        }
    }
    return n;
}

int ModelContext::setClusterNIDs(const TreeNode &node) {
    int n = 0;
    setClusterNIDs(node, n);
    return n;
}

void ModelContext::subSetgcAltsValue(const QString &AID, const QString &WRT, float prty) {
    try {
        AltValue *v = mcAltsValues.Find(AID + WRT);
        if (!v) {
            AltValue r;
            r.AID = AID;
            r.WRT = WRT;
            v = &mcAltsValues.Add(r, AID + WRT);
        }
        v->Value = prty;
        v->Changed = true;
        mAltValuesChanged = true;
    } catch (const QvError &) {
    }
}

// The largest positive value of the cluster's alternatives becomes 1. Without
// linking of alternatives in the data grid the global alternatives outside the
// cluster get 0 under the objective.
void ModelContext::subNormalizegcAltsValues(int n, const std::vector<QString> &nids, const QString &WRT) {
    double largest = 0.0;
    for (int i = 1; i <= n && i < int(nids.size()); ++i)
        if (const AltValue *v = mcAltsValues.Find(nids[i] + WRT); v && v->Value > largest) largest = v->Value;
    if (largest > 0.0) {
        for (int i = 1; i <= n && i < int(nids.size()); ++i)
            if (AltValue *v = mcAltsValues.Find(nids[i] + WRT); v && v->Value > 0.0) {
                v->Value /= largest;
                v->Changed = true;
            }
    }
    if (!mbLinkAltsInDataGrid && mcAltsActiveSavedWhileLinkingAlts.Count() == 0) {
        for (const AltGlobal &g : mcAltsGlobal) {
            bool inCluster = false;
            for (int i = 1; i <= n && i < int(nids.size()); ++i)
                if (nids[i].compare(g.AID, Qt::CaseInsensitive) == 0) { inCluster = true; break; }
            if (!inCluster && mcAltsValues.Exists(g.AID + WRT)) subSetgcAltsValue(g.AID, WRT, 0.0f);
        }
    }
    mAltValuesChanged = true;
}

FlexGrid *frmMain::judgmentFlex() {
    const int mode = std::clamp(int(mFlexMode), 1, 3);
    if (!Flex[mode]) {
        Flex[mode] = new FlexGrid(this);
        Flex[mode]->setObjectName(QStringLiteral("Flex%1").arg(mode));
        Flex[mode]->setVisible(false);
    }
    return Flex[mode];
}

void frmMain::subSetupJudgmentFlex(const TreeNode &node) {
    const int n = setClusterNIDs(node);
    if (n == 0) {
        mAbort = -1;
        Prompt::MsgBox(QStringLiteral("There are no alternatives or elements below current node to compare"),
                       Prompt::vbOKOnly, QString(), promptParent());
        return;
    }
    const QString WRT = keyOf(node);
    FlexGrid *g = judgmentFlex();
    calcState().gFlexChangedByProgram = true;
    g->setRedraw(false);
    g->Clear();
    g->setRows(n + 1);
    g->setCols(n + 1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    auto caption = [&](const QString &key) {
        if (TreeNode t = treeNode(*this, key); !t.isNull()) return t.Text();
        if (const AltGlobal *a = mcAltsGlobal.Find(key)) return a->AltName;
        if (const Intensity *in = mcIntensities.Find(key)) return in->IntensityName;
        return key;
    };
    for (int i = 1; i <= n; ++i) {
        g->setTextMatrix(i, 0, caption(ClusterNIDs[i]));
        g->setTextMatrix(0, i, caption(ClusterNIDs[i]));
    }
    for (int i = 1; i <= n; ++i)
        for (int k = i + 1; k <= n; ++k) {
            const float v = storedJudgment(*this, WRT, ClusterNIDs[i], ClusterNIDs[k]);
            if (v == 0.0f) continue;
            const bool red = v < 1.0f;
            g->setTextMatrix(i, k, QLocale().toString(double(red ? 1.0f / v : v), 'g', 7));
            g->setCell(flexcpForeColor, i, k, red ? kRed : QColor(0, 0, 0));
        }
    g->setRedraw(true);
    calcState().gFlexChangedByProgram = false;
    mNodeInFlex = WRT;
}

void frmMain::subRecordJudgmentsInFlex() {
    TreeNode node = treeNode(*this, mNodeInFlex);
    if (node.isNull()) return;
    const QString WRT = keyOf(node);
    FlexGrid *g = judgmentFlex();
    const int n = std::min(g->Rows() - 1, int(ClusterNIDs.size()) - 1);
    const QString pid = QString::number(int(mPID));
    for (int i = 1; i <= n; ++i)
        for (int k = i + 1; k <= n; ++k) {
            float x = Globals::fcnToSingle(g->TextMatrix(i, k));
            if (x != 0.0f && g->Cell(flexcpForeColor, i, k).value<QColor>() == kRed) x = 1.0f / x;
            QString n1 = ClusterNIDs[i], n2 = ClusterNIDs[k];
            double j = x;
            orderPair(n1, n2, j);
            if (Judgment *r = mcJudgments.Find(WRT + n1 + n2)) {
                r->j = j;
                r->Changed = true;
            } else if (j != 0.0) {
                addJudgment(*this, WRT, n1, n2, j, pid);
            }
        }
    mJdgChanged = true;
    if (childCount(node) == 0 && !mComparingIntensities && !mComparingAlternativeClusters) {
        llCritFormula *f = mcLLcritFormulas.Find(WRT);
        if (!f) {
            llCritFormula r;
            r.WRT = WRT;
            f = &mcLLcritFormulas.Add(r, WRT);
        }
        if (f->FType != QLatin1String("9")) {
            f->FType = QStringLiteral("9");
            mLLcritFormulasChanged = true;
        }
    }
}

void frmMain::FlexToSpansMatrix(std::vector<std::vector<float>> &AReduced, int &numJudgments, int &numActive) {
    FlexGrid *g = judgmentFlex();
    const int n = g->Rows() - 1;
    if (int(ClusterDormantFlags.size()) - 1 < n) return;
    if (int(AReduced.size()) < n + 1) AReduced.resize(n + 1);
    for (auto &row : AReduced)
        if (int(row.size()) < n + 1) row.resize(n + 1, 0.0f);
    numActive = 0;
    int r = 0;
    for (int j = 1; j <= n; ++j) {
        if (ClusterDormantFlags[j]) continue;
        ++r;
        int c = r;
        for (int l = j + 1; l <= n; ++l) {
            if (ClusterDormantFlags[l]) continue;
            ++c;
            const QString text = g->TextMatrix(j, l);
            if (text.isEmpty()) continue;
            ++numJudgments;
            float x = Globals::fcnToSingle(text);
            if (x != 0.0f && g->Cell(flexcpForeColor, j, l).value<QColor>() == kRed) x = 1.0f / x;
            AReduced[r][c] = x;
        }
    }
    numActive = r;
}
