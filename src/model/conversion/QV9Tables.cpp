/*
 * Rebuilds the tree from flat records whose codes spell out each node's path. Both tables are read
 * into memory first, the records keyed by code and the glossary by abbreviation, so apart from the
 * first record, taken as the goal, the nodes may come in any order. A queue then walks down from
 * the goal: each entry carries what the parent's record says of the child (name, priority), and
 * the child's own record adds its state, judgments and further children. Direct values met on the
 * way are handed back to the caller.
 */
#include "model/conversion/QV9Tables.h"

#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "model/ModelContext.h"
#include "model/SchemaCheck.h"
#include "model/conversion/QV9cvt.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "model/ModelStore.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>
#include <deque>

namespace QV9cvt {

namespace {
constexpr int NodeNameWidth = 255;   // NodeDefs.NodeName
} // namespace

bool gbLeavesDiffer = false;

void ConvertAddNode(ModelContext &m, const QString &parent, const QString &nid, const QString &nameIn, qint16 branches, double priority,
                    double eigenValue, qint16 missing, const QString &indicators) {
    const QString name = fitName(nameIn, NodeNameWidth);
    NodeInfo info;
    info.NID = nid;
    info.Lpriority = priority;
    info.Changed = true;
    info.EigenValue = eigenValue;
    info.numMissing = missing;
    NodeDefs def;
    def.NID = nid;
    def.NodeName = name;
    def.Parent = parent;
    // Positions count from 1. Past the end of a short or empty text the letter is empty, which
    // leaves the flags off.
    auto letter = [&](int position) { return indicators.mid(position - 1, 1); };
    def.StructuralAdjust = letter(1) == QLatin1String("S");
    info.InverseData = letter(2) == QLatin1String("I");
    info.jType = letter(3);
    const QString mode = letter(4);
    info.jMode = mode == QLatin1String("I") ? QStringLiteral("G") : mode == QLatin1String(" ") ? QString() : mode;
    def.ProtectedJudgments = letter(5) == QLatin1String("P");
    info.WhatifMode = letter(7) == QLatin1String("W");
    static const QStringList assessedModes{QStringLiteral("V"), QStringLiteral("N"), QStringLiteral("G"), QStringLiteral("D")};
    // Tested after the mode has been mapped, so an original "I" counts as assessed through "G". A
    // single child leaves nothing to compare.
    if (assessedModes.contains(info.jMode) || branches == 1) info.Assessed = true;

    // While participants are converted the tree and the definitions stay untouched; only the node
    // state below is added.
    if (!gProcess().gConvertingOlderModel) {
        if (parent.isEmpty()) m.mSynIdeal = letter(6) == QLatin1String("I") ? -1 : 0;
        m.addHierarchyNode(parent, nid, name);
        m.store().mcNodeDefs.Add(def, nid);
    }
    m.store().mcNodeinfo.Add(info, nid);
}

namespace {

// One record of QVrec, with its columns also kept by position: from 2 the children's names, from
// 11 their priorities, from 23 the judgments. With 9999 at 23 the cluster is assessed by values,
// and the children's values stand from 25 on. A position past the last column reads as 0 or empty.
struct Row {
    qint32 recid = 0;
    int branches = 0;
    double eigen = 0;
    qint16 missing = 0;
    QString indicators;
    QVariantList cols;
    QVariant at(int position) const { return position < cols.size() ? cols[position] : QVariant(); }
    bool direct() const { return at(23).toString().trimmed() == QLatin1String("9999") || at(23).toDouble() == 9999; }
    QString invertedMark() const { return at(22).toString().mid(1, 1); }
};

struct Pass {
    ModelContext &m;
    QString file;
    QList<DirectValue> &values;
    QHash<qint32, Row> rows;
    QMultiHash<QString, QString> glossary;   // by the folded Abbrev
    QString referenceParent;
    QSet<QString> referenceNames;

    [[noreturn]] void damaged(qint32 code) const {
        throw QvError(QStringLiteral("The converted data of %1 are damaged (node %2).").arg(file).arg(code));
    }

    // The definition is added only when exactly one matches, regardless of case: "Cost" with
    // "Total price" becomes "Cost: Total price". With several, none is preferred and the name
    // stays.
    QString withDefinition(const QString &name) const {
        const QList<QString> defs = glossary.values(name.toCaseFolded());
        if (defs.size() != 1) return name;
        const QString d = defs.first().trimmed();
        return d.isEmpty() ? name : name + QStringLiteral(": ") + d;
    }

    // The code of child i of the node with code c.
    static qint32 childCode(qint32 c, int i) {
        // Child 3 of 12000: the level is 2, the step 10 to the power 2, the result 12300. At level
        // 5 the step would round to 0 and children would get their parent's code, so checkChildren
        // has to come first.
        const qint16 level = fcnCodeLevel(c);
        return fcnCodePrefix(c, level) + i * qint32(std::lround(std::pow(10.0, 4 - level)));
    }

    void checkChildren(qint32 code, int branches) const {
        // A slot is one decimal digit and a code has five, hence at most nine children and none
        // below level 5. This also guarantees that the walk ends.
        if (branches < 0 || branches > 9) damaged(code);
        if (branches > 0 && fcnCodeLevel(code) >= 5) damaged(code);
    }

    void judgments(const Row &r, const QString &nid) {
        const qint32 c = r.recid;
        const bool direct = r.direct();
        const bool inverted = r.invertedMark() == QLatin1String("I");
        // k numbers the pairs in the order (1,2), (1,3), ... (2,3), the order of the judgment
        // columns; with four children, (2,3) has k = 3 and stands at 26.
        int k = 0;
        for (int i = 1; i <= r.branches; ++i) {
            for (int j = i + 1; j <= r.branches; ++j, ++k) {
                double jd;
                if (direct) {
                    // The judgment is the ratio of the two values: 6 and 3 give 2, or 0.5 when
                    // inverted. A zero on either side gives 0, which is not inverted.
                    const double vj = r.at(24 + j).toDouble();
                    jd = vj == 0 ? 0 : r.at(24 + i).toDouble() / vj;
                    if (inverted && jd != 0) jd = 1 / jd;
                } else {
                    jd = r.at(23 + k).toDouble();
                }
                Engine::ConvertAddJudgment(m, QStringLiteral("N%1").arg(c), QStringLiteral("N%1").arg(childCode(c, i)),
                                                QStringLiteral("N%1").arg(childCode(c, j)), jd, m.mNextPersonID);
            }
            // Added once per child, in slot order, so the values of one cluster stay together, as
            // subConvertQV9HierarchyData needs them.
            if (direct) values << DirectValue{nid, r.at(i + 1).toString(), r.at(24 + i).toDouble(), r.invertedMark()};
        }
    }

    struct Entry {
        qint32 code;
        QString name, parent;
        double priority;
    };

    void queueChildren(std::deque<Entry> &queue, const Row &r, qint32 code, const QString &nid) {
        checkChildren(code, r.branches);
        for (int i = 1; i <= r.branches; ++i)
            queue.push_back(Entry{code == 0 ? i * 10000 : childCode(code, i), r.at(i + 1).toString(), nid, r.at(i + 10).toDouble()});
    }

    void run(db::Connection &cn) {
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM QVrec"), cn);
        bool first = true;
        Row goal;
        for (; !rs.EOF_(); rs.MoveNext()) {
            Row r;
            for (int c = 0; c < rs.FieldCount(); ++c) r.cols << rs.value(c);
            r.recid = qint32(rs.value(QStringLiteral("RECID")).toLongLong());
            if (r.recid == 99) r.recid = 0;
            r.branches = rs.value(QStringLiteral("NumBranches")).toInt();
            r.eigen = rs.value(QStringLiteral("Eigen")).toDouble();
            r.missing = qint16(rs.value(QStringLiteral("numMissing")).toInt());
            r.indicators = rs.value(QStringLiteral("Indicators")).toString();
            // A cluster assessed by values gets the mode "G" whatever its record says. The text is
            // padded first because the fourth letter must exist to be replaced.
            if (r.direct()) {
                while (r.indicators.size() < 4) r.indicators += QLatin1Char(' ');
                r.indicators[3] = QLatin1Char('G');
            }
            // The first record is the goal whatever its code and stays out of rows; among later
            // records with the same code the first one counts.
            if (first) goal = r;
            else if (!rows.contains(r.recid)) rows.insert(r.recid, r);
            first = false;
        }
        rs.Close();
        if (first) damaged(0);
        db::Recordset g;
        g.Open(QStringLiteral("SELECT * FROM Glossary"), cn);
        for (; !g.EOF_(); g.MoveNext())
            glossary.insert(g.value(QStringLiteral("Abbrev")).toString().toCaseFolded(), g.value(QStringLiteral("definition")).toString());
        g.Close();

        // No other node can get this ID, since the codes below the goal start at 10000.
        const QString root = QStringLiteral("N1");
        ConvertAddNode(m, QString(), root, withDefinition(QStringLiteral("Goal")), 0, 1, goal.eigen, goal.missing, goal.indicators);
        std::deque<Entry> queue;
        checkChildren(0, goal.branches);
        judgments(goal, root);
        queueChildren(queue, goal, 0, root);
        while (!queue.empty()) {
            const Entry e = queue.front();
            queue.pop_front();
            const QString nid = QStringLiteral("N%1").arg(e.code);
            const QString name = withDefinition(e.name);
            auto it = rows.constFind(e.code);
            if (it == rows.constEnd()) {
                // No row: a node with neutral values, no judgments and no children.
                ConvertAddNode(m, e.parent, nid, name, 0, e.priority, 0, 0, QString());
                continue;
            }
            const Row &r = *it;
            checkChildren(e.code, r.branches);
            ConvertAddNode(m, e.parent, nid, name, qint16(r.branches), e.priority, r.eigen, r.missing, r.indicators);
            if (r.branches == 0) {
                // Siblings are queued together, so the reference names are complete before leaves
                // of another parent are compared. The test goes one way: a reference name that is
                // absent elsewhere sets nothing.
                if (referenceParent.isEmpty()) referenceParent = e.parent;
                if (e.parent == referenceParent) referenceNames.insert(name);
                else if (!referenceNames.contains(name)) gbLeavesDiffer = true;
            }
            judgments(r, nid);
            queueChildren(queue, r, e.code, nid);
        }
    }
};

} // namespace

void subConvertQV9Tables(ModelContext &m, const QString &path, QList<DirectValue> &values) {
    // The flag outlives a pass, so it is cleared here to speak of this one only.
    gbLeavesDiffer = false;
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.Open();
    SchemaCheck::requireTables(cn, {QStringLiteral("QVrec"), QStringLiteral("Glossary")},
                               QStringLiteral("The converted data %1").arg(QFileInfo(path).fileName()));
    Pass pass{m, QFileInfo(path).fileName(), values, {}, {}, {}, {}};
    pass.run(cn);
    cn.Close();
}

} // namespace QV9cvt
