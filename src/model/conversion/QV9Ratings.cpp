/*
 * Rebuilds a rated model in two steps that depend on their order. First the lowest level of the
 * tree is turned into rating intensities of the nodes above it, with names, relative priorities
 * and judgments carried over before the nodes are removed. Those nodes above are then the leaves
 * of the tree, and the second step matches them by position with the columns of the Ratings table.
 * A positive rating there is a number into the intensity list built by the first step, so both
 * must keep the same order.
 */
#include "model/conversion/QV9Ratings.h"
#include "model/EngineScratch.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelQuestions.h"
#include "model/conversion/QV9cvt.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "engine/EngineState.h"
#include "engine/EngineSupport.h"
#include "model/ModelStore.h"

namespace QV9cvt {

namespace {

// The nodes just above the lowest level below the node at `at`, in pre-order:
// a node whose first child is a leaf stands there; below any other node each
// child is looked at.
void parentsOfLeaves(const HierarchyTree &tree, int at, QStringList &out) {
    // Only the first child decides. A node whose first child is a leaf is taken even if a later
    // child has children of its own, and nothing below it is searched.
    const HierarchyNode &n = tree.node(at);
    if (n.children.empty()) return;
    if (tree.node(n.children.front()).isLeaf()) {
        out << n.key;
        return;
    }
    for (int c : n.children) parentsOfLeaves(tree, c, out);
}

} // namespace

void ConvertLLCritToIntensities(ModelContext &m) {
    if (m.hierarchy().isEmpty()) return;
    // Collected in full before the tree changes: once a parent has lost its children it is a leaf
    // itself, and a search made then would take its own parent as well.
    QStringList parents;
    parentsOfLeaves(m.hierarchy(), 0, parents);
    for (const QString &wrt : parents) {
        llCritFormula f;
        f.WRT = wrt;
        f.FType = QStringLiteral("4");
        m.store().mcLLcritFormulas.Add(f, wrt);
        // The cluster as the engine lays it out (none while the intensities
        // view compares and there are no intensities, as setClusterNIDs has it).
        int n = 0;
        const bool intensities = Engine::comparingIntensities(m);
        if (!(intensities && m.mcLLcritIntensities.Count() == 0)) {
            const QStringList kids = m.hierarchy().childKeys(wrt);
            n = Engine::layoutCluster(m, intensities, wrt, kids.constData(), int(kids.size()), nullptr, nullptr);
        }
        // A copy of the cluster out of the shared scratch, where the entries begin at index 1.
        // With n at 0 the list is empty, and the steps below do nothing for this parent.
        const std::vector<QString> children(engineScratch(m).ClusterNIDs.begin() + 1, engineScratch(m).ClusterNIDs.begin() + 1 + n);
        // Priorities are scaled so that the largest becomes 1: 0.5 and 0.25 turn into 1 and 0.5.
        // When all are 0 they are kept as they are, which avoids a division by zero. The check for
        // a missing state here is also what allows the unchecked lookup in the next loop.
        double largest = 0;
        for (const QString &c : children) {
            const NodeInfo *info = m.mcNodeinfo.Find(c);
            if (!info) throw QvError(QStringLiteral("The converted node %1 has no state.").arg(c));
            largest = std::max(largest, info->Lpriority);
        }
        std::vector<QString> iids;
        for (const QString &c : children) {
            Intensity in;
            in.IID = QStringLiteral("I%1").arg(m.mNextIntensID++);
            const HierarchyNode *node = m.hierarchy().byKey(c);
            if (!node) throw QvError(35601, QStringLiteral("Element not found: %1").arg(c));
            in.IntensityName = node->caption;
            m.store().mcIntensities.Add(in, in.IID);
            llCritIntensity li;
            li.WRT = wrt;
            li.IID = in.IID;
            const double lp = m.mcNodeinfo.Find(c)->Lpriority;
            li.Lpriority = largest == 0 ? lp : lp / largest;
            m.store().mcLLcritIntensities.Add(li, wrt + in.IID);
            iids.push_back(in.IID);
        }
        // A judgment is stored once per pair, under the parent and the two IDs in string order, so
        // the node IDs are put in that order to find it. The intensity IDs need not sort the same
        // way: I9 and I10 come out as I10, I9. The pair is then swapped and the judgment inverted,
        // 3 becoming 1/3, while a 0 stays 0.
        for (size_t i = 0; i < children.size(); ++i)
            for (size_t j = i + 1; j < children.size(); ++j) {
                const bool inOrder = children[i] < children[j];
                const QString a = inOrder ? children[i] : children[j], b = inOrder ? children[j] : children[i];
                const QString A = inOrder ? iids[i] : iids[j], B = inOrder ? iids[j] : iids[i];
                Judgment *old = m.store().mcJudgments.Find(wrt + a + b);
                if (!old) continue;
                // Copied before the removal, since old points into the collection that the entry
                // is taken from.
                Judgment jd = *old;
                m.store().mcJudgments.Remove(wrt + a + b);
                jd.N1 = A;
                jd.N2 = B;
                if (A > B) {
                    std::swap(jd.N1, jd.N2);
                    if (jd.j != 0) jd.j = 1 / jd.j;
                }
                jd.Changed = true;
                const QString key = jd.WRT + jd.N1 + jd.N2;
                if (!m.store().mcJudgments.Find(key)) m.store().mcJudgments.Add(jd, key);
            }
        m.mJdgChanged = true;
        // The conversion's own work, no edit of the user's: the converted
        // model stays as saved as it was.
        const ModelChanges::NotUserChanges conversion(m.changes());
        // The nodes can go only now that their captions, priorities and judgments have been
        // carried over.
        for (const QString &c : children) {
            m.removeHierarchyNode(c);
            m.store().mcNodeinfo.Remove(c);
        }
    }
    m.mLLcritFormulasChanged = true;
    m.changes().note(ModelChange::Formulas);
    m.mFlxFormulasUpToDate = false;
}

void subConvertQV9Ratings(ModelContext &m, const QString &path) {
    if (m.hierarchy().isEmpty()) return;
    const QStringList leaves = m.hierarchy().leavesInPreOrder(m.hierarchy().node(0).key);
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.Open();
    // Without the table the user is told and the model is left unchanged.
    if (!cn.TableExists(QStringLiteral("Ratings"))) {
        cn.Close();
        m.questions().say(QStringLiteral("No Ratings table"));
        return;
    }
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Ratings"), cn);
    // The intensities of the covering objective of each rating column.
    std::vector<std::vector<QString>> scales;
    // Column 2 belongs to the first leaf, column 3 to the second, and so on. A column beyond the
    // last leaf gets an empty list, so that the index p - 2 holds for every entry.
    for (int p = 2; p < rs.FieldCount(); ++p) {
        std::vector<QString> iids;
        if (p - 1 <= leaves.size())
            for (const llCritIntensity &li : m.mcLLcritIntensities)
                if (li.WRT == leaves[p - 2]) iids.push_back(li.IID);
        scales.push_back(iids);
    }
    auto addDatum = [&m](const QString &aid, const QString &wrt, const QString &data) {
        AltData d;
        d.AID = aid;
        d.WRT = wrt;
        d.Data = data;
        d.Changed = true;
        if (AltData *old = m.store().mcAltsData.Find(aid + wrt)) *old = d;
        else m.store().mcAltsData.Add(d, aid + wrt);
    };
    int row = 0;
    for (; !rs.EOF_(); rs.MoveNext()) {
        ++row;
        QString aid;
        if (m.mPID == 0) {
            AltGlobal g;
            g.AID = QStringLiteral("A%1").arg(m.mNextAltID++);
            g.AltName = fitName(rs.value(QStringLiteral("Altname")).toString(), 255);   // AltsGlobal.AltName
            m.store().mcAltsGlobal.Add(g, g.AID);
            m.store().mcAltsActive.Add(g.AID);
            aid = g.AID;
        } else {
            // A participant's rows are matched with the existing alternatives by position, the
            // first row with item 1, so the alternatives must already stand in table order. Rows
            // beyond their number are ignored.
            if (row > m.mcAltsGlobal.Count()) break;
            aid = m.mcAltsGlobal.Item(row).AID;
        }
        const double cost = Globals::fcnToDouble(rs.value(QStringLiteral("Cost")).toString(), QLocale::c());
        if (cost > 0) addDatum(aid, QStringLiteral("N0"), Conv::CStr(cost));
        for (int p = 2; p < rs.FieldCount(); ++p) {
            if (p - 1 > leaves.size()) break;
            const double v = Globals::fcnToDouble(rs.value(p).toString(), QLocale::c());
            if (v == 0) continue;
            const std::vector<QString> &scale = scales[size_t(p - 2)];
            QString data;
            // The sign tells the two kinds of rating apart. A positive whole number picks an
            // intensity, 2 being scale[1]; a fraction such as 2.5 or a number past the end of the
            // scale stores an empty text. A negative number is a direct value with its sign
            // turned, -0.75 being stored as 0.75 in the model's number format.
            if (v > 0) {
                const auto k = size_t(v);
                if (k >= 1 && k <= scale.size() && double(k) == v) data = scale[k - 1];
            } else {
                data = Conv::Format(-v, m.mFmtStr);
            }
            addDatum(aid, leaves[p - 2], data);
        }
    }
    rs.Close();
    cn.Close();
    m.mAltDataChanged = true;
}

} // namespace QV9cvt
