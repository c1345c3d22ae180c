// Opening a model file as the open command opens it, on a model alone: the
// stages, the login, the participant's rows, the data writers, and what the
// reset before a load keeps.
#include "QvTest.h"
#include "ModelFixture.h"
#include "NullHostsLoading.h"
#include "LoadModels.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/LoadRead.h"
#include "hierarchy/LoadTreeControl.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tree/TreeControl.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

namespace tests_load {

using namespace load_models;

namespace {

// The model with every kind of row, made as name and loaded as the open
// command loads it; p scripts the load's prompts (none are expected).
struct RichModelLoaded {
    // Members are built in this order, and the tests unpack them by position with auto &[path, p,
    // f]. The file must exist and the prompt script must be in place before f loads, so the load
    // waits for the constructor's body.
    QString path;
    QvTest::Prompts p;
    QvTest::LoadedModel f;
    explicit RichModelLoaded(const QString &name) : path(makeModel(name, richModel)) { f.load(path); }
};

} // namespace

// Nearly all the tests here write their own file, load it through LoadedModel and compare the
// model's collections with what was stored. The reset test is the exception: it calls Initialize
// on a model that has no file.
class tst_load : public QObject {
    Q_OBJECT
private slots:
    void readsEveryTable();
    void rowsReadInPlaceMatchTheRecordset();
    void optionalAndRepairedProperties();
    void newParticipantRegisters();
    void participantRowsAndNextNodeRepair();
    void participantRowsFailureKeepsCollections();
    void resetKeepsParticipantOnlyWhenItShould_data();
    void resetKeepsParticipantOnlyWhenItShould();
    void writersOfDataAndValues();
    void writerFailureKeepsChangedMarks();
    void damagedDocumentDoesNotStopTheOpen();
    void overlongNamesAreShortenedAtTheOpen();
};

void tst_load::readsEveryTable() {
    RichModelLoaded loaded(QStringLiteral("rich"));
    // The bindings are references into loaded, so path, p and f stay valid only while loaded is in
    // scope.
    auto &[path, p, f] = loaded;
    ModelContext &m = f.model;
    QV_VERIFY_PROMPTS(p);

    // Hierarchy, in stored order; names right-trimmed; the goal has no parent.
    QCOMPARE(LoadTree::KeysInOrder(*TreeViews::mtv(m)), (QStringList{"N1", "N2", "N7", "N3"}));
    QCOMPARE(m.mcNodeDefs.Item("N1").NodeName, QStringLiteral("Pick a car"));
    QCOMPARE(m.mcNodeDefs.Item("N1").Parent, QString());
    QCOMPARE(m.mcNodeDefs.Item("N2").NodeName, QStringLiteral("Cost"));
    QCOMPARE(m.mcNodeDefs.Item("N2").Top, 1500);
    QCOMPARE(m.mcNodeDefs.Item("N3").NodeName, QString());
    QVERIFY(m.mcNodeDefs.Item("N3").ProtectedJudgments);
    QCOMPARE(m.mcNodeDefs.Item("N7").Parent, QStringLiteral("N2"));
    QCOMPARE(m.mNodeNameFieldSize, qint16(255));
    // Trash can: reachable plexes only, after the hierarchy.
    QCOMPARE(LoadTree::KeysInOrder(*TreeViews::mtvTrash(m)), (QStringList{"T1", "N9", "N12"}));
    QCOMPARE(TreeViews::mtvTrash(m)->Nodes("N9").Text(), QStringLiteral("Old"));
    // The two trees hold seven keys but there are six definitions, so one tree key has none. The
    // hierarchy accounts for N1, N2, N7 and N3, and N9 is one of the remaining two.
    QCOMPARE(m.mcNodeDefs.Count(), 6);
    QCOMPARE(m.mcNodeDefs.KeyAt(5), QStringLiteral("N9"));
    QVERIFY(!m.mcNodeDefs.Exists("N20"));

    // Alternatives: the active ones in global order, unknown ones dropped, no keys.
    QCOMPARE(m.mcAltsGlobal.Count(), 3);
    QCOMPARE(m.mcAltsGlobal.Item("A1").MID, QStringLiteral("m1"));
    QVERIFY(!m.mMIDExists);   // the last one has none
    QCOMPARE(m.mcAltsActive.Count(), 2);
    QCOMPARE(m.mcAltsActive.Item(1), QStringLiteral("A1"));
    QCOMPARE(m.mcAltsActive.Item(2), QStringLiteral("A3"));
    // The entries can be reached by position only: Item(1) gives A1, yet A1 is not a key.
    QVERIFY(!m.mcAltsActive.Exists("A1"));
    // Column definitions and user-defined columns.
    QCOMPARE(m.mcGridColsDefs.Count(), 2);
    QCOMPARE(m.mcGridColsDefs.Item("N7").ColumnDataType, qint16(3));
    // The objective and the outside field's type are kept, so a save writes them back.
    QCOMPARE(m.mcGridColsDefs.Item("N7").ExFieldDataType, qint16(3));
    QCOMPARE(m.mcGridColsDefs.Item("N7").WRT, QStringLiteral("N7"));
    QCOMPARE(m.mcGridColsDefs.Item("U1").ColumnDataType, qint16(8));
    QCOMPARE(m.mcGridColsDefs.Item("U1").ColumnName, QStringLiteral("Code"));
    QVERIFY(m.mcGridColsDefs.Item("U1").UserDefined);
    QVERIFY(m.mMappingExists);
    QVERIFY(m.mUDColsExist);
    // This key has a 0 in front of alternative A1 and column U1, unlike the alternative data
    // further down, whose key is just alternative and node, as in A1N7.
    QCOMPARE(m.mcUDColsData.Item("0A1U1").Data, QStringLiteral("x1"));
    // Formulas, intensities, pros and cons.
    QCOMPARE(m.mcLLcritFormulas.Item("N3").LE, QString());
    QCOMPARE(m.mcLLcritFormulas.Item("N3").High, QStringLiteral("10"));
    QVERIFY(m.mGlobalMustsFlag);
    QCOMPARE(m.mcIntensities.Count(), 2);
    // The key joins the node and the intensity: N7 and I2.
    QCOMPARE(m.mcLLcritIntensities.Item("N7I2").StepGE, 1.5);
    QVERIFY(m.mcLLcritIntensities.Item("N7I2").Dormant);
    QCOMPARE(m.mcProCons.Count(), 2);
    // The text "3" is looked up as a key and not as a position, since the collection holds two
    // entries.
    const cPC &pro = m.mcProCons.Item("3");
    QCOMPARE(pro.PC4A, qint16(12));
    QCOMPARE(pro.PCtype, QStringLiteral("PRO"));
    QCOMPARE(pro.Top, 10);
    QCOMPARE(pro.Left, 12);
    QCOMPARE(m.mcProCons.Item("4").PCtype, QString());
    QVERIFY(m.mcProCons.Item("4").InHierarchy);

    // Participant 0's rows.
    QCOMPARE(m.mcNodeinfo.Item("N1").Lpriority, 1.0);
    QCOMPARE(m.mcNodeinfo.Item("N2").Lpriority, 0.0);
    QVERIFY(m.mcNodeinfo.Item("N2").Assessed);
    QCOMPARE(m.mcNodeinfo.Item("N2").jMode, QStringLiteral("V"));
    QCOMPARE(m.mcNodeinfo.Item("N9").Lpriority, 0.5);
    QVERIFY(!m.mcNodeinfo.Item("N9").Dormant);
    QCOMPARE(m.mcJudgments.Count(), 1);
    QCOMPARE(m.mcJudgments.Item("N1N2N3").j, 3.0);
    QCOMPARE(m.mcAltsPrty.Item("A1N7").Lpriority, 0.6);
    QCOMPARE(m.mcAltsData.Item("A1N7").Data, QStringLiteral("12"));
    QCOMPARE(m.mcAltsValues.Item("A1N7").Value, 0.75);
    QVERIFY(!m.mcAltsValues.Item("A1N7").Changed);
    // Next free numbers stay above what is in use.
    QCOMPARE(m.mNextNodeID, 21);
    QCOMPARE(m.mNextAltID, 4);
    QCOMPARE(m.mNextIntensID, 3);
    QCOMPARE(m.mNextUDColID, qint16(2));
    QCOMPARE(m.mNextProConID, 5);
}

// The open reads its large tables in place from the statement. Every stored
// form a file can hold (texts, whole numbers, reals, blobs and Null in
// columns without a type, keys in either case) reads into the collections
// as the record set read it, field for field.
void tst_load::rowsReadInPlaceMatchTheRecordset() {
    // The callback fills the file before it is loaded. richModel supplies the tables that are not
    // replaced below, so the load still finds a complete model.
    const QString path = makeModel(QStringLiteral("inplace"), [](db::Connection &cn) {
        richModel(cn);
        // Columns without a type keep each value in the form it was given.
        const QStringList tables = {
            "NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode, topp, Leftt)",
            "AltsGlobal (SOrder, AID, AltName, Infeasible, MID, UDAID)",
            "AltsActive (AID)",
            "NodeInfo (PID, NID, Note, Tag, Dormant, Lpriority, Assessed, Eigenvalue, NumMissing, JMode, JType, JQMode, InverseData, WhatIfMode)",
            "Judgments (PID, WRT, N1, N2, J, Note)",
            "AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant)",
            "AltsData (PID, AID, WRT, DATA, Note)",
            "AltsValues (PID, AID, WRT, ALTVALUE)"};
        // Each string is the tail of a CREATE TABLE statement, and the part before its first space
        // is the table's name, so "AltsActive (AID)" drops and recreates AltsActive. The old
        // tables have to go because a declared column type would convert the values on insertion.
        for (const QString &t : tables) {
            cn.Execute(QStringLiteral("DROP TABLE ") + t.section(QLatin1Char(' '), 0, 0));
            cn.Execute(QStringLiteral("CREATE TABLE ") + t);
        }
        // The rows mix forms within one column: a name stored as the number 7, positions as a
        // real, a text, a blob and Null, and flags as texts and numbers. The trailing blanks of
        // 'Goal  ' test the trimming, and 'maybe' is a flag that cannot be read as one.
        cn.Execute(QStringLiteral("INSERT INTO NodeDefs VALUES (1, 'N1', 'Goal  ', NULL, 0, 'true', 'maybe', 12.7, '15'), "
                                  "(2, 'N2', 7, 'N1', -1, 0, 1, NULL, X'3132'), (3, 'N7', 'Safety', 'N2', 0, 0, 0, NULL, NULL), "
                                  "(4, 'N3', 'Été', 'N1', 'False', 2.0, NULL, '1e3', 3)"));
        cn.Execute(QStringLiteral("INSERT INTO AltsGlobal VALUES (1, 'A1', 'One', 'TRUE', 12, 1.5), (2, 'A2', 2, 0, NULL, NULL), "
                                  "(3, 'A3', 'Three', 0.0, 'm3', 'u3')"));
        // A3 is inserted first on purpose. The collection must still begin with A1, because the
        // order comes from AltsGlobal.
        cn.Execute(QStringLiteral("INSERT INTO AltsActive VALUES ('A3'), ('A1')"));
        // N1 is stored with priority 0.5 but has to load as 1.0. The last row repeats the key N2
        // in lower case and must not replace the first one.
        cn.Execute(QStringLiteral("INSERT INTO NodeInfo VALUES (0, 'N1', NULL, '', 0, 0.5, 0, NULL, NULL, '', '', '', 0, 0), "
                                  "(0, 'N2', 'a note', '', 'True', '0.25', 'false', 4, 2.0, 1, 'P', NULL, -1, '0'), "
                                  "(0, 'N3', X'C3A9', '', 1, 1e20, 1, '2.5', '3', 'G', 1.5, 'x', 0, 0), "
                                  "(0, 'n2', 'second of a key', '', 0, 0, 0, 0, 0, '', '', '', 0, 0)"));
        cn.Execute(QStringLiteral("INSERT INTO Judgments VALUES (0, 'N1', 'N2', 'N3', '3', X'6E'), (0, 'N2', 'N3', 'N4', 0.1, NULL), "
                                  "(0, 'N1', 'N3', 'N9', 9, 'a longer note than sixteen bytes')"));
        cn.Execute(QStringLiteral("INSERT INTO AltsPrty VALUES (0, 'A1', 'N2', NULL, '0.6', 'False'), (0, 'A2', 'N2', 5, 1, -1)"));
        QStringList data, values;
        // The remainder and the quotient of i by 3 together identify i, so the 40 rows have 40
        // different keys. For i = 10 the remainder 1 gives A2 and the quotient 3 gives N5, with
        // the value forms.at(0), which is 1e20.
        for (int i = 1; i <= 40; ++i) {
            // Keys that repeat down their column, and values of every form.
            const QString aid = QStringLiteral("'A%1'").arg(i % 3 + 1);
            const QString wrt = QStringLiteral("'N%1'").arg(i / 3 + 2);
            const QStringList forms = {"1e20", "0.1", "7", "X'C3A9'", "NULL", "'twenty characters..'", "'Zürich'", "-0.0", "''", "'12'"};
            const QString v = forms.at(i % forms.size());
            // The note is Null except in each fourth row, where it repeats the value. For i = 4
            // both columns hold NULL, and for i = 8 both hold an empty text.
            data << QStringLiteral("(0, %1, %2, %3, %4)").arg(aid, wrt, v, i % 4 ? QStringLiteral("NULL") : v);
            // Eight forms against ten above, so the two lists drift apart as i grows. 'n/a' comes
            // up at i = 1, 9, 17, 25 and 33 and is the one that is not a number.
            const QStringList numbers = {"'0.5'", "'n/a'", "3", "2.25", "NULL", "X'31'", "'1e2'", "' 4'"};
            values << QStringLiteral("(0, %1, %2, %3)").arg(aid, wrt, numbers.at(i % numbers.size()));
        }
        // These rows test the keys. A number in AID must still form a key, the row with two Nulls
        // gives an empty key and is left out, and the row of participant 1 falls outside the PID =
        // 0 selection.
        data << QStringLiteral("(0, 'a1', 'n2', 'same key, other case', NULL)") << QStringLiteral("(0, 5, 'N2', 'a number key', NULL)")
             << QStringLiteral("(0, NULL, NULL, 'no key', NULL)") << QStringLiteral("(1, 'A1', 'N2', 'another participant', NULL)");
        // 'a2' with N2 repeats, in lower case, the key of the row for i = 1 (1 % 3 + 1 = 2 and 1 /
        // 3 + 2 = 2). The 5.5 shows that a real can serve as a key part too.
        values << QStringLiteral("(0, 'a2', 'N2', 9)") << QStringLiteral("(0, 5.5, 'N2', 1)");
        cn.Execute(QStringLiteral("INSERT INTO AltsData VALUES ") + data.join(QStringLiteral(", ")));
        cn.Execute(QStringLiteral("INSERT INTO AltsValues VALUES ") + values.join(QStringLiteral(", ")));
    });
    QvTest::Prompts p;
    QvTest::LoadedModel f;
    ModelContext &m = f.model;
    f.load(path);
    QV_VERIFY_PROMPTS(p);
    // The load leaves its connection open, and the comparison below reads the same file again
    // through it.
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    db::Connection &cn = *m.mAdoCn;
    using namespace LoadRead;
    // Runs the callback once for each row of the query. A failed QCOMPARE inside a callback
    // returns from that callback alone: the failure is recorded, but the loop and the rest of the
    // test go on.
    auto each = [&](const QString &sql, const std::function<void(db::Recordset &)> &row) {
        db::Recordset rs;
        rs.Open(sql, cn);
        for (; !rs.eof(); rs.MoveNext()) row(rs);
    };
    // The fallback goes in through d and comes back unchanged when optionalNumber writes nothing
    // to it.
    auto optional = [](db::Recordset &rs, const char *c, double fallback) {
        double d = fallback;
        optionalNumber(rs, QString::fromLatin1(c), d);
        return d;
    };

    // The record set's reading of each table, as the open read them before.
    int rows = 0;
    // The definition is fetched by key, so this part checks the fields and not the order. The
    // counter is needed because a query without rows would otherwise pass with nothing compared.
    each(QStringLiteral("Select * from NodeDefs order by sOrder"), [&](db::Recordset &rs) {
        const NodeDefs &d = m.mcNodeDefs.Item(requiredText(rs, "NID"));
        // Blanks are cut from the right end only, so 'Goal  ' is expected as "Goal". A blank at
        // the start or inside a name would stay.
        QString name = text(rs, "NodeName");
        while (name.endsWith(QLatin1Char(' '))) name.chop(1);
        QCOMPARE(d.NodeName, name);
        QCOMPARE(d.Parent, text(rs, "Parent"));
        QCOMPARE(d.ProtectedJudgments, boolean(rs, "ProtectedJudgments"));
        QCOMPARE(d.StructuralAdjust, boolean(rs, "StructuralAdjust"));
        // This flag is read more leniently than the two above. Null leaves it false, and so does a
        // QvError from toBoolean, so one unreadable value such as 'maybe' does not stop the open.
        bool enforce = false;
        try { if (!raw(rs, "EnforceMode").isNull()) enforce = toBoolean(raw(rs, "EnforceMode"), "EnforceMode"); } catch (const QvError &) {}
        QCOMPARE(d.EnforceMode, enforce);
        // The position is taken as text, turned into a single and then into a whole number. The C
        // locale keeps the point as decimal sign on every system, which matters for stored values
        // such as 12.7.
        QCOMPARE(d.Top, qint32(Conv::CLng(double(Globals::fcnToSingle(text(rs, "topp"), QLocale::c())))));
        QCOMPARE(d.Left, qint32(Conv::CLng(double(Globals::fcnToSingle(text(rs, "Leftt"), QLocale::c())))));
        ++rows;
    });
    QCOMPARE(rows, 4);
    rows = 0;
    each(QStringLiteral("Select * from AltsGlobal order by sOrder"), [&](db::Recordset &rs) {
        // The counter is raised before use because positions start at 1. Matching by position also
        // proves that the alternatives were loaded in SOrder.
        const AltGlobal &a = m.mcAltsGlobal.Item(++rows);
        QCOMPARE(a.AID, requiredText(rs, "AID"));
        QCOMPARE(a.AltName, requiredText(rs, "AltName"));
        QCOMPARE(a.Infeasible, boolean(rs, "Infeasible"));
        QCOMPARE(a.MID, text(rs, "MID"));
        QCOMPARE(a.UDAID, text(rs, "UDAID"));
    });
    QCOMPARE(m.mcAltsGlobal.Count(), 3);
    QCOMPARE(m.mcAltsActive.Count(), 2);
    QCOMPARE(m.mcAltsActive.Item(1), QStringLiteral("A1"));

    rows = 0;
    each(QStringLiteral("select * from NodeInfo where PID = 0"), [&](db::Recordset &rs) {
        const QString nid = requiredText(rs, "NID");
        // QString's == tells the cases apart, so this skips the lower-case row alone. Compared
        // with the record kept for N2, that row would fail on its note. Three of the four stored
        // rows are left to count.
        if (nid == QLatin1String("n2")) return;   // the first row of a key stands
        const NodeInfo &n = m.mcNodeinfo.Item(nid);
        QCOMPARE(n.Note, text(rs, "Note"));
        QCOMPARE(n.Dormant, boolean(rs, "Dormant"));
        // The goal's priority is 1.0 whatever the file holds, here 0.5. The other nodes take the
        // stored number, or 0 when there is none.
        QCOMPARE(n.Lpriority, nid == QLatin1String("N1") ? 1.0 : optional(rs, "Lpriority", 0));
        QCOMPARE(n.Assessed, boolean(rs, "Assessed"));
        QCOMPARE(n.EigenValue, optional(rs, "EigenValue", 0));
        QCOMPARE(n.numMissing, qint16(optional(rs, "numMissing", 0)));
        QCOMPARE(n.jMode, text(rs, "jMode"));
        QCOMPARE(n.jType, text(rs, "jType"));
        QCOMPARE(n.jQMode, text(rs, "jQMode"));
        QCOMPARE(n.InverseData, boolean(rs, "InverseData"));
        QCOMPARE(n.WhatifMode, boolean(rs, "WhatifMode"));
        ++rows;
    });
    QCOMPARE(rows, 3);
    QCOMPARE(m.mcNodeinfo.Item("N2").Note, QStringLiteral("a note"));
    rows = 0;
    each(QStringLiteral("select * from Judgments where PID = 0"), [&](db::Recordset &rs) {
        // A judgment's key is WRT, N1 and N2 run together, so the first stored row is found under
        // N1N2N3.
        const Judgment &j = m.mcJudgments.Item(requiredText(rs, "WRT") + requiredText(rs, "N1") + requiredText(rs, "N2"));
        QCOMPARE(j.j, number(rs, "j"));
        QCOMPARE(j.PID, text(rs, "PID"));
        QCOMPARE(j.Note, text(rs, "Note"));
        ++rows;
    });
    // The callback shows that each stored row reached the collection, and the equal counts show
    // that the collection holds nothing more.
    QCOMPARE(m.mcJudgments.Count(), rows);
    rows = 0;
    each(QStringLiteral("select * from AltsPrty where PID = 0"), [&](db::Recordset &rs) {
        const AltPrty &a = m.mcAltsPrty.Item(requiredText(rs, "AID") + requiredText(rs, "WRT"));
        QCOMPARE(a.Note, text(rs, "Note"));
        QCOMPARE(a.Lpriority, number(rs, "Lpriority"));
        QCOMPARE(a.Dormant, boolean(rs, "Dormant"));
        ++rows;
    });
    QCOMPARE(m.mcAltsPrty.Count(), rows);

    // Data and values: the first row of each key, in the order read.
    cAltData data;
    each(QStringLiteral("Select * from AltsData where PID = 0"), [&](db::Recordset &rs) {
        AltData a;
        a.AID = text(rs, "AID");
        a.WRT = text(rs, "WRT");
        a.Data = text(rs, "Data");
        a.Note = text(rs, "Note");
        const QString key = a.AID + a.WRT;
        // Rows without a key are left out, and a key that is already there keeps its first row.
        // Exists has to be asked before Add for that.
        if (!key.isEmpty() && !data.Exists(key)) data.Add(a, key);
    });
    QCOMPARE(m.mcAltsData.Count(), data.Count());
    for (int i = 1; i <= data.Count(); ++i) {
        // Both sides are read by position, so a row in the wrong place fails even when its key and
        // data are right.
        const AltData &a = m.mcAltsData.Item(i), &b = data.Item(i);
        QCOMPARE(a.AID, b.AID);
        QCOMPARE(a.WRT, b.WRT);
        QCOMPARE(a.Data, b.Data);
        // QString compares a null and an empty string as equal, so the line above cannot tell them
        // apart. This check makes sure the in-place reading makes the same distinction as the
        // record set.
        QCOMPARE(a.Data.isNull(), b.Data.isNull());
        QCOMPARE(a.Note, b.Note);
    }
    // This is the row for i = 10, stored as the real 1e20. It pins down the text form of a real,
    // which the comparison above would miss if both readings changed together.
    QCOMPARE(m.mcAltsData.Item("A2N5").Data, QStringLiteral("1e+20"));
    cAltValues values;
    each(QStringLiteral("Select * from AltsValues where PID = 0"), [&](db::Recordset &rs) {
        AltValue v;
        v.AID = text(rs, "AID");
        v.WRT = text(rs, "WRT");
        // A text that is no number, such as 'n/a', raises an error that is swallowed here. The row
        // stays in the collection with the value a new AltValue starts with.
        try { optionalNumber(rs, QStringLiteral("AltValue"), v.Value); } catch (const QvError &) {}
        const QString key = v.AID + v.WRT;
        if (!key.isEmpty() && !values.Exists(key)) values.Add(v, key);
    });
    QCOMPARE(m.mcAltsValues.Count(), values.Count());
    for (int i = 1; i <= values.Count(); ++i) {
        QCOMPARE(m.mcAltsValues.Item(i).AID, values.Item(i).AID);
        QCOMPARE(m.mcAltsValues.Item(i).WRT, values.Item(i).WRT);
        QCOMPARE(m.mcAltsValues.Item(i).Value, values.Item(i).Value);
    }
}

void tst_load::optionalAndRepairedProperties() {
    // The small model is damaged in several ways at once: the version is removed from both places
    // that hold it, one next number is deleted, one is 0 and one is not a number. The load has to
    // supply a usable value for each without asking.
    const QString path = makeModel(QStringLiteral("props"), [](db::Connection &cn) {
        cn.Execute(QStringLiteral("UPDATE Properties SET Version = NULL"));
        cn.Execute(QStringLiteral("DELETE FROM MProperties WHERE PropertyName IN ('NextUDColID', 'Version')"));
        setProp(cn, "NextPersonID", "0");
        setProp(cn, "NextProConID", "abc");
        setProp(cn, "SynIdeal", "1");
    });
    QvTest::Prompts p;
    QvTest::LoadedModel f;
    ModelContext &m = f.model;
    f.load(path);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(TreeViews::mtv(m)->NodeCount(), 1);
    // With neither stored version left, the model falls back to this one.
    QCOMPARE(m.mVersion, QStringLiteral("3.01"));
    // Numbering starts at 1. The stored 0, the unreadable "abc" and the deleted NextUDColID all
    // end up there.
    QCOMPARE(m.mNextPersonID, 1);
    QCOMPARE(m.mNextProConID, 1);
    QCOMPARE(m.mNextUDColID, qint16(1));
    QCOMPARE(m.mposUDAID, qint16(0));
    QCOMPARE(m.mSynIdeal, qint16(1));
}

void tst_load::newParticipantRegisters() {
    const QString path = makeModel(QStringLiteral("register"), [](db::Connection &cn) {
        addPerson(cn, 2, QStringLiteral("bob"));
        addPerson(cn, 7, QStringLiteral("eve"));    // above the stored next number
        setProp(cn, "NextPersonID", "5");
        setProp(cn, "OpenOption", "2");
        setProp(cn, "NewUserPassword", "Club");     // an older model's clear registration password
        setProp(cn, "CopyToPartcipantOption", "4");
        // Participant 0 gets one datum and an assessed mark, so that there is something to copy,
        // or to leave behind, when the two copy questions are answered.
        cn.Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (0, 'A1', 'N1', '9')"));
        cn.Execute(QStringLiteral("UPDATE NodeInfo SET Assessed = -1 WHERE PID = 0"));
    });
    QvTest::Prompts p;
    // The answers follow the order of the login: name, model password, own password twice, then
    // the two copy questions. "Ann" is not in the file, which starts the registration. After the
    // wrong password the question comes again, and "CLUB" is accepted for the stored "Club", so
    // case does not count.
    p->expectInput(QStringLiteral("Ann"), QStringLiteral("Enter name"));
    p->expectInput(QStringLiteral("wrong"), QStringLiteral("Enter Model Password"));
    p->expectMessage(Prompt::vbOK, QStringLiteral("The password is not correct. Try again."));
    p->expectInput(QStringLiteral("CLUB"), QStringLiteral("Enter Model Password"));
    p->expectInput(QStringLiteral("pass"), QStringLiteral("Enter new user password"));
    p->expectInput(QStringLiteral("pass"), QStringLiteral("Verify"));
    p->expectMessage(Prompt::vbNo, QStringLiteral("Copy Existing Judgments"));
    p->expectMessage(Prompt::vbYes, QStringLiteral("Copy Any Existing Data"));
    QvTest::LoadedModel f;
    ModelContext &m = f.model;
    f.load(path);
    QV_VERIFY_PROMPTS(p);
    // The stored next number is 5, but participant 7 exists, so the new one gets 7 + 1 = 8 and the
    // next number becomes 9. Using the stored number as it stands would in time hand out 7 twice.
    QCOMPARE(m.mPID, 8.0f);
    QCOMPARE(m.mcBackups.Count(), 0);   // only the facilitator gets a revert point
    QCOMPARE(m.mNextPersonID, 9);
    QVERIFY(!m.mFacilitator);
    // The data question was answered with yes, so participant 0's datum is now among the new
    // participant's rows.
    QCOMPARE(m.mcAltsData.Item("A1N1").Data, QStringLiteral("9"));
    // Judgments and priorities were not copied (the model view may hold a blank record).
    QVERIFY(!m.mcNodeinfo.Exists("N1") || !m.mcNodeinfo.Item("N1").Assessed);

    db::Recordset rs;
    // The registration must be in the file as well as in memory, so the new row is read back
    // through the model's connection.
    rs.Open(QStringLiteral("select * from People where PID = 8"), *m.mAdoCn);
    QVERIFY(!rs.eof());
    QCOMPARE(rs.value("PersonName").toString(), QStringLiteral("Ann"));
    QCOMPARE(rs.value("Keypad").toInt(), 8);
    QCOMPARE(rs.value("Wave").toInt(), 1);
    QVERIFY(rs.value("Participating").toInt() != 0);
    // The password is stored as a hash. It was entered as "pass" and matches "PASS", so passwords
    // are compared without regard to case.
    const QString stored = rs.value("Password").toString();
    QVERIFY(Globals::fcnIsPasswordHash(stored));
    QVERIFY(Globals::fcnPasswordMatches(QStringLiteral("PASS"), stored));
}

void tst_load::participantRowsAndNextNodeRepair() {
    const QString path = makeModel(QStringLiteral("indiv"), [](db::Connection &cn) {
        richModel(cn);
        setProp(cn, "NextNodeID", "5");
        // Participant 3 has this single row, with Null in the three number columns, so the load
        // below shows both the defaults and that the previous participant's rows are gone.
        cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Assessed, InverseData, WhatIfMode, Lpriority, "
                                  "Eigenvalue, NumMissing) VALUES (3, 'N2', -1, 0, 0, 0, NULL, NULL, NULL)"));
    });
    QvTest::Prompts p;
    QvTest::LoadedModel f;
    ModelContext &m = f.model;
    f.load(path);
    QV_VERIFY_PROMPTS(p);
    // N20 sits unreachable in the trash table; N12 is the highest node in use.
    QCOMPARE(m.mNextNodeID, 13);
    QFile log(Globals::fcnLogFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains(
        QStringLiteral(" loadIndivInfo: The fix was made to the NextNodeID for node N12")));

    // Loading another participant's rows replaces the collections but not the login: mPID stays 0.
    // One node record is left, and the judgments and data of participant 0 are gone.
    m.loadIndivInfo(3);
    QCOMPARE(m.mPID, 0.0f);
    QCOMPARE(m.mcNodeinfo.Count(), 1);
    QVERIFY(m.mcNodeinfo.Item("N2").Dormant);
    QCOMPARE(m.mcNodeinfo.Item("N2").EigenValue, 0.0);
    QCOMPARE(m.mcJudgments.Count(), 0);
    QCOMPARE(m.mcAltsData.Count(), 0);
    QVERIFY(!m.mFlxDataUpToDate);
    m.loadIndivInfo(2);
    // The same judgment is 3.0 for participant 0 and 5.0 for participant 2, so the value tells
    // whose rows are loaded.
    QCOMPARE(m.mcJudgments.Item("N1N2N3").j, 5.0);
    QCOMPARE(m.mNextNodeID, 13);
}

void tst_load::participantRowsFailureKeepsCollections() {
    RichModelLoaded loaded(QStringLiteral("indivfail"));
    auto &[path, p, f] = loaded;
    ModelContext &m = f.model;
    QV_VERIFY_PROMPTS(p);
    // With one of its tables gone the load must fail partway. Participant 0's judgment must then
    // still read 3.0 and not participant 2's 5.0, so rows already read may not replace the
    // collections until the whole load has succeeded.
    m.mAdoCn->Execute(QStringLiteral("DROP TABLE AltsPrty"));
    QVERIFY_THROWS_EXCEPTION(QvError, m.loadIndivInfo(2));
    QCOMPARE(m.mcJudgments.Item("N1N2N3").j, 3.0);
    QCOMPARE(m.mcAltsData.Count(), 1);
}

void tst_load::resetKeepsParticipantOnlyWhenItShould_data() {
    QTest::addColumn<bool>("modelShown");
    QTest::addColumn<int>("revertTo");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<float>("pid");
    QTest::addColumn<QString>("password");
    // Before the reset each row has participant 2 and the password "pw", and the last two columns
    // say what is left of them. Showing a model clears both, a trusted host saves the password
    // alone, and a revert or an empty tree saves both.
    QTest::newRow("model shown") << true << 0 << false << 0.0f << "";
    QTest::newRow("trusted host keeps its password") << true << 0 << true << 0.0f << "pw";
    QTest::newRow("revert keeps both") << true << 3 << false << 2.0f << "pw";
    QTest::newRow("empty tree keeps both") << false << 0 << false << 2.0f << "pw";
}

void tst_load::resetKeepsParticipantOnlyWhenItShould() {
    QFETCH(bool, modelShown);
    QFETCH(int, revertTo);
    QFETCH(bool, trusted);
    QFETCH(float, pid);
    QFETCH(QString, password);
    // The token has to be saved before the reset looks for it. The trusted row gives
    // mSessionParent this same token, the others a different text.
    Registry::subSaveSetting(QStringLiteral("Option"), QStringLiteral("TrustedHostToken"), QStringLiteral("QVHOST00011"));
    QvTest::LoadedModel f;
    ModelContext &m = f.model;
    // The first Initialize only prepares a clean model. The lines after it put the model into a
    // used state, and the second Initialize is the one being tested.
    f.Initialize();
    // A node in the tree is what makes the reset see a model as shown. Without it the participant
    // and password are kept.
    if (modelShown) LoadTree::AddNode(*TreeViews::mtv(m), QString(), QStringLiteral("N1"), QStringLiteral("Goal"));
    m.mPID = 2;
    m.mUserSuppliedPassword = QStringLiteral("pw");
    m.mRevertTo = revertTo;
    m.mSessionParent = trusted ? QStringLiteral("QVHOST00011") : QStringLiteral("other");
    m.mDbSource = 3;
    m.mOptAutoSave = true;
    m.store().mcJudgments.Add(Judgment{}, QStringLiteral("k"));
    m.changes().setUnsavedByHand(true);
    f.Initialize();
    QCOMPARE(m.mPID, pid);
    QCOMPARE(m.mUserSuppliedPassword, password);
    QCOMPARE(m.mcJudgments.Count(), 0);
    QCOMPARE(TreeViews::mtv(m)->NodeCount(), 0);
    // The reset also drops what belonged to the previous model: judgments, tree, the unsaved mark
    // and the autosave option. Numbering starts again at 1.
    QVERIFY(!m.mEditsNotInWorkingCopy);
    QVERIFY(m.mTVchanged);
    QVERIFY(!m.mOptAutoSave);
    QCOMPARE(m.mNextNodeID, 1);
    QCOMPARE(m.mposUDCol, qint16(5));
    Registry::subSaveSetting(QStringLiteral("Option"), QStringLiteral("TrustedHostToken"), QString());
}

void tst_load::writersOfDataAndValues() {
    RichModelLoaded loaded(QStringLiteral("writers"));
    auto &[path, p, f] = loaded;
    ModelContext &m = f.model;
    QV_VERIFY_PROMPTS(p);

    db::Connection &cn = *m.mAdoCn;
    // Reads the stored datum straight from the file, past the collections. It is null when
    // participant 0 has no row for the alternative.
    auto data = [&](const QString &aid) {
        return cn.Scalar(QStringLiteral("select DATA from AltsData where PID = 0 and AID = ?"), {aid});
    };
    db::Recordset rs;
    bool batch = true;

    // Delete and insert: a datum too long for its column is refused and the
    // stored one stays; the others are written.
    m.store().mcAltsData.Item("A1N7").Data = QStringLiteral("1234567890123456");
    m.store().mcAltsData.Item("A1N7").Changed = true;
    AltData b;
    b.AID = QStringLiteral("A2");
    b.WRT = QStringLiteral("N7");
    b.Data = QStringLiteral("7");
    b.Changed = true;
    m.store().mcAltsData.Add(b, QStringLiteral("A2N7"));
    m.mAltDataChanged = true;
    p->expectMessage(Prompt::vbOK, QStringLiteral("Invalid data for: A1 N7(1234567890123456)"));
    m.SaveAltDataAll(rs, batch);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(data("A1").toString(), QStringLiteral("12"));
    QCOMPARE(data("A2").toString(), QStringLiteral("7"));
    // The refused datum keeps its own mark, although the mark for the data as a whole is cleared
    // below. That is what lets a later save try it again.
    QVERIFY(m.mcAltsData.Item("A1N7").Changed);
    QVERIFY(!m.mcAltsData.Item("A2N7").Changed);
    QVERIFY(!m.mAltDataChanged);

    // Only the changed: a missing changed row is inserted, an unchanged one left alone.
    m.store().mcAltsData.Item("A1N7").Data = QStringLiteral("13");
    // This datum is added without a mark, so the save of changes must pass over it. The file then
    // has no row for A3.
    AltData c;
    c.AID = QStringLiteral("A3");
    c.WRT = QStringLiteral("N7");
    c.Data = QStringLiteral("4");
    m.store().mcAltsData.Add(c, QStringLiteral("A3N7"));
    batch = false;
    m.SaveAltDataOnlyChanged(rs, batch);
    QCOMPARE(data("A1").toString(), QStringLiteral("13"));
    QVERIFY(data("A3").isNull());
    for (const AltData &a : m.mcAltsData) QVERIFY(!a.Changed);

    m.store().mcAltsValues.Item("A1N7").Value = 0.5;
    m.store().mcAltsValues.Item("A1N7").Changed = true;
    m.mAltValuesChanged = true;
    m.SaveAltValuesOnlyChanged(rs, batch);
    QCOMPARE(cn.Scalar(QStringLiteral("select ALTVALUE from AltsValues where PID = 0 and AID = 'A1'")).toDouble(), 0.5);
    // Saving everything also removes what is no longer in the collection. With the collection
    // empty, no row may be left for participant 0.
    m.store().mcAltsValues.Clear();
    m.SaveAltValuesAll(rs, batch);
    QCOMPARE(cn.Scalar(QStringLiteral("select count(*) from AltsValues where PID = 0")).toInt(), 0);
    QCOMPARE(cn.Scalar(QStringLiteral("select count(*) from AltsValues")).toInt(), 0);
    QVERIFY(!m.mAltValuesChanged);
}

void tst_load::writerFailureKeepsChangedMarks() {
    RichModelLoaded loaded(QStringLiteral("writerfail"));
    auto &[path, p, f] = loaded;
    ModelContext &m = f.model;
    QV_VERIFY_PROMPTS(p);
    db::Connection &cn = *m.mAdoCn;
    // The second value cannot be stored: the first write is undone and both stay marked.
    AltValue bad;
    // The key is just "A2" because WRT is empty. This value is added after A1N7, so the writer has
    // already stored the good one when the bad one fails.
    bad.AID = QStringLiteral("A2");
    bad.WRT = QString();   // refused by the table
    bad.Changed = true;
    m.store().mcAltsValues.Item("A1N7").Value = 0.1;
    m.store().mcAltsValues.Item("A1N7").Changed = true;
    m.store().mcAltsValues.Add(bad, QStringLiteral("A2"));
    db::Recordset rs;
    bool batch = true;
    // Both writes have to be one unit. The file must still hold 0.75 and not 0.1, and both marks
    // must survive, or a later save would pass over a value that never reached the file.
    QVERIFY_THROWS_EXCEPTION(QvError, m.SaveAltValuesOnlyChanged(rs, batch));
    QVERIFY(m.mcAltsValues.Item("A1N7").Changed);
    QVERIFY(m.mcAltsValues.Item("A2").Changed);
    QCOMPARE(cn.Scalar(QStringLiteral("select ALTVALUE from AltsValues where AID = 'A1'")).toDouble(), 0.75);
}

// An information document whose RTF holds a number past every length (on
// every node, so the one shown after the login is among them): the model
// opens and shows what the document holds.
void tst_load::damagedDocumentDoesNotStopTheOpen() {
    const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("rtfnumber")) + QStringLiteral("/Sample.ahp"));
    {
        // The inner block closes this connection before the model opens the file.
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        cn.Execute(QStringLiteral("DELETE FROM Documents"));
        // INSERT with SELECT gives each node its own copy of the document. In RTF, \bin is
        // followed by the number of raw bytes to come, and 2147483647 is the largest signed 32-bit
        // number, far more than the few characters left.
        cn.Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC) SELECT NID, ? FROM NodeDefs"),
                   {QStringLiteral("{\\rtf1\\ansi\\deff0 The office lease \\bin2147483647 x}")});
    }
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    QvTest::LoadedModel f;
    ModelContext &m = f.model;
    f.load(path);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    m.mAdoCn.reset();
}

using QvTest::sortedDump;

// A file whose names pass the model's limits (written past the file's own
// checks): the open shortens them in memory and names each, the file stays
// as it was until the save, and then every save goes through.
void tst_load::overlongNamesAreShortenedAtTheOpen() {
    const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("overlong")) + QStringLiteral("/Sample.ahp"));
    {
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        // Applies to this connection alone and lets the updates below store names that the tables'
        // own checks would reject.
        cn.Execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = 'N2'"), {QString(10000, 'n')});
        cn.Execute(QStringLiteral("UPDATE AltsGlobal SET AltName = ? WHERE AID = 'A1'"), {QString(10000, 'a')});
        cn.Execute(QStringLiteral("UPDATE People SET PersonName = ? WHERE PID = 0"), {QString(10000, 'p')});
    }
    // Both the bytes and the contents are recorded, because the open must not write the shortened
    // names to the file.
    const QByteArray before = fileHash(path);
    const QString dump = sortedDump(path);
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    // One message covers all three names: one node, one alternative and one participant.
    p->expectMessage(Prompt::vbOK, QStringLiteral("3 names were longer than the model allows and were shortened"));
    QvTest::LoadedModel f;
    ModelContext &m = f.model;
    f.load(path);
    QV_VERIFY_PROMPTS(p);
    const QString told = p->asked().last().text;
    // For each name the message gives the kind, the key, the beginning and the original length.
    // The size check below makes sure that the 10000 characters are not quoted in full.
    for (const char *named : {"node N2 \"nnnn", "alternative A1 \"aaaa", "participant 0 \"pppp", "(10000 characters)"})
        QVERIFY2(told.contains(QLatin1String(named)), qPrintable(told));
    QVERIFY2(told.size() < 2000, qPrintable(told));
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    QCOMPARE(fileHash(path), before);
    QCOMPARE(sortedDump(path), dump);
    // Shortening counts as an edit that the file does not have yet, so the model is marked as
    // unsaved right after the open.
    QVERIFY(m.mEditsNotInWorkingCopy);
    // Nodes and alternatives are cut to 255 characters, participants to 50, as the saved file
    // shows further down.
    QCOMPARE(m.mcNodeDefs.Item(QStringLiteral("N2")).NodeName, QString(255, 'n'));
    QCOMPARE(m.mcAltsGlobal.Item(QStringLiteral("A1")).AltName, QString(255, 'a'));
    QVERIFY(TreeViews::mtv(m)->Nodes(QStringLiteral("N2")).Text().size() < 300);

    // An alternative renamed and saved: the save goes through with the names shortened, and so does the next.
    m.store().mcAltsGlobal.Item(QStringLiteral("A2")).AltName = QStringLiteral("Renamed");
    m.changes().setUnsavedByHand(true);
    // The user changed A2 alone, but the save has to carry the three shortened names as well,
    // since the long ones would fail the table's checks.
    m.subFileSave();
    QVERIFY(!m.mEditsNotInWorkingCopy);
    {
        // A second connection reads the saved file while the model still has its own open, so it
        // is told not to hold a lock before it opens.
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.setHoldsLock(false);
        cn.Open();
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N2'")).toString(), QString(255, 'n'));
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT AltName FROM AltsGlobal WHERE AID = 'A1'")).toString(), QString(255, 'a'));
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT AltName FROM AltsGlobal WHERE AID = 'A2'")).toString(), QStringLiteral("Renamed"));
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT PersonName FROM People WHERE PID = 0")).toString(), QString(50, 'p'));
    }
    // A second save shows that the first left nothing behind that blocks the next. By then the
    // list of shortened participants must be empty.
    m.store().mcNodeDefs.Item(QStringLiteral("N3")).NodeName = QStringLiteral("Again");
    m.changes().setUnsavedByHand(true);
    m.subFileSave();
    QVERIFY(!m.mEditsNotInWorkingCopy);
    QVERIFY(m.mShortenedPeopleNames.isEmpty());
    m.mAdoCn.reset();
}

// The .moc file included at the end is needed because the class with Q_OBJECT is declared in this
// source file and not in a header.
QV_TEST_MAIN(tst_load)

} // namespace tests_load
#include "tst_load.moc"
