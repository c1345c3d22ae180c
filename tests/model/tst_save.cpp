// The model save on a model context without a window: an edited sample model
// written and read back, a save that fails at any table leaving the file as
// it was and the model unsaved, and a save of changed rows only.
#include "ModelFixture.h"
#include "hierarchy/TreeViews.h"
#include "QvTest.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace tests_save {

namespace {

using QvTest::OpenModel;
using Dump = QMap<QString, QStringList>;

// Every row of every table, with its row id, so that a row written again
// shows even when its values did not change.
Dump dump(db::Connection &cn) { return QvTest::rowsWithIds(cn); }

// Gives the first field of each row as text, in the order of the query. A null comes out as an
// empty string, so a caller that must tell the two apart needs Scalar or a query of its own.
QStringList column(db::Connection &cn, const QString &sql, const QVariantList &values = {}) {
    db::Recordset rs;
    rs.Open(sql, cn, values);
    QStringList out;
    for (; !rs.eof(); rs.MoveNext()) out << rs.value(0).toString();
    return out;
}

// The records of a collection as comparable texts.
template <typename C, typename F>
QStringList texts(const C &c, F f) {
    // The order of the collection is kept, so comparing two results also compares the order of the
    // records. Sort both lists first where order is not the point.
    QStringList out;
    for (const auto &r : c) out << f(r);
    return out;
}

// The parent is not part of this text, so a wrong parent does not show in a comparison of
// definitions and needs a check of its own.
QString nodeDefText(const NodeDefs &d) {
    return QStringList{d.NID, d.NodeName, QString::number(d.StructuralAdjust), QString::number(d.ProtectedJudgments),
                       QString::number(d.EnforceMode), QString::number(d.Top), QString::number(d.Left)}
        .join(QLatin1Char('|'));
}
// Twelve significant digits are compared, so a difference in the last bits of a priority or
// eigenvalue does not count as a change.
QString nodeInfoText(const NodeInfo &n) {
    return QStringList{n.NID, n.Note, n.jMode, n.jType, n.jQMode, QString::number(n.Dormant), QString::number(n.Assessed),
                       QString::number(n.Lpriority, 'g', 12), QString::number(n.EigenValue, 'g', 12),
                       QString::number(n.numMissing)}
        .join(QLatin1Char('|'));
}
QString judgmentText(const Judgment &j) {
    return QStringList{j.WRT, j.N1, j.N2, QString::number(j.j, 'g', 12), j.Note}.join(QLatin1Char('|'));
}
QString altDataText(const AltData &a) { return QStringList{a.AID, a.WRT, a.Data, a.Note}.join(QLatin1Char('|')); }
QString altGlobalText(const AltGlobal &a) {
    return QStringList{a.AID, a.AltName, a.MID, QString::number(a.Infeasible)}.join(QLatin1Char('|'));
}
// The Changed mark is left out, because a record just read and one just saved are to be compared
// by their stored values.
QString prtyText(const AltPrty &a) {
    return QStringList{a.AID, a.WRT, QString::number(a.Lpriority, 'g', 12), QString::number(a.Dormant)}.join(QLatin1Char('|'));
}

// The sample model in a folder of its own.
QString freshSample(const QString &name) {
    // The file name is the same each time and only the folder differs. Each caller, and each data
    // row of a caller, therefore passes a name of its own, or it would share its file with another
    // test.
    return QvTest::buildSampleModel(QvTest::tempPath(name) + QStringLiteral("/Sample.ahp"));
}

// Everything a facilitator's save can write is due: every change mark, every
// record changed, a linked data-grid column, a user-defined column and a
// deleted plex in the trash can.
void makeEverythingDue(ModelContext &m, TreeControl &trash) {
    // A caller that wants a plain participant must clear this flag after the call, not before it.
    m.mFacilitator = true;
    m.changes().setUnsavedByHand(true);
    m.mJdgChanged = m.mAltDataChanged = m.mAltValuesChanged = true;
    m.mLLcritFormulasChanged = m.mProConsChanged = true;
    for (auto &r : m.store().mcNodeinfo) r.Changed = true;
    for (auto &r : m.store().mcJudgments) r.Changed = true;
    for (auto &r : m.store().mcAltsPrty) r.Changed = true;
    for (auto &r : m.store().mcAltsData) r.Changed = true;
    for (auto &r : m.store().mcAltsValues) r.Changed = true;
    // The whole writers write only what differs from the file: a row of
    // each of their tables does.
    if (!m.store().mcAltsData.isEmpty()) m.store().mcAltsData.Item(1).Note += QStringLiteral(" (due)");
    // An eighth is exact in binary, so the changed value does not depend on rounding.
    if (!m.store().mcAltsValues.isEmpty()) m.store().mcAltsValues.Item(1).Value += 0.125;
    if (!m.store().mcNodeDefs.isEmpty()) m.store().mcNodeDefs.Item(1).NodeName += QStringLiteral(" (due)");
    if (!m.store().mcAltsGlobal.isEmpty()) m.store().mcAltsGlobal.Item(1).AltName += QStringLiteral(" (due)");
    // The missing last entry leaves a row in the file to delete. At least one entry is left in the
    // collection.
    if (m.store().mcAltsActive.Count() > 1) m.store().mcAltsActive.Remove(m.store().mcAltsActive.Count());

    // The linked column and the user-defined one below share the key U1, and the cell refers to
    // the same U1 together with alternative A1 and participant 0.
    clsGridColumn col;
    col.ColumnKey = QStringLiteral("U1");
    col.WRT = QStringLiteral("N5");
    col.ColumnConnection = QStringLiteral("sheet");
    col.ExTableName = QStringLiteral("Offices");
    m.store().mcGridColsDefs.Add(col, col.ColumnKey);
    clsUDColDefs ud;
    ud.UID = QStringLiteral("U1");
    ud.UDColName = QStringLiteral("Region");
    ud.UDColPosition = 6;
    m.store().mcUDColsDefs.Add(ud, ud.UID);
    clsUDColData cell;
    cell.UID = QStringLiteral("U1");
    cell.AID = QStringLiteral("A1");
    cell.PID = QStringLiteral("0");
    cell.Data = QStringLiteral("North");
    m.store().mcUDColsData.Add(cell, cell.PID + cell.AID + cell.UID);

    // The model keeps the address of the caller's tree, so that tree has to live for as long as
    // the model may still save.
    TreeViews::mtvTrash(m) = &trash;
    // The root T1 goes in first because the deleted element is added under it by that key.
    LoadTree::AddNode(trash, QString(), QStringLiteral("T1"), QStringLiteral("Trash Can"));
    LoadTree::AddNode(trash, QStringLiteral("T1"), QStringLiteral("N20"), QStringLiteral("Old criterion"));
    // The tree holds only the key and the caption of N20. Its definition and its node record go
    // into the same collections as those of live elements, so what marks it as deleted is its
    // place in the trash tree.
    NodeDefs d;
    d.NID = QStringLiteral("N20");
    d.NodeName = QStringLiteral("Old criterion");
    m.store().mcNodeDefs.Add(d, d.NID);
    NodeInfo ni;
    ni.NID = QStringLiteral("N20");
    ni.Lpriority = 0.25;
    ni.Changed = true;
    m.store().mcNodeinfo.Add(ni, ni.NID);
}

// A model context whose pre-save recalculation takes a revert copy, as the
// window's whole-model recalculation does.
struct RecalculatingModel : ModelContext {
    // Counts the calls of the hook, so that a test can tell one recalculation from none or from a
    // repeated one.
    int recalculations = 0;
    struct Recalculation : ModelWindowHooks {
        RecalculatingModel &m;
        explicit Recalculation(RecalculatingModel &model) : m(model) {}
        // This runs in the middle of a save and asks for a copy that itself calls the save again.
        // The count goes up before that call, so a second entry into the hook would show.
        void recalculateBeforeSave() override {
            ++m.recalculations;
            m.SaveAndMakeRevertBackup(QStringLiteral("Before Recalulation of entire Hierarchy"));
        }
    };
    // The model owns the hook and the hook refers back to the model, so the reference stays good
    // for as long as the hook exists.
    RecalculatingModel() { setWindowHooks(std::make_unique<Recalculation>(*this)); }
};

} // namespace

// Each test works on a real model file in a temporary folder. A Prompts object without
// expectations, checked after the save, means that the save must not ask or report anything.
class tst_save : public QObject {
    Q_OBJECT

private slots:
    void editedModelReadsBackAsSaved() {
        const QString file = freshSample(QStringLiteral("roundtrip"));
        // A data-grid column linked to an outside table.
        Dump stored;
        {
            // The row is written through a connection of its own, whose scope ends before the
            // model opens the file. The dump is taken after the insert, so the new row counts as
            // stored content.
            db::Connection cn(db::Connection::fileConnectionString(file));
            cn.Open();
            cn.Execute(QStringLiteral("INSERT INTO DataMapping (ColID, WRT, Connection, ExSourceType, ExTableName, "
                                      "ExFieldDataType, ExFieldName, ExAuthentication) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {"C5", "N5", "offices.ahp", 1, "Offices", 3, "Minutes", 0});
            stored = dump(cn);
        }
        OpenModel o(file);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        m.mFacilitator = true;

        m.store().mcNodeDefs.Find(QStringLiteral("N5"))->NodeName = QStringLiteral("Staff commute");
        NodeInfo *added = QvTest::addNode(m, QStringLiteral("N3"), QStringLiteral("N9"), QStringLiteral("Security"), 0.2);
        added->Changed = true;
        // N9 has just been used, so the next free number is 10. It is read back below, because a
        // model that forgot it could hand out an ID already taken.
        m.mNextNodeID = 10;
        NodeInfo *dormant = m.store().mcNodeinfo.Find(QStringLiteral("N6"));
        dormant->Dormant = true;
        dormant->Changed = true;
        // The edit is marked twice, on the record and on the model, as the edits of the node
        // records and data are marked on their records. Item counts from 1.
        Judgment &j = m.store().mcJudgments.Item(1);
        j.j = 7;
        j.Note = QStringLiteral("clear preference");
        j.Changed = true;
        m.mJdgChanged = true;
        AltData &a = m.store().mcAltsData.Item(1);
        a.Data = QStringLiteral("42");
        a.Changed = true;
        m.mAltDataChanged = true;
        // Formulas and pros/cons are rewritten whole and read back the same.
        m.mLLcritFormulasChanged = m.mProConsChanged = true;
        m.changes().setUnsavedByHand(true);

        QvTest::Prompts p;
        m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        // After a good save the edits count as written and both flags of a running save are down
        // again. A flag left standing could keep a later save from running.
        QVERIFY(!m.mEditsNotInWorkingCopy);
        QVERIFY(!m.mSavingModel);
        QVERIFY(!m.mInsubFileSave);

        OpenModel back(file);
        QVERIFY(back.opened);
        const ModelContext &r = back.m;
        QCOMPARE(back.m.hierarchy().keysInPreOrder(), o.m.hierarchy().keysInPreOrder());
        // Definitions are compared without regard to order, since N9 was added late but is stored
        // at its place in the tree. The order in the file is checked separately at the end.
        QStringList defsBack = texts(r.mcNodeDefs, nodeDefText), defsSaved = texts(m.mcNodeDefs, nodeDefText);
        defsBack.sort();
        defsSaved.sort();
        QCOMPARE(defsBack, defsSaved);
        // The text used for the definitions does not include the parent, so the new element's
        // place is checked here.
        QCOMPARE(r.mcNodeDefs.Find(QStringLiteral("N9"))->Parent, QStringLiteral("N3"));
        QCOMPARE(nodeInfoText(*r.mcNodeinfo.Find(QStringLiteral("N9"))), nodeInfoText(*added));
        QCOMPARE(texts(r.mcJudgments, judgmentText), texts(m.mcJudgments, judgmentText));
        QCOMPARE(texts(r.mcAltsData, altDataText), texts(m.mcAltsData, altDataText));
        QCOMPARE(texts(r.mcAltsGlobal, altGlobalText), texts(m.mcAltsGlobal, altGlobalText));
        QCOMPARE(texts(r.mcAltsPrty, prtyText), texts(m.mcAltsPrty, prtyText));
        QCOMPARE(r.mNextNodeID, 10);
        QCOMPARE(r.mMIDExists, m.mMIDExists);

        // Tables the edits did not touch read back as they were stored.
        const Dump now = dump(*back.m.mAdoCn);
        for (const char *t : {"DataMapping", "AltsGlobal", "AltsActive", "llCritFormulas", "Intensities",
                              "llCritIntensities", "ProCons", "UDColsDefs", "UDColsData"})
            QCOMPARE(now.value(QLatin1String(t)), stored.value(QLatin1String(t)));

        // The stored order is the tree's pre-order, numbered from 1.
        db::Connection &cn = *back.m.mAdoCn;
        // The facilitator's dormant element is the combined participant's too.
        QCOMPARE(column(cn, QStringLiteral("SELECT Dormant FROM NodeInfo WHERE NID = 'N6' ORDER BY PID")),
                 (QStringList{"-1", "-1", "0", "0"}));
        // N9 is the newest element but not the last row: as the last child of N3 it follows N7 and
        // N8 and comes before N4, in eighth place.
        QCOMPARE(column(cn, QStringLiteral("SELECT NID FROM NodeDefs ORDER BY SOrder")),
                 (QStringList{"N1", "N2", "N5", "N6", "N3", "N7", "N8", "N9", "N4"}));
        QCOMPARE(column(cn, QStringLiteral("SELECT SOrder FROM NodeDefs ORDER BY SOrder")),
                 (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    }

    // One row for each table the save has to write to, so that the failure happens early in the
    // save for some rows and late for others.
    void failedSaveLeavesFileAndModelUnsaved_data() {
        QTest::addColumn<QString>("table");
        for (const char *t : {"MProperties", "Properties", "People", "NodeDefs", "NodeInfo", "TrashNodeDefs",
                              "TrashNodeInfo", "AltsData", "AltsValues", "DataMapping", "UDColsData", "UDColsDefs",
                              "AltsGlobal", "AltsActive", "AltsPrty", "Judgments", "llCritFormulas", "Intensities",
                              "llCritIntensities", "ProCons"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    // A trigger makes the first write to one table fail. The test then looks for three things: the
    // file is unchanged, the marks still stand, and the same model can be saved once the trigger
    // is gone.
    void failedSaveLeavesFileAndModelUnsaved() {
        QFETCH(QString, table);
        const QString file = freshSample(QStringLiteral("fault-") + table);
        OpenModel o(file, 0, OpenModel::InTree);   // the trash can is a tree of the test's own
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        TreeControl trash;
        makeEverythingDue(m, trash);
        db::Connection &cn = *m.mAdoCn;
        // Blocking all three statements makes the test independent of how a table is written.
        // SQLite fires such a trigger for each affected row, so a statement that touches no row
        // does not fail; that is why each table needs something due.
        for (const char *op : {"INSERT", "UPDATE", "DELETE"})
            cn.Execute(QStringLiteral("CREATE TRIGGER qv_fail_%1 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'injected'); END")
                           .arg(QLatin1String(op), db::quoteIdent(table)));
        // Taken after the triggers are in place and before the save, so that the two dumps differ
        // only by what the save did.
        const Dump before = dump(cn);

        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
        m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        // The user is told the reason given by the database, but not the text of the statement
        // that failed.
        QVERIFY(p->asked().last().text.contains(QStringLiteral("injected")));
        QVERIFY(!p->asked().last().text.contains(QStringLiteral("INSERT")));

        // ABORT undoes only the failing statement and leaves the transaction open with its earlier
        // writes. Equal dumps therefore show that the save itself took back the tables it had
        // already written.
        QCOMPARE(dump(cn), before);
        // The marks decide what the next save writes. If a failed save cleared them, the edits
        // would be left out of the retry below.
        QVERIFY(m.mEditsNotInWorkingCopy);
        QVERIFY(m.mJdgChanged && m.mAltDataChanged && m.mAltValuesChanged && m.mLLcritFormulasChanged);
        for (const auto &r : m.mcJudgments) QVERIFY(r.Changed);
        for (const auto &r : m.mcAltsData) QVERIFY(r.Changed);
        for (const auto &r : m.mcAltsPrty) QVERIFY(r.Changed);
        QVERIFY(m.mcNodeinfo.Find(QStringLiteral("N5"))->Changed);
        QVERIFY(!m.mSavingModel);
        QVERIFY(!m.mInsubFileSave);

        // Once the fault is gone, the next save writes the model.
        for (const char *op : {"INSERT", "UPDATE", "DELETE"})
            cn.Execute(QStringLiteral("DROP TRIGGER qv_fail_%1").arg(QLatin1String(op)));
        // A fresh object without expectations: the second save must go through silently.
        QvTest::Prompts again;
        m.subFileSave();
        QV_VERIFY_PROMPTS(again);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        // The deleted element and the user-defined cell exist only in memory until now, so finding
        // them in the file shows that the retry wrote what the failed save had tried to.
        QCOMPARE(column(cn, QStringLiteral("SELECT NodeName FROM TrashNodeDefs WHERE NID = 'N20'")),
                 QStringList{QStringLiteral("Old criterion")});
        QCOMPARE(column(cn, QStringLiteral("SELECT Data FROM UDColsData WHERE UID = 'U1' AND AID = 'A1'")),
                 QStringList{QStringLiteral("North")});
    }

    // The recalculation before the rows are written takes its revert copy of
    // the file as it was; the save inside that copy returns at once.
    void recalculationTakesItsCopyBeforeTheWrite() {
        const QString file = freshSample(QStringLiteral("recalc"));
        // Declared before the model and so destroyed after it, since the model holds a pointer to
        // this tree.
        TreeControl tree;
        RecalculatingModel m;
        // The model is put together by hand, because the test needs the derived type with its
        // hook. The tree has to be attached before the structure is loaded, and the connection
        // opened before anything is read.
        TreeViews::mtv(m) = &tree;
        TreeViews::install(m);
        m.mDbSource = 1;
        // The folder keeps its closing slash because the location and the file name are held as
        // two separate parts.
        m.mLocation = QFileInfo(file).absolutePath() + QLatin1Char('/');
        m.mModelName = QFileInfo(file).fileName();
        QVERIFY(m.GlobalAdoConnectionSetup());
        m.loadModelProperties();
        m.loadModelStructure();
        m.loadParticipant(0);
        m.mFacilitator = true;
        m.store().mcNodeDefs.Find(QStringLiteral("N5"))->NodeName = QStringLiteral("Staff commute");
        m.changes().setUnsavedByHand(true);

        QvTest::Prompts p;
        m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        TreeViews::mtv(m) = nullptr;
        // One call only: the save started from within the copy must not recalculate again, or the
        // two would call each other without end.
        QCOMPARE(m.recalculations, 1);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        QCOMPARE(m.mcBackups.Count(), 1);
        // The only backup is number 1, which matches the count above.
        const QString copy = ModelFiles::revertCopyPath(m.fcnQVbackupFolder(), m.mAppFilename, 1);
        db::Connection before(db::Connection::fileConnectionString(copy));
        before.Open();
        // The copy still has the old name while the model's file has the new one. Only a copy made
        // before the first row was written gives this pair of results.
        QCOMPARE(before.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N5'")).toString(),
                 QStringLiteral("Commute time for staff"));
        QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N5'")).toString(),
                 QStringLiteral("Staff commute"));
        // The backups lie in a folder of their own and would otherwise stay behind after the test.
        m.DeleteBackupFolder();
    }

    // A participant's save writes that participant's rows and no model-wide table.
    void participantWritesOnlyOwnRows() {
        const QString file = freshSample(QStringLiteral("participant"));
        OpenModel o(file, 2, OpenModel::InTree);   // the trash can is a tree of the test's own
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        TreeControl trash;
        makeEverythingDue(m, trash);
        // The call above has made the model a facilitator's, so the flag is taken back here. The
        // model-wide edits stay due, which makes it meaningful that none of them is written.
        m.mFacilitator = false;
        db::Connection &cn = *m.mAdoCn;
        const Dump before = dump(cn);

        QvTest::Prompts p;
        m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        const Dump after = dump(cn);
        const QStringList own = {"People", "NodeInfo", "AltsData", "AltsValues", "AltsPrty", "Judgments"};
        // The tables are taken from the dump and not from a fixed list, so a table added to the
        // model later is covered as well.
        for (const QString &t : before.keys()) {
            if (own.contains(t)) continue;
            QVERIFY2(after.value(t) == before.value(t), qPrintable(t));
        }
        // Within its own tables, only participant 2's rows moved.
        auto others = [](const QStringList &rows) {
            // In the dumped rows the row id comes first and the participant second, so field 1 is
            // the participant: a row starting "7|2|" is left out and one starting "7|0|" is kept.
            QStringList out;
            for (const QString &row : rows)
                if (row.section(QLatin1Char('|'), 1, 1) != QLatin1String("2")) out << row;
            return out;
        };
        for (const QString &t : own) QVERIFY2(others(after.value(t)) == others(before.value(t)), qPrintable(t));
        // A participant's save also leaves the time of the change in that participant's own row.
        QVERIFY(!cn.Scalar(QStringLiteral("SELECT LastChanged FROM People WHERE PID = 2")).isNull());
    }

    // The whole writers of a participant's data and values leave the file
    // holding the rows that deleting them all and inserting the collection
    // would (a key that differs only in case is the same row, a datum too
    // long for the file keeps the stored row, other participants' rows stay),
    // and write only the rows that differ; whether the records stand in the
    // order the file gives its rows (as an open leaves them) or in another.
    void wholeDataSaveWritesOnlyWhatDiffers_data() {
        QTest::addColumn<bool>("fileOrder");
        QTest::newRow("in another order") << false;
        QTest::newRow("in the file's order") << true;
    }
    void wholeDataSaveWritesOnlyWhatDiffers() {
        QFETCH(bool, fileOrder);
        QvTest::ModelFile f;
        db::Connection &cn = f.cn();
        // Each stored row stands for one case: A1 N2 stays as it is, A2 changes, a1 n3 matches in
        // other case, A3 meets a datum that is too long, and A9 has no record any more.
        // Participant 2 also has an A9, which must survive.
        f.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, Data, Note) VALUES (?, ?, ?, ?, ?)"),
                   {{0, "A1", "N2", "1", "a"}, {0, "A2", "N2", "2", QVariant()}, {0, "a1", "n3", "3", QVariant()},
                    {0, "A3", "N2", "kept", QVariant()}, {0, "A9", "N2", "gone", QVariant()}, {2, "A9", "N2", "other", QVariant()}});
        // The same idea in short: A1 is equal, A2 differs, A9 is to go for participant 0 only, and
        // A4 is missing from the file.
        f.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, ?, ?, ?)"),
                   {{0, "A1", "N2", 0.5}, {0, "A2", "N2", 0.25}, {0, "A9", "N2", 1.0}, {2, "A9", "N2", 1.0}});
        ModelContext m;
        m.mAdoCn = f.connection();
        m.mPID = 0;
        auto datum = [&](const char *aid, const char *wrt, const QString &data, const QString &note = QString()) {
            AltData a;
            a.AID = QString::fromLatin1(aid);
            a.WRT = QString::fromLatin1(wrt);
            a.Data = data;
            a.Note = note;
            m.store().mcAltsData.Add(a, a.AID + a.WRT);
        };
        // Both branches add the same five records, so the expected rows are the same and only the
        // order differs. The file's order ignores case, which puts A1 N3 straight after A1 N2.
        if (fileOrder) {
            datum("A1", "N2", QStringLiteral("1"), QStringLiteral("a"));
            datum("A1", "N3", QStringLiteral("3"));
            datum("A2", "N2", QStringLiteral("5"));
            datum("A3", "N2", QString(200, QLatin1Char('x')));
            datum("A4", "N2", QStringLiteral("new"));
        } else {
            datum("A1", "N2", QStringLiteral("1"), QStringLiteral("a"));   // as stored
            datum("A2", "N2", QStringLiteral("5"));                        // changed
            datum("A1", "N3", QStringLiteral("3"));                        // the stored row's key in other case
            datum("A3", "N2", QString(200, QLatin1Char('x')));             // too long: the stored row stays
            datum("A4", "N2", QStringLiteral("new"));
        }
        auto value = [&](const char *aid, const char *wrt, double v) {
            AltValue a;
            a.AID = QString::fromLatin1(aid);
            a.WRT = QString::fromLatin1(wrt);
            a.Value = v;
            m.store().mcAltsValues.Add(a, a.AID + a.WRT);
        };
        value("A1", "N2", 0.5);
        value("A2", "N2", 0.75);
        value("A4", "N2", 0.125);
        // A null is shown as its own word, so that it cannot pass for an empty note. Sorting makes
        // the result independent of the order in which rows were written.
        auto rows = [&](const QString &sql) {
            QStringList out;
            db::Recordset rs;
            rs.Open(sql, cn);
            for (; !rs.eof(); rs.MoveNext()) {
                QStringList cells;
                for (int i = 0; i < rs.FieldCount(); ++i) cells << (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString());
                out << cells.join(QLatin1Char('|'));
            }
            out.sort();
            return out;
        };
        const QString dataSql = QStringLiteral("SELECT PID, AID, WRT, Data, Note FROM AltsData");
        const QString valuesSql = QStringLiteral("SELECT PID, AID, WRT, AltValue FROM AltsValues");
        // The row id is read before and after the save, to see whether the row that did not differ
        // is still the same row.
        const QString unchanged = QStringLiteral("SELECT rowid FROM AltsData WHERE AID = 'A1' AND WRT = 'N2' AND PID = 0");
        const QVariant rowBefore = cn.Scalar(unchanged);

        QvTest::Prompts p;
        // The datum that is refused is reported by its element and covering ID. The save goes on
        // after it, since A4, which follows it, is written.
        p->expectMessage(Prompt::vbOK, QStringLiteral("Invalid data for: A3 N2"));
        db::Recordset rs;
        bool batch = true;
        m.SaveAltDataAll(rs, batch);
        m.SaveAltValuesAll(rs, batch);
        QV_VERIFY_PROMPTS(p);

        // The row stored as a1 n3 now carries the collection's spelling A1 N3, A3 keeps its old
        // text, and the A9 of participant 0 is gone while that of participant 2 remains.
        QCOMPARE(rows(dataSql), (QStringList{"0|A1|N2|1|a", "0|A1|N3|3|<null>", "0|A2|N2|5|<null>", "0|A3|N2|kept|<null>",
                                             "0|A4|N2|new|<null>", "2|A9|N2|other|<null>"}));
        QCOMPARE(rows(valuesSql), (QStringList{"0|A1|N2|0.5", "0|A2|N2|0.75", "0|A4|N2|0.125", "2|A9|N2|1"}));
        QCOMPARE(cn.Scalar(unchanged), rowBefore);   // not written again
        // The refused datum does not hold the marks back: they are cleared for the whole
        // collection.
        QVERIFY(!m.mAltDataChanged && !m.mAltValuesChanged);
        QVERIFY(!m.mcAltsData.Find(QStringLiteral("A2N2"))->Changed);
        m.mAdoCn.reset();
    }

    // A model whose participant's rows are written where they changed.
    void changedOnlyWritesTheChangedJudgment_data() {
        QTest::addColumn<bool>("newPair");
        QTest::newRow("stored pair") << false;
        QTest::newRow("new pair") << true;
    }
    void changedOnlyWritesTheChangedJudgment() {
        QFETCH(bool, newPair);
        const QString file = freshSample(QStringLiteral("changed-") + QString::number(newPair));
        OpenModel o(file);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        m.mFacilitator = true;
        // With this off, the save is to write the changed records one by one and not delete and
        // rewrite all of the participant's rows.
        m.mDeleteAndReplacefromCollections = false;
        db::Connection &cn = *m.mAdoCn;

        Judgment *j = nullptr;
        if (newPair) {
            Judgment n;
            // A pair of the model's own elements (the save removes rows that name none).
            n.WRT = QStringLiteral("N7");
            n.N1 = QStringLiteral("A1");
            n.N2 = QStringLiteral("A2");
            // The pointer refers to the record inside the collection, not to the local one, so the
            // edits below and the mark checked after the save concern the held record.
            j = &m.store().mcJudgments.Add(n, n.WRT + n.N1 + n.N2);
        } else {
            j = &m.store().mcJudgments.Item(3);
        }
        j->j = 5;
        j->Changed = true;
        m.mJdgChanged = true;
        m.changes().setUnsavedByHand(true);
        const QString key = QStringLiteral("%1|%2|%3").arg(j->WRT, j->N1, j->N2);
        // The row id is part of the comparison, so a row that was deleted and inserted again under
        // another id shows even if its values are equal.
        const QString rowSql = QStringLiteral("SELECT rowid, PID, WRT, N1, N2, J, Note FROM %1 ORDER BY rowid");
        auto rows = [&](const QString &t) {
            QStringList out;
            db::Recordset rs;
            rs.Open(rowSql.arg(t), cn);
            // A row reads as id, participant, key and value, for example 12#0#N7|A1|A2#5. The key
            // keeps its own separator, so it can be searched for as one piece.
            for (; !rs.eof(); rs.MoveNext())
                out << QStringList{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString() + QLatin1Char('|') +
                                                                   rs.value(3).toString() + QLatin1Char('|') + rs.value(4).toString(),
                                   rs.value(5).toString()}
                           .join(QLatin1Char('#'));
            return out;
        };
        const QStringList before = rows(QStringLiteral("Judgments"));
        const Dump otherBefore = dump(cn);

        QvTest::Prompts p;
        m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        QVERIFY(!m.mJdgChanged);
        QVERIFY(!j->Changed);

        const QStringList after = rows(QStringLiteral("Judgments"));
        QStringList gone, added;
        for (const QString &r : before)
            if (!after.contains(r)) gone << r;
        for (const QString &r : after)
            if (!before.contains(r)) added << r;
        // A changed row has a new value, so its old text is gone and a new one is added. A new
        // pair adds a text and removes none. Any further difference would mean that an unchanged
        // judgment was written.
        QCOMPARE(gone.size(), newPair ? 0 : 1);
        QCOMPARE(added.size(), 1);
        QVERIFY(added.first().contains(QStringLiteral("#0#") + key + QStringLiteral("#5")));
        // The participant's priorities, none of them changed, are left alone.
        QCOMPARE(dump(cn).value(QStringLiteral("AltsPrty")), otherBefore.value(QStringLiteral("AltsPrty")));
    }

    // The participant's judgments and priorities, written either way: only the
    // changed records, or all of them again after a delete-and-replace. Every
    // record reaches the file; the priorities' marks go either way, the
    // judgments' stay after a rewrite so that the next save writes them again.
    void participantRowsInBothWriteModes_data() {
        QTest::addColumn<bool>("rewrite");
        QTest::newRow("changed only") << false;
        QTest::newRow("delete and replace") << true;
    }
    void participantRowsInBothWriteModes() {
        QFETCH(bool, rewrite);
        const QString file = freshSample(QStringLiteral("modes-") + QString::number(rewrite));
        OpenModel o(file);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        m.mFacilitator = true;
        m.mDeleteAndReplacefromCollections = rewrite;
        db::Connection &cn = *m.mAdoCn;
        // The test edits the second record of each collection, so there must be two, and at least
        // one that is not changed.
        QVERIFY(m.mcJudgments.Count() > 1 && m.mcAltsPrty.Count() > 1);

        Judgment &j = m.store().mcJudgments.Item(2);
        j.j = 7;
        j.Changed = true;
        AltPrty &a = m.store().mcAltsPrty.Item(2);
        a.Lpriority = 0.375;
        a.Changed = true;
        m.mJdgChanged = true;
        m.changes().setUnsavedByHand(true);
        const QVariant pid = int(m.mPID);
        // The counts are taken before the save, as the number of rows the file has to hold
        // afterwards.
        const int judgments = m.mcJudgments.Count(), priorities = m.mcAltsPrty.Count();

        QvTest::Prompts p;
        m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        // In a rewrite the unchanged records have to be written too. If only the marked one were,
        // the count would drop to 1 after the delete.
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE PID = ?"), {pid}).toInt(), judgments);
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT COUNT(*) FROM AltsPrty WHERE PID = ?"), {pid}).toInt(), priorities);
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT J FROM Judgments WHERE PID = ? AND WRT = ? AND N1 = ? AND N2 = ?"),
                           {pid, j.WRT.value(), j.N1.value(), j.N2.value()})
                     .toDouble(),
                 7.0);
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT Lpriority FROM AltsPrty WHERE PID = ? AND AID = ? AND WRT = ?"),
                           {pid, a.AID, a.WRT})
                     .toDouble(),
                 0.375);
        QVERIFY(!a.Changed);
        // With changed only, both marks are down after the save; after a rewrite both still stand.
        QCOMPARE(bool(j.Changed), rewrite);
        QCOMPARE(m.mJdgChanged, rewrite);
    }

    // Saves that write nothing and say nothing.
    void nothingToWrite_data() {
        QTest::addColumn<int>("case_");
        QTest::newRow("no changes") << 0;
        QTest::newRow("a web model, not written here") << 1;
        QTest::newRow("no open connection") << 2;
    }
    void nothingToWrite() {
        QFETCH(int, case_);
        const QString file = freshSample(QStringLiteral("nothing-") + QString::number(case_));
        OpenModel o(file, 0, OpenModel::InTree);   // the trash can is a tree of the test's own
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        TreeControl trash;
        // Everything is due, so an unchanged file shows that the save stopped early and not that
        // it found nothing to write.
        makeEverythingDue(m, trash);
        const Dump before = dump(*m.mAdoCn);
        // This second share keeps the connection open when the last case takes it from the model.
        // Without it the file could not be dumped after the save.
        const std::shared_ptr<db::Connection> cn = m.mAdoCn;
        // Only the mark for unsaved edits is dropped; the marks on records and collections still
        // stand. That one mark is enough to decide that there is nothing to save.
        if (case_ == 0) m.changes().setUnsavedByHand(false);
        if (case_ == 1) m.mDbSource = 2;
        if (case_ == 2) m.mAdoCn.reset();

        QvTest::Prompts p;
        m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(dump(*cn), before);
        // In case 0 the test itself cleared the mark. In the other two the edits were not written,
        // so they must still count as unsaved.
        QCOMPARE(m.mEditsNotInWorkingCopy, case_ != 0);
        QVERIFY(m.mJdgChanged);
        QVERIFY(!m.mSavingModel);
    }
};

QV_TEST_MAIN(tst_save)

} // namespace tests_save
#include "tst_save.moc"
