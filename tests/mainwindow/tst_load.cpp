// Opening a model file into the main window: the stages, the login, the
// participant's rows, the data writers, and what a failed load leaves.
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "WindowFixture.h"
#include "ModelFixture.h"

#include "automation/Application.h"
#include "automation/Session.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/LoadRead.h"
#include "hierarchy/LoadTreeControl.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/richtext/RichText.h"
#include "platform/tree/TreeControl.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>
#include <QProcess>
#include <functional>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_load {

namespace {

using Setup = std::function<void(db::Connection &)>;

using QvTest::fileHash;

// A model file made from the schema, then changed by the given statements.
QString makeModel(const QString &name, const Setup &setup = {}) {
    const QString path = QvTest::tempPath(name + QStringLiteral(".ahp"));
    QFile::remove(path);
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.Create();
    QvTest::createModelTablesWidePassword(cn);   // room for the stored password form
    if (setup) setup(cn);
    cn.Close();
    return path;
}

void setProp(db::Connection &cn, const QString &name, const QVariant &value) {
    cn.Execute(QStringLiteral("DELETE FROM MProperties WHERE PropertyName = ?"), {name});
    cn.Execute(QStringLiteral("INSERT INTO MProperties (PropertyName, PValue) VALUES (?, ?)"), {name, value});
}

void addPerson(db::Connection &cn, int pid, const QString &name, const QString &password = QString()) {
    cn.Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Password) VALUES (?, ?, ?, -1, ?)"),
               {pid, name, pid == 1 ? -1 : 0,
                password.isEmpty() ? QVariant(QString()) : QVariant(Globals::fcnScramblePassword(password))});
}

// The lines the log received since it had `from` bytes; each must end in LF alone.
QStringList logLinesSince(qint64 from) {
    QFile log(Globals::fcnLogFilePath());
    if (!log.open(QIODevice::ReadOnly) || !log.seek(from)) return {};
    const QString text = QString::fromUtf8(log.readAll());
    if (text.contains(QLatin1Char('\r')) || (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))) return {QStringLiteral("(not LF lines)")};
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
qint64 logSize() { return QFileInfo(Globals::fcnLogFilePath()).size(); }

// A window left blank: nothing of a model in it and no load in progress.
void verifyBlank(frmMain &w) {
    ModelContext &m = *modelOf(&w);
    QCOMPARE(m.mcNodeDefs.Count(), 0);
    QCOMPARE(m.mcNodeinfo.Count(), 0);
    QCOMPARE(m.mcAltsGlobal.Count(), 0);
    QCOMPARE(m.mcAltsActive.Count(), 0);
    QCOMPARE(m.mcLLcritFormulas.Count(), 0);
    QCOMPARE(m.mcIntensities.Count(), 0);
    QCOMPARE(m.mcProperties.Count(), 0);
    QVERIFY(TreeViews::mtv(m));
    QCOMPARE(TreeViews::mtv(m)->NodeCount(), 0);
    QVERIFY(!m.mAdoCn);
    QVERIFY(!m.mInsubFileLoad);
    QVERIFY(!m.mOpeningModel);
    QVERIFY(WindowParts::pCover(w)->isHidden());
}

// A model with every kind of row the load reads.
void richModel(db::Connection &cn) {
    cn.Execute(QStringLiteral("DELETE FROM NodeDefs"));
    auto node = [&](int order, const QString &nid, const QVariant &name, const QVariant &parent, const QVariant &top = {}) {
        cn.Execute(QStringLiteral("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, "
                                  "EnforceMode, topp) VALUES (?, ?, ?, ?, 0, ?, 0, ?)"),
                   {order, nid, name, parent, nid == QLatin1String("N3") ? -1 : 0, top});
    };
    node(1, "N1", "Pick a car", "ignored");
    node(2, "N2", "Cost   ", "N1", 1500);
    node(3, "N3", QVariant(), "N1");
    node(4, "N7", "Safety", "N2");
    auto trash = [&](const QString &nid, const QString &name, const QString &parent) {
        cn.Execute(QStringLiteral("INSERT INTO TrashNodeDefs (NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, "
                                  "EnforceMode) VALUES (?, ?, ?, 0, 0, 0)"),
                   {nid, name, parent});
    };
    trash("N9", "Old ", "T1");
    trash("N12", "Older", "N9");
    trash("N20", "Lost", "NX");
    auto alt = [&](int order, const QString &aid, const QString &name, const QVariant &mid) {
        cn.Execute(QStringLiteral("INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible, MID) VALUES (?, ?, ?, 0, ?)"),
                   {order, aid, name, mid});
    };
    alt(1, "A1", "Alpha", "m1");
    alt(2, "A2", "Beta", "m2");
    alt(3, "A3", "Gamma", QVariant());
    for (const char *a : {"A3", "A1", "A9"}) cn.Execute(QStringLiteral("INSERT INTO AltsActive (AID) VALUES (?)"), {a});
    cn.Execute(QStringLiteral("INSERT INTO DataMapping (ColID, WRT, Connection, ExFieldDataType) VALUES ('N7', 'N7', '', 3)"));
    cn.Execute(QStringLiteral("INSERT INTO DataMapping (ColID, WRT, Connection) VALUES ('U1', 'U1', '/data/cars.db')"));
    cn.Execute(QStringLiteral("INSERT INTO UDColsDefs (UID, UDColName, UDColPosition, UDColDataType) VALUES ('U1', 'Code', 6, 8)"));
    cn.Execute(QStringLiteral("INSERT INTO UDColsData (PID, AID, UID, Data) VALUES (0, 'A1', 'U1', 'x1')"));
    cn.Execute(QStringLiteral("INSERT INTO llCritFormulas (WRT, FTYPE, LOW, HIGH, LE) VALUES ('N3', '1', '0', '10', NULL)"));
    cn.Execute(QStringLiteral("INSERT INTO llCritFormulas (WRT, FTYPE, LE) VALUES ('N7', '3', '5')"));
    cn.Execute(QStringLiteral("INSERT INTO Intensities (IID, IntensityName) VALUES ('I1', 'High'), ('I2', 'Low')"));
    cn.Execute(QStringLiteral("INSERT INTO llCritIntensities (WRT, IID, StepGE, Lpriority, Dormant) VALUES ('N7', 'I2', 1.5, 0.25, -1)"));
    cn.Execute(QStringLiteral("INSERT INTO ProCons (PCid, AID, PCtype, PCname, InHierarchy, Topp, Leftt) VALUES "
                              "('3', 'A12', 1, 'cheap', 0, 10.5, 11.5), ('4', 'A1', 3, 'odd', -1, 0, 0)"));
    // Participant 0's rows.
    cn.Execute(QStringLiteral("UPDATE NodeInfo SET Lpriority = 0.25 WHERE NID = 'N1'"));
    cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Assessed, InverseData, WhatIfMode, Lpriority, JMode) "
                              "VALUES (0, 'N2', 0, -1, 0, 0, NULL, 'V')"));
    cn.Execute(QStringLiteral("INSERT INTO TrashNodeInfo (PID, NID, Dormant, Assessed, InverseData, WhatIfMode, Lpriority, "
                              "Eigenvalue, NumMissing) VALUES (0, 'N9', -1, 0, 0, 0, 0.5, 0, 0), (0, 'N2', 0, 0, 0, 0, 0.9, 0, 0)"));
    cn.Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, 'N1', 'N2', 'N3', 3), (2, 'N1', 'N2', 'N3', 5)"));
    cn.Execute(QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority, Dormant) VALUES (0, 'A1', 'N7', 0.6, 0)"));
    cn.Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A1', 'N7', '12', 'n')"));
    cn.Execute(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A1', 'N7', 0.75)"));
    setProp(cn, "NextNodeID", "21");
}

// The model with every kind of row, made as name and loaded in a window of
// its own; p scripts the load's prompts (none are expected).
struct RichModelLoaded {
    QString path;
    QvTest::Prompts p;
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    explicit RichModelLoaded(const QString &name) : path(makeModel(name, richModel)) { QvTest::loadInWindow(w, path); }
};

} // namespace

class tst_load : public QObject {
    Q_OBJECT
private slots:
    void blankDefaultModel();
    void readsEveryTable();
    void rowsReadInPlaceMatchTheRecordset();
    void damagedFileIsSaidOnceAndLeftAsItIs_data();
    void damagedFileIsSaidOnceAndLeftAsItIs();
    void damagedIndexIsSaidAndLeftAsItIs_data();
    void damagedIndexIsSaidAndLeftAsItIs();
    void failedLoadLeavesBlankWindow_data();
    void failedLoadLeavesBlankWindow();
    void layoutVersions_data();
    void layoutVersions();
    void optionalAndRepairedProperties();
    void login_data();
    void login();
    void newParticipantRegisters();
    void participantRowsAndNextNodeRepair();
    void participantRowsFailureKeepsCollections();
    void resetKeepsParticipantOnlyWhenItShould_data();
    void resetKeepsParticipantOnlyWhenItShould();
    void writersOfDataAndValues();
    void writerFailureKeepsChangedMarks();
    void triggersOfTheFileAreDroppedOnOpen_data();
    void triggersOfTheFileAreDroppedOnOpen();
    void damagedDocumentDoesNotStopTheOpen();
    void loginSaysWhatToType_data();
    void loginSaysWhatToType();
    void largeTextsDoNotStopTheOpen_data();
    void largeTextsDoNotStopTheOpen();
    void overlongNamesAreShortenedAtTheOpen();
    void hostileSchemaObjects_data();
    void hostileSchemaObjects();
    void nextModelAsksWhoOpensIt_data();
    void nextModelAsksWhoOpensIt();
};

void tst_load::blankDefaultModel() {
    const QString path = makeModel(QStringLiteral("default"));
    const QByteArray before = fileHash(path);
    QvTest::Prompts p;
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    QCOMPARE(TreeViews::mtv(m)->NodeCount(), 1);
    QCOMPARE(LoadTree::FirstNode(*TreeViews::mtv(m)).Text(), QStringLiteral("Goal"));
    QCOMPARE(m.mcNodeDefs.Count(), 1);
    QCOMPARE(m.mcNodeinfo.Item("N1").Lpriority, 1.0);
    QCOMPARE(m.mVersion, QStringLiteral("3.01"));
    QCOMPARE(m.mNextNodeID, 2);
    QCOMPARE(m.mPID, 0.0f);
    QVERIFY(m.mFacilitator);
    QVERIFY(!m.mOpeningModel);
    QVERIFY(!m.mInsubFileLoad);
    QVERIFY(!m.mEditsNotInWorkingCopy);
    QVERIFY(WindowParts::pCover(w)->isHidden());
    QCOMPARE(m.mWasSelected, QStringLiteral("N1"));
    QCOMPARE(m.mcProperties.Count(), 27);
    QCOMPARE(m.mposAlts, qint16(3));
    QCOMPARE(m.mposUDCol, qint16(5));
    QCOMPARE(m.mSynIdeal, qint16(-1));
    QCOMPARE(m.mPeopleActive, QStringLiteral("Select * from People order by PID"));
    QCOMPARE(m.mcBackups.Count(), 1);
    QCOMPARE(m.mcBackups.Item(1).Description, QStringLiteral("ORIGINAL"));
    m.mAdoCn->Close();
    QCOMPARE(fileHash(path), before);
}

void tst_load::readsEveryTable() {
    RichModelLoaded loaded(QStringLiteral("rich"));
    auto &[path, p, window, w] = loaded;
    ModelContext &m = *modelOf(&w);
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
    QCOMPARE(LoadTree::KeysInOrder(*WindowCalls::mFrmTC(w)->TVtrash), (QStringList{"T1", "N9", "N12"}));
    QCOMPARE(WindowCalls::mFrmTC(w)->TVtrash->Nodes("N9").Text(), QStringLiteral("Old"));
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
    QCOMPARE(m.mcUDColsData.Item("0A1U1").Data, QStringLiteral("x1"));
    // Formulas, intensities, pros and cons.
    QCOMPARE(m.mcLLcritFormulas.Item("N3").LE, QString());
    QCOMPARE(m.mcLLcritFormulas.Item("N3").High, QStringLiteral("10"));
    QVERIFY(m.mGlobalMustsFlag);
    QCOMPARE(m.mcIntensities.Count(), 2);
    QCOMPARE(m.mcLLcritIntensities.Item("N7I2").StepGE, 1.5);
    QVERIFY(m.mcLLcritIntensities.Item("N7I2").Dormant);
    QCOMPARE(m.mcProCons.Count(), 2);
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
        for (const QString &t : tables) {
            cn.Execute(QStringLiteral("DROP TABLE ") + t.section(QLatin1Char(' '), 0, 0));
            cn.Execute(QStringLiteral("CREATE TABLE ") + t);
        }
        cn.Execute(QStringLiteral("INSERT INTO NodeDefs VALUES (1, 'N1', 'Goal  ', NULL, 0, 'true', 'maybe', 12.7, '15'), "
                                  "(2, 'N2', 7, 'N1', -1, 0, 1, NULL, X'3132'), (3, 'N7', 'Safety', 'N2', 0, 0, 0, NULL, NULL), "
                                  "(4, 'N3', 'Été', 'N1', 'False', 2.0, NULL, '1e3', 3)"));
        cn.Execute(QStringLiteral("INSERT INTO AltsGlobal VALUES (1, 'A1', 'One', 'TRUE', 12, 1.5), (2, 'A2', 2, 0, NULL, NULL), "
                                  "(3, 'A3', 'Three', 0.0, 'm3', 'u3')"));
        cn.Execute(QStringLiteral("INSERT INTO AltsActive VALUES ('A3'), ('A1')"));
        cn.Execute(QStringLiteral("INSERT INTO NodeInfo VALUES (0, 'N1', NULL, '', 0, 0.5, 0, NULL, NULL, '', '', '', 0, 0), "
                                  "(0, 'N2', 'a note', '', 'True', '0.25', 'false', 4, 2.0, 1, 'P', NULL, -1, '0'), "
                                  "(0, 'N3', X'C3A9', '', 1, 1e20, 1, '2.5', '3', 'G', 1.5, 'x', 0, 0), "
                                  "(0, 'n2', 'second of a key', '', 0, 0, 0, 0, 0, '', '', '', 0, 0)"));
        cn.Execute(QStringLiteral("INSERT INTO Judgments VALUES (0, 'N1', 'N2', 'N3', '3', X'6E'), (0, 'N2', 'N3', 'N4', 0.1, NULL), "
                                  "(0, 'N1', 'N3', 'N9', 9, 'a longer note than sixteen bytes')"));
        cn.Execute(QStringLiteral("INSERT INTO AltsPrty VALUES (0, 'A1', 'N2', NULL, '0.6', 'False'), (0, 'A2', 'N2', 5, 1, -1)"));
        QStringList data, values;
        for (int i = 1; i <= 40; ++i) {
            // Keys that repeat down their column, and values of every form.
            const QString aid = QStringLiteral("'A%1'").arg(i % 3 + 1);
            const QString wrt = QStringLiteral("'N%1'").arg(i / 3 + 2);
            const QStringList forms = {"1e20", "0.1", "7", "X'C3A9'", "NULL", "'twenty characters..'", "'Zürich'", "-0.0", "''", "'12'"};
            const QString v = forms.at(i % forms.size());
            data << QStringLiteral("(0, %1, %2, %3, %4)").arg(aid, wrt, v, i % 4 ? QStringLiteral("NULL") : v);
            const QStringList numbers = {"'0.5'", "'n/a'", "3", "2.25", "NULL", "X'31'", "'1e2'", "' 4'"};
            values << QStringLiteral("(0, %1, %2, %3)").arg(aid, wrt, numbers.at(i % numbers.size()));
        }
        data << QStringLiteral("(0, 'a1', 'n2', 'same key, other case', NULL)") << QStringLiteral("(0, 5, 'N2', 'a number key', NULL)")
             << QStringLiteral("(0, NULL, NULL, 'no key', NULL)") << QStringLiteral("(1, 'A1', 'N2', 'another participant', NULL)");
        values << QStringLiteral("(0, 'a2', 'N2', 9)") << QStringLiteral("(0, 5.5, 'N2', 1)");
        cn.Execute(QStringLiteral("INSERT INTO AltsData VALUES ") + data.join(QStringLiteral(", ")));
        cn.Execute(QStringLiteral("INSERT INTO AltsValues VALUES ") + values.join(QStringLiteral(", ")));
    });
    QvTest::Prompts p;
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    db::Connection &cn = *m.mAdoCn;
    using namespace LoadRead;
    auto each = [&](const QString &sql, const std::function<void(db::Recordset &)> &row) {
        db::Recordset rs;
        rs.Open(sql, cn);
        for (; !rs.eof(); rs.MoveNext()) row(rs);
    };
    auto optional = [](db::Recordset &rs, const char *c, double fallback) {
        double d = fallback;
        optionalNumber(rs, QString::fromLatin1(c), d);
        return d;
    };

    // The record set's reading of each table, as the open read them before.
    int rows = 0;
    each(QStringLiteral("Select * from NodeDefs order by sOrder"), [&](db::Recordset &rs) {
        const NodeDefs &d = m.mcNodeDefs.Item(requiredText(rs, "NID"));
        QString name = text(rs, "NodeName");
        while (name.endsWith(QLatin1Char(' '))) name.chop(1);
        QCOMPARE(d.NodeName, name);
        QCOMPARE(d.Parent, text(rs, "Parent"));
        QCOMPARE(d.ProtectedJudgments, boolean(rs, "ProtectedJudgments"));
        QCOMPARE(d.StructuralAdjust, boolean(rs, "StructuralAdjust"));
        bool enforce = false;
        try { if (!raw(rs, "EnforceMode").isNull()) enforce = toBoolean(raw(rs, "EnforceMode"), "EnforceMode"); } catch (const QvError &) {}
        QCOMPARE(d.EnforceMode, enforce);
        QCOMPARE(d.Top, qint32(Conv::CLng(double(Globals::fcnToSingle(text(rs, "topp"), QLocale::c())))));
        QCOMPARE(d.Left, qint32(Conv::CLng(double(Globals::fcnToSingle(text(rs, "Leftt"), QLocale::c())))));
        ++rows;
    });
    QCOMPARE(rows, 4);
    rows = 0;
    each(QStringLiteral("Select * from AltsGlobal order by sOrder"), [&](db::Recordset &rs) {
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
        if (nid == QLatin1String("n2")) return;   // the first row of a key stands
        const NodeInfo &n = m.mcNodeinfo.Item(nid);
        QCOMPARE(n.Note, text(rs, "Note"));
        QCOMPARE(n.Dormant, boolean(rs, "Dormant"));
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
        const Judgment &j = m.mcJudgments.Item(requiredText(rs, "WRT") + requiredText(rs, "N1") + requiredText(rs, "N2"));
        QCOMPARE(j.j, number(rs, "j"));
        QCOMPARE(j.PID, text(rs, "PID"));
        QCOMPARE(j.Note, text(rs, "Note"));
        ++rows;
    });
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
        if (!key.isEmpty() && !data.Exists(key)) data.Add(a, key);
    });
    QCOMPARE(m.mcAltsData.Count(), data.Count());
    for (int i = 1; i <= data.Count(); ++i) {
        const AltData &a = m.mcAltsData.Item(i), &b = data.Item(i);
        QCOMPARE(a.AID, b.AID);
        QCOMPARE(a.WRT, b.WRT);
        QCOMPARE(a.Data, b.Data);
        QCOMPARE(a.Data.isNull(), b.Data.isNull());
        QCOMPARE(a.Note, b.Note);
    }
    QCOMPARE(m.mcAltsData.Item("A2N5").Data, QStringLiteral("1e+20"));
    cAltValues values;
    each(QStringLiteral("Select * from AltsValues where PID = 0"), [&](db::Recordset &rs) {
        AltValue v;
        v.AID = text(rs, "AID");
        v.WRT = text(rs, "WRT");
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

// The check of the file's pages runs while the model is read; the open
// waits for it before it first writes. Whether the damage stops a read or
// lies where the reading passes over it quietly, the user is told once that
// the file is damaged, the window stays blank and the file as it was.
void tst_load::damagedFileIsSaidOnceAndLeftAsItIs_data() {
    QTest::addColumn<double>("from");   // where the damage starts, as a part of the file
    QTest::newRow("every page after the first") << 0.0;
    QTest::newRow("the data's pages, read last") << 0.6;
}

void tst_load::damagedFileIsSaidOnceAndLeftAsItIs() {
    QFETCH(double, from);
    const QString path = makeModel(QStringLiteral("damaged"), [](db::Connection &cn) {
        richModel(cn);
        // The data go in last, so that their pages end the file.
        db::Transaction tr(cn);
        for (int a = 2; a <= 400; ++a)
            for (int k = 0; k < 10; ++k)
                cn.Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, ?, ?, '1', ?)"),
                           {QStringLiteral("A%1").arg(a), QStringLiteral("N%1").arg(100 + k), QString(60, QLatin1Char('x'))});
        tr.commit();
    });
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 pages = f.size() / 4096;
        const qint64 first = std::max<qint64>(1, qint64(double(pages) * from));
        QVERIFY(pages - first > 4);
        f.seek(first * 4096);
        f.write(QByteArray(int((pages - first) * 4096), '\x5a'));
    }
    const QByteArray before = fileHash(path);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral(" is damaged and cannot be "));
        QvTest::loadInWindow(w, path);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().size(), 1);
    }
    verifyBlank(w);
    QCOMPARE(modelOf(&w)->mcBackups.Count(), 0);
    widgetOf(&w)->close();
    QCOMPARE(fileHash(path), before);
}

// What a check of the pages alone passes over: an index whose entries no
// longer match its table's rows. A save would carry it into the published
// file; the open says which file is damaged and how, and leaves it as it was.
void tst_load::damagedIndexIsSaidAndLeftAsItIs_data() {
    QTest::addColumn<bool>("cut");   // the file's last byte cut off, else a byte of an index key changed
    QTest::newRow("an index key changed") << false;
    QTest::newRow("the last byte cut") << true;
}

void tst_load::damagedIndexIsSaidAndLeftAsItIs() {
    QFETCH(bool, cut);
    QString path = makeModel(QStringLiteral("index"), richModel);
    {
        // Compacted, the file ends in the index of the last table with rows,
        // whose first entry takes the page's last bytes: its key, then the
        // row's number.
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        cn.Execute(QStringLiteral("VACUUM"));
        cn.Close();
    }
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const qint64 pageSize = 4096;
        QCOMPARE(bytes.size() % pageSize, 0);
        const qint64 last = bytes.size() - pageSize;
        QCOMPARE(int(bytes[last]), 0x0a);   // an index's leaf
        if (cut) bytes.chop(1);
        else bytes[bytes.size() - 2] = char(bytes[bytes.size() - 2] ^ 1);   // the key's last character
        QVERIFY(f.resize(0) && f.write(bytes) == bytes.size());
    }
    QString finding;
    {
        // The damage the page check alone does not see.
        const QString copy = QvTest::tempPath(QStringLiteral("index-copy.ahp"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(path, copy));
        db::Connection cn(db::Connection::fileConnectionString(copy) + QStringLiteral(";Mode=Read"));
        cn.setHoldsLock(false);
        cn.Open();
        QCOMPARE(cn.Scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        finding = cn.Scalar(QStringLiteral("PRAGMA integrity_check(1)")).toString();
        QVERIFY2(finding.contains(QStringLiteral(" index ")), qPrintable(finding));
    }
    const QByteArray before = fileHash(path);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("The model file is damaged and cannot be opened: ") + path);
        QvTest::loadInWindow(w, path);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().size(), 1);
        // The full check's finding names the index; the open says it of the same one.
        const QString index = QStringLiteral("index ") + finding.section(QLatin1Char(' '), -1);
        QVERIFY2(p->asked().first().text.section(QLatin1Char('\n'), 1).contains(index), qPrintable(p->asked().first().text));
    }
    verifyBlank(w);
    QCOMPARE(modelOf(&w)->mcBackups.Count(), 0);
    widgetOf(&w)->close();
    QCOMPARE(fileHash(path), before);
}

void tst_load::failedLoadLeavesBlankWindow_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("told");
    QTest::newRow("node before its parent")
        << "INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
           "VALUES (0, 'N5', 'early', 'N6', 0, 0, 0), (5, 'N6', 'late', 'N1', 0, 0, 0)"
        << "NodeDefs";
    QTest::newRow("required setting missing")
        << "DELETE FROM MProperties WHERE PropertyName = 'posAlts'" << "posAlts";
    QTest::newRow("setting not a number")
        << "UPDATE MProperties SET PValue = 'many' WHERE PropertyName = 'NextAltID'" << "NextAltID";
    QTest::newRow("user column without definition")
        << "INSERT INTO UDColsDefs (UID, UDColName) VALUES ('U4', 'x')" << "U4";
    QTest::newRow("table missing") << "DROP TABLE AltsActive" << "AltsActive";
    QTest::newRow("no facilitator") << "DELETE FROM People" << "People";
    QTest::newRow("participant number beyond a Long")
        << "INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (4611686018427387904, 'Huge', 0, -1)"
        << "4611686018427387904, which is no participant number";
    QTest::newRow("participant number not whole")
        << "INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (2.5, 'Half', 0, -1)"
        << "2.5, which is no participant number";
    QTest::newRow("trash node twice")
        << "INSERT INTO TrashNodeDefs (NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
           "VALUES ('N1', 'again', 'T1', 0, 0, 0)"
        << "TrashNodeDefs";
    QTest::newRow("participant rows")
        << "DROP TABLE Judgments; CREATE TABLE Judgments (PID INT, WRT TEXT, N1 TEXT, N2 TEXT, J REAL, Note TEXT);"
           "INSERT INTO Judgments VALUES (0, 'N1', 'N2', 'N3', NULL, '')"
        << "Null";
    // A judgment is a number above 0, or 0 where it is missing.
    QTest::newRow("judgment below 0")
        << "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, 'N1', 'N2', 'N3', -3)"
        << "The judgment of N2 against N3 under N1 is -3, which is no judgment";
    QTest::newRow("judgment infinite")
        << "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, 'N1', 'N2', 'N3', 9e999)"
        << "The judgment of N2 against N3 under N1 is inf, which is no judgment";
    QTest::newRow("judgment not a number") << "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, 'N1', 'N2', 'N3', 'high')"
                                           << "Type mismatch";
}

void tst_load::failedLoadLeavesBlankWindow() {
    QFETCH(QString, sql);
    QFETCH(QString, told);
    const QString path = makeModel(QStringLiteral("broken"), [&](db::Connection &cn) {
        for (const QString &s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) cn.Execute(s);
    });
    const QByteArray before = fileHash(path);
    const qint64 logged = logSize();
    QvTest::Prompts p;
    p->expectMessage(Prompt::vbOK, told);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    verifyBlank(w);
    QVERIFY(modelOf(&w)->mAppFilename.isEmpty());
    QCOMPARE(fileHash(path), before);
    // What the user was told is in the log too, in one line naming the model.
    const QStringList lines = logLinesSince(logged);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(told) && lines[0].endsWith(QStringLiteral(" with model broken.ahp")), qPrintable(lines[0]));
}

void tst_load::layoutVersions_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("keepsName");
    QTest::addColumn<int>("button");
    QTest::newRow("newer") << "3.02" << "later version" << true << int(Prompt::vbOK);
    QTest::newRow("older, upgrade declined") << "2.5" << "Translate this file" << false << int(Prompt::vbCancel);
    QTest::newRow("not a number, upgrade declined") << "abc" << "Translate this file" << false << int(Prompt::vbCancel);
}

void tst_load::layoutVersions() {
    QFETCH(QString, version);
    QFETCH(QString, told);
    QFETCH(bool, keepsName);
    QFETCH(int, button);
    const QString path = makeModel(QStringLiteral("version"), [&](db::Connection &cn) {
        cn.Execute(QStringLiteral("UPDATE Properties SET Version = ?"), {version});
    });
    const QByteArray before = fileHash(path);
    const qint64 logged = logSize();
    QvTest::Prompts p;
    p->expectMessage(button, told);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    verifyBlank(w);
    QCOMPARE(modelOf(&w)->mAppFilename.isEmpty(), !keepsName);
    QCOMPARE(fileHash(path), before);
    const QStringList lines = logLinesSince(logged);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(QStringLiteral("layout ") + version) && lines[0].endsWith(QStringLiteral(" with model version.ahp")),
             qPrintable(lines[0]));
}

void tst_load::optionalAndRepairedProperties() {
    const QString path = makeModel(QStringLiteral("props"), [](db::Connection &cn) {
        cn.Execute(QStringLiteral("UPDATE Properties SET Version = NULL"));
        cn.Execute(QStringLiteral("DELETE FROM MProperties WHERE PropertyName IN ('NextUDColID', 'Version')"));
        setProp(cn, "NextPersonID", "0");
        setProp(cn, "NextProConID", "abc");
        setProp(cn, "SynIdeal", "1");
    });
    QvTest::Prompts p;
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(TreeViews::mtv(m)->NodeCount(), 1);
    QCOMPARE(m.mVersion, QStringLiteral("3.01"));
    QCOMPARE(m.mNextPersonID, 1);
    QCOMPARE(m.mNextProConID, 1);
    QCOMPARE(m.mNextUDColID, qint16(1));
    QCOMPARE(m.mposUDAID, qint16(0));
    QCOMPARE(m.mSynIdeal, qint16(1));
}

void tst_load::login_data() {
    QTest::addColumn<QString>("facilitatorPassword");
    QTest::addColumn<bool>("combined");
    QTest::addColumn<int>("openOption");
    QTest::addColumn<QStringList>("answers");   // "name:x", "pw:x", "cancel", "msg:<button>[:<text>]"
    QTest::addColumn<float>("pid");             // -1: the load ended blank
    QTest::addColumn<float>("viewPid");

    QTest::newRow("name in capitals") << "" << true << 0 << QStringList{"name:BOB", "pw:secret"} << 2.0f << 2.0f;
    QTest::newRow("number chooses participant") << "" << true << 0 << QStringList{"name:2", "pw:Secret"} << 2.0f << 2.0f;
    QTest::newRow("wrong password asked again")
        << "" << true << 0 << QStringList{"name:bob", "pw:nope", "msg:1:The password is not correct. Try again.", "pw:secret"} << 2.0f << 2.0f;
    QTest::newRow("participant password cancelled") << "" << true << 0 << QStringList{"name:bob", "cancel"} << -1.0f << -1.0f;
    QTest::newRow("empty name opens the combined participant, saying so")
        << "" << true << 0 << QStringList{"name:", "msg:1:combined participant"} << 0.0f << 1.0f;
    QTest::newRow("no combined row: facilitator, saying so")
        << "" << false << 0 << QStringList{"name:", "msg:1:opens for the facilitator"} << 0.0f << 0.0f;
    QTest::newRow("empty name asks the facilitator's password")
        << "boss" << true << 0 << QStringList{"name:", "pw:boss", "msg:1:combined participant"} << 0.0f << 1.0f;
    QTest::newRow("a number with letters is a name, not a number")
        << "" << true << 0 << QStringList{"name:2abc", "msg:7:Try Again"} << -1.0f << -1.0f;
    QTest::newRow("a number with a blank is a name") << "" << true << 0 << QStringList{"name: 2", "msg:7"} << -1.0f << -1.0f;
    QTest::newRow("1 asks the facilitator's password")
        << "boss" << true << 0 << QStringList{"name:1", "pw:Boss"} << 1.0f << 1.0f;
    QTest::newRow("Combined asks the facilitator's password")
        << "boss" << true << 0 << QStringList{"name:combined", "pw:nope", "msg:1:The password is not correct", "pw:BOSS"} << 1.0f << 1.0f;
    QTest::newRow("Combined refused without the facilitator's password")
        << "boss" << true << 0 << QStringList{"name:Combined", "cancel"} << -1.0f << -1.0f;
    QTest::newRow("1 opens at once when the facilitator has no password") << "" << true << 0 << QStringList{"name:1"} << 1.0f << 1.0f;
    QTest::newRow("facilitator password")
        << "boss" << true << 0 << QStringList{"name:0", "pw:bad", "msg:1:The password is not correct", "pw:BOSS"} << 0.0f << 0.0f;
    QTest::newRow("facilitator password cancelled") << "boss" << true << 0 << QStringList{"name:0", "cancel"} << -1.0f << -1.0f;
    QTest::newRow("name prompt cancelled") << "" << true << 0 << QStringList{"cancel"} << -1.0f << -1.0f;
    QTest::newRow("unknown name, try again")
        << "" << true << 0 << QStringList{"name:zed", "msg:6", "name:bob", "pw:secret"} << 2.0f << 2.0f;
    QTest::newRow("unknown name, give up") << "" << true << 0 << QStringList{"name:zed", "msg:7"} << -1.0f << -1.0f;
    QTest::newRow("unknown name, closed model") << "" << true << 3 << QStringList{"name:zed", "msg:1"} << -1.0f << -1.0f;
}

void tst_load::login() {
    QFETCH(QString, facilitatorPassword);
    QFETCH(bool, combined);
    QFETCH(int, openOption);
    QFETCH(QStringList, answers);
    QFETCH(float, pid);
    QFETCH(float, viewPid);
    const QString path = makeModel(QStringLiteral("login"), [&](db::Connection &cn) {
        if (!facilitatorPassword.isEmpty())
            cn.Execute(QStringLiteral("UPDATE People SET Password = ? WHERE PID = 0"),
                       {Globals::fcnScramblePassword(facilitatorPassword)});
        if (combined) addPerson(cn, 1, QStringLiteral("Combined"));
        addPerson(cn, 2, QStringLiteral("bob"), QStringLiteral("secret"));
        setProp(cn, "NextPersonID", "3");
        setProp(cn, "OpenOption", QString::number(openOption));
        cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Assessed, InverseData, WhatIfMode, Lpriority) "
                                  "VALUES (1, 'N1', 0, 0, 0, 0, 1), (2, 'N1', 0, -1, 0, 0, 1)"));
    });
    QvTest::Prompts p;
    for (const QString &a : answers) {
        if (a.startsWith(QLatin1String("name:")) || a.startsWith(QLatin1String("pw:")))
            p->expectInput(a.section(QLatin1Char(':'), 1));
        else if (a == QLatin1String("cancel"))
            p->expectInputCancel();
        else
            p->expectMessage(a.section(QLatin1Char(':'), 1, 1).toInt(), a.section(QLatin1Char(':'), 2));
    }
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    if (pid < 0) {
        verifyBlank(w);
        return;
    }
    QCOMPARE(TreeViews::mtv(m)->NodeCount(), 1);
    QCOMPARE(m.mPID, viewPid);
    QCOMPARE(m.mFacilitator, pid == 0.0f);
    // The rows shown are the participant's.
    QCOMPARE(m.mcNodeinfo.Item("N1").Assessed, viewPid == 2.0f);
}

void tst_load::newParticipantRegisters() {
    const QString path = makeModel(QStringLiteral("register"), [](db::Connection &cn) {
        addPerson(cn, 2, QStringLiteral("bob"));
        addPerson(cn, 7, QStringLiteral("eve"));    // above the stored next number
        setProp(cn, "NextPersonID", "5");
        setProp(cn, "OpenOption", "2");
        setProp(cn, "NewUserPassword", "Club");     // an older model's clear registration password
        setProp(cn, "CopyToPartcipantOption", "4");
        cn.Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (0, 'A1', 'N1', '9')"));
        cn.Execute(QStringLiteral("UPDATE NodeInfo SET Assessed = -1 WHERE PID = 0"));
    });
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("Ann"), QStringLiteral("Enter name"));
    p->expectInput(QStringLiteral("wrong"), QStringLiteral("Enter Model Password"));
    p->expectMessage(Prompt::vbOK, QStringLiteral("The password is not correct. Try again."));
    p->expectInput(QStringLiteral("CLUB"), QStringLiteral("Enter Model Password"));
    p->expectInput(QStringLiteral("pass"), QStringLiteral("Enter new user password"));
    p->expectInput(QStringLiteral("pass"), QStringLiteral("Verify"));
    p->expectMessage(Prompt::vbNo, QStringLiteral("Copy Existing Judgments"));
    p->expectMessage(Prompt::vbYes, QStringLiteral("Copy Any Existing Data"));
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(m.mPID, 8.0f);
    QCOMPARE(m.mcBackups.Count(), 0);   // only the facilitator gets a revert point
    QCOMPARE(m.mNextPersonID, 9);
    QVERIFY(!m.mFacilitator);
    QCOMPARE(m.mcAltsData.Item("A1N1").Data, QStringLiteral("9"));
    // Judgments and priorities were not copied (the model view may hold a blank record).
    QVERIFY(!m.mcNodeinfo.Exists("N1") || !m.mcNodeinfo.Item("N1").Assessed);

    db::Recordset rs;
    rs.Open(QStringLiteral("select * from People where PID = 8"), *m.mAdoCn);
    QVERIFY(!rs.eof());
    QCOMPARE(rs.value("PersonName").toString(), QStringLiteral("Ann"));
    QCOMPARE(rs.value("Keypad").toInt(), 8);
    QCOMPARE(rs.value("Wave").toInt(), 1);
    QVERIFY(rs.value("Participating").toInt() != 0);
    const QString stored = rs.value("Password").toString();
    QVERIFY(Globals::fcnIsPasswordHash(stored));
    QVERIFY(Globals::fcnPasswordMatches(QStringLiteral("PASS"), stored));
}

void tst_load::participantRowsAndNextNodeRepair() {
    const QString path = makeModel(QStringLiteral("indiv"), [](db::Connection &cn) {
        richModel(cn);
        setProp(cn, "NextNodeID", "5");
        cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Assessed, InverseData, WhatIfMode, Lpriority, "
                                  "Eigenvalue, NumMissing) VALUES (3, 'N2', -1, 0, 0, 0, NULL, NULL, NULL)"));
    });
    QvTest::Prompts p;
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    // N20 sits unreachable in the trash table; N12 is the highest node in use.
    QCOMPARE(m.mNextNodeID, 13);
    QFile log(Globals::fcnLogFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains(
        QStringLiteral(" loadIndivInfo: The fix was made to the NextNodeID for node N12")));

    m.loadIndivInfo(3);
    QCOMPARE(m.mPID, 0.0f);
    QCOMPARE(m.mcNodeinfo.Count(), 1);
    QVERIFY(m.mcNodeinfo.Item("N2").Dormant);
    QCOMPARE(m.mcNodeinfo.Item("N2").EigenValue, 0.0);
    QCOMPARE(m.mcJudgments.Count(), 0);
    QCOMPARE(m.mcAltsData.Count(), 0);
    QVERIFY(!m.mFlxDataUpToDate);
    m.loadIndivInfo(2);
    QCOMPARE(m.mcJudgments.Item("N1N2N3").j, 5.0);
    QCOMPARE(m.mNextNodeID, 13);
}

void tst_load::participantRowsFailureKeepsCollections() {
    RichModelLoaded loaded(QStringLiteral("indivfail"));
    auto &[path, p, window, w] = loaded;
    ModelContext &m = *modelOf(&w);
    QV_VERIFY_PROMPTS(p);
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
    Registry::subSaveSetting(QStringLiteral("Option"), QStringLiteral("TrustedHostToken"), QStringLiteral("QVHOST00011"));
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    WindowCalls::Initialize(w);
    if (modelShown) LoadTree::AddNode(*TreeViews::mtv(m), QString(), QStringLiteral("N1"), QStringLiteral("Goal"));
    m.mPID = 2;
    m.mUserSuppliedPassword = QStringLiteral("pw");
    m.mRevertTo = revertTo;
    m.mSessionParent = trusted ? QStringLiteral("QVHOST00011") : QStringLiteral("other");
    m.mDbSource = 3;
    m.mOptAutoSave = true;
    m.store().mcJudgments.Add(Judgment{}, QStringLiteral("k"));
    m.changes().setUnsavedByHand(true);
    WindowCalls::Initialize(w);
    QCOMPARE(m.mPID, pid);
    QCOMPARE(m.mUserSuppliedPassword, password);
    QCOMPARE(m.mcJudgments.Count(), 0);
    QCOMPARE(TreeViews::mtv(m)->NodeCount(), 0);
    QVERIFY(!m.mEditsNotInWorkingCopy);
    QVERIFY(m.mTVchanged);
    QVERIFY(!m.mOptAutoSave);
    QCOMPARE(m.mNextNodeID, 1);
    QCOMPARE(m.mposUDCol, qint16(5));
    Registry::subSaveSetting(QStringLiteral("Option"), QStringLiteral("TrustedHostToken"), QString());
}

void tst_load::writersOfDataAndValues() {
    RichModelLoaded loaded(QStringLiteral("writers"));
    auto &[path, p, window, w] = loaded;
    ModelContext &m = *modelOf(&w);
    QV_VERIFY_PROMPTS(p);

    db::Connection &cn = *m.mAdoCn;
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
    QVERIFY(m.mcAltsData.Item("A1N7").Changed);
    QVERIFY(!m.mcAltsData.Item("A2N7").Changed);
    QVERIFY(!m.mAltDataChanged);

    // Only the changed: a missing changed row is inserted, an unchanged one left alone.
    m.store().mcAltsData.Item("A1N7").Data = QStringLiteral("13");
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
    m.store().mcAltsValues.Clear();
    m.SaveAltValuesAll(rs, batch);
    QCOMPARE(cn.Scalar(QStringLiteral("select count(*) from AltsValues where PID = 0")).toInt(), 0);
    QCOMPARE(cn.Scalar(QStringLiteral("select count(*) from AltsValues")).toInt(), 0);
    QVERIFY(!m.mAltValuesChanged);
}

void tst_load::writerFailureKeepsChangedMarks() {
    RichModelLoaded loaded(QStringLiteral("writerfail"));
    auto &[path, p, window, w] = loaded;
    ModelContext &m = *modelOf(&w);
    QV_VERIFY_PROMPTS(p);
    db::Connection &cn = *m.mAdoCn;
    // The second value cannot be stored: the first write is undone and both stay marked.
    AltValue bad;
    bad.AID = QStringLiteral("A2");
    bad.WRT = QString();   // refused by the table
    bad.Changed = true;
    m.store().mcAltsValues.Item("A1N7").Value = 0.1;
    m.store().mcAltsValues.Item("A1N7").Changed = true;
    m.store().mcAltsValues.Add(bad, QStringLiteral("A2"));
    db::Recordset rs;
    bool batch = true;
    QVERIFY_THROWS_EXCEPTION(QvError, m.SaveAltValuesOnlyChanged(rs, batch));
    QVERIFY(m.mcAltsValues.Item("A1N7").Changed);
    QVERIFY(m.mcAltsValues.Item("A2").Changed);
    QCOMPARE(cn.Scalar(QStringLiteral("select ALTVALUE from AltsValues where AID = 'A1'")).toDouble(), 0.75);
}

// Who opened one model is not who opens the next one in the same window:
// opened from the recent list or the Open dialog it asks for the name, as a
// window started on it does.
void tst_load::nextModelAsksWhoOpensIt_data() {
    QTest::addColumn<QStringList>("first");   // the first model's answers
    QTest::newRow("after the facilitator") << QStringList{"0"};
    QTest::newRow("after a participant") << QStringList{"bob", "secret"};
}

void tst_load::nextModelAsksWhoOpensIt() {
    QFETCH(QStringList, first);
    auto withPeople = [](db::Connection &cn) {
        addPerson(cn, 1, QStringLiteral("Combined"));
        addPerson(cn, 2, QStringLiteral("bob"), QStringLiteral("secret"));
        setProp(cn, "NextPersonID", "3");
    };
    const QString a = makeModel(QStringLiteral("first-of-two"), withPeople);
    const QString b = makeModel(QStringLiteral("second-of-two"), withPeople);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    {
        QvTest::Prompts p;
        for (const QString &answer : first) p->expectInput(answer);
        QvTest::loadInWindow(w, a);
        QV_VERIFY_PROMPTS(p);
    }
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("bob"), QStringLiteral("Enter name"));
    p->expectInput(QStringLiteral("secret"), QStringLiteral("Enter Password"));
    WindowCalls::UpdateFileList(w, b);
    WindowCalls::mnuFileMRU_Click(w, 1);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(m.mAppFilename, b);
    QCOMPARE(m.mPID, 2.0f);
    QVERIFY(!m.mFacilitator);
    m.mAdoCn.reset();
}

// A model file that carries its own triggers (made outside the program) loses
// them as it is opened, with a message, so none runs inside a save: here one
// that deleted the facilitator's judgments whenever a node was written. The
// message comes once, in the window and when a hosting program opens the
// model (whose open sets the connection up more than once).
void tst_load::triggersOfTheFileAreDroppedOnOpen_data() {
    QTest::addColumn<bool>("host");
    QTest::newRow("in a window") << false;
    QTest::newRow("by a hosting program") << true;
}
void tst_load::triggersOfTheFileAreDroppedOnOpen() {
    QFETCH(bool, host);
    const QString path = QvTest::buildSampleModel(QvTest::tempPath(host ? QStringLiteral("hostile-host") : QStringLiteral("hostile")) +
                                                  QStringLiteral("/Sample.ahp"));
    int judgments = 0;
    {
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        judgments = cn.Scalar(QStringLiteral("SELECT count(*) FROM Judgments WHERE PID = 0")).toInt();
        for (const char *when : {"INSERT", "UPDATE"})
            cn.Execute(QStringLiteral("CREATE TRIGGER \"wipe %1\" AFTER %1 ON NodeDefs BEGIN DELETE FROM Judgments WHERE PID = 0; END")
                           .arg(QLatin1String(when)));
    }
    QVERIFY(judgments > 0);
    QvTest::Prompts p;
    p->expectMessage(Prompt::vbOK, QStringLiteral("held SQL objects (trigger wipe INSERT, trigger wipe UPDATE)"));
    Application app;
    SessionPtr session;
    QvTest::WindowPtr window;
    if (host) {
        session = app.CreateSession();
        session->setInvisible(true);
        app.OpenSessionWithExistingModel(session, path);
        QVERIFY(session);
    } else {
        p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        window = QvTest::newWindow();
        QvTest::loadInWindow(*window, path);
    }
    frmMain &w = host ? *session->FormMain() : *window;
    ModelContext &m = *modelOf(&w);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")).toInt(), 0);
    // They went from the session's copy; the file loses them with the next save.
    QVERIFY2(p->asked().first().text.contains(QStringLiteral("the model file still holds them until the model is saved")),
             qPrintable(p->asked().first().text));
    {
        db::Connection file(db::Connection::fileConnectionString(path));
        file.setHoldsLock(false);
        file.Open();
        QCOMPARE(file.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")).toInt(), 2);
    }
    QvTest::renameGoal(w, QStringLiteral("Renamed"));
    m.subFileSave();
    QVERIFY(!m.mEditsNotInWorkingCopy);
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM Judgments WHERE PID = 0")).toInt(), judgments);
    m.mAdoCn.reset();
}

// The sample's login asks for a name and says what to type: an empty name
// opens the model as its facilitator. Cancel there leaves the window empty,
// with a line saying that the model was not opened and why.
void tst_load::loginSaysWhatToType_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("an empty name") << false;
    QTest::newRow("Cancel") << true;
}
void tst_load::loginSaysWhatToType() {
    QFETCH(bool, cancel);
    const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("login")) + QStringLiteral("/Sample.ahp"));
    QvTest::Prompts p;
    if (cancel) {
        p->expectInputCancel(QStringLiteral("Enter name"));
    } else {
        p->expectInput(QString(), QStringLiteral("Enter name"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered: the model opens for the facilitator"));
    }
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    const QString asked = p->asked().value(0).text;
    QVERIFY2(asked.contains(QStringLiteral("the facilitator enters his or her name or 0, or leaves the box empty"),
                            Qt::CaseInsensitive),
             qPrintable(asked));
    const auto *status = widgetOf(&w)->findChild<QLabel *>(QStringLiteral("vsELStatusBar"));
    QVERIFY(status);
    if (cancel) {
        QVERIFY(!m.mAdoCn || !m.mAdoCn->isOpen());
        QVERIFY2(status->text().contains(QStringLiteral("The model Sample.ahp was not opened: its login was cancelled")),
                 qPrintable(status->text()));
    } else {
        QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
        QVERIFY(m.mFacilitator);
        QVERIFY(!status->text().contains(QStringLiteral("not opened")));
        m.mAdoCn.reset();
    }
}

// An information document whose RTF holds a number past every length (on
// every node, so the one shown after the login is among them): the model
// opens and shows what the document holds.
void tst_load::damagedDocumentDoesNotStopTheOpen() {
    const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("rtfnumber")) + QStringLiteral("/Sample.ahp"));
    {
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        cn.Execute(QStringLiteral("DELETE FROM Documents"));
        cn.Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC) SELECT NID, ? FROM NodeDefs"),
                   {QStringLiteral("{\\rtf1\\ansi\\deff0 The office lease \\bin2147483647 x}")});
    }
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    m.mAdoCn.reset();
}

// Documents and notes far larger than any real one, on the goal the open
// shows: the load keeps the notes' stored text and parses none, the pane
// shows a line saying what the goal's document holds too much of instead of
// building it, and the stored texts stay as they were.
void tst_load::largeTextsDoNotStopTheOpen_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("reason");
    const QString head = QStringLiteral("{\\rtf1\\ansi ");
    QTest::newRow("a million paragraphs") << head + QStringLiteral("\\par ").repeated(1000000) + "}" << "more than 20,000 paragraphs";
    QTest::newRow("one paragraph of 8 MB") << head + QString(8 * 1024 * 1024, 'w') + "}" << "more than 1,000,000 characters";
    QTest::newRow("plain text of 100,000 lines") << QStringLiteral("line\n").repeated(100000) << "more than 20,000 paragraphs";
    QTest::newRow("five million nested groups") << head + QString(5000000, '{') + QString(5000000, '}') + "}"
                                                << "more than 1,000 groups nested in one another";
    QTest::newRow("five million groups") << head + QStringLiteral("{}").repeated(5000000) + "}" << "more than 2,000,000 groups";
}

void tst_load::largeTextsDoNotStopTheOpen() {
    QFETCH(QString, document);
    QFETCH(QString, reason);
    const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("largetexts")) + QStringLiteral("/Sample.ahp"));
    {
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        cn.Execute(QStringLiteral("DELETE FROM Documents"));
        cn.Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC) VALUES ('N1', ?)"), {document});
        cn.Execute(QStringLiteral("UPDATE NodeInfo SET Note = ? WHERE NID = 'N1'"), {document});
    }
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    QTextEdit *pane = WindowCalls::rtTVDoc(w);
    QCOMPARE(pane->document()->blockCount(), 1);
    QVERIFY2(pane->toPlainText().contains(QStringLiteral("too large to show here: it holds ") + reason),
             qPrintable(pane->toPlainText().left(200)));
    QCOMPARE(RichText::write(*pane->document()), document);
    QCOMPARE(m.mcNodeinfo.Item(QStringLiteral("N1")).Note, document);
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT INFODOC FROM Documents WHERE NID = 'N1'")).toString(), document);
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
        cn.Execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = 'N2'"), {QString(10000, 'n')});
        cn.Execute(QStringLiteral("UPDATE AltsGlobal SET AltName = ? WHERE AID = 'A1'"), {QString(10000, 'a')});
        cn.Execute(QStringLiteral("UPDATE People SET PersonName = ? WHERE PID = 0"), {QString(10000, 'p')});
    }
    const QByteArray before = fileHash(path);
    const QString dump = sortedDump(path);
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    p->expectMessage(Prompt::vbOK, QStringLiteral("3 names were longer than the model allows and were shortened"));
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    QvTest::loadInWindow(w, path);
    QV_VERIFY_PROMPTS(p);
    const QString told = p->asked().last().text;
    for (const char *named : {"node N2 \"nnnn", "alternative A1 \"aaaa", "participant 0 \"pppp", "(10000 characters)"})
        QVERIFY2(told.contains(QLatin1String(named)), qPrintable(told));
    QVERIFY2(told.size() < 2000, qPrintable(told));
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    QCOMPARE(fileHash(path), before);
    QCOMPARE(sortedDump(path), dump);
    QVERIFY(m.mEditsNotInWorkingCopy);
    QCOMPARE(m.mcNodeDefs.Item(QStringLiteral("N2")).NodeName, QString(255, 'n'));
    QCOMPARE(m.mcAltsGlobal.Item(QStringLiteral("A1")).AltName, QString(255, 'a'));
    QVERIFY(TreeViews::mtv(m)->Nodes(QStringLiteral("N2")).Text().size() < 300);

    // An alternative renamed and saved: the save goes through with the names shortened, and so does the next.
    m.store().mcAltsGlobal.Item(QStringLiteral("A2")).AltName = QStringLiteral("Renamed");
    m.changes().setUnsavedByHand(true);
    m.subFileSave();
    QVERIFY(!m.mEditsNotInWorkingCopy);
    {
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.setHoldsLock(false);
        cn.Open();
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT NodeName FROM NodeDefs WHERE NID = 'N2'")).toString(), QString(255, 'n'));
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT AltName FROM AltsGlobal WHERE AID = 'A1'")).toString(), QString(255, 'a'));
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT AltName FROM AltsGlobal WHERE AID = 'A2'")).toString(), QStringLiteral("Renamed"));
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT PersonName FROM People WHERE PID = 0")).toString(), QString(50, 'p'));
    }
    m.store().mcNodeDefs.Item(QStringLiteral("N3")).NodeName = QStringLiteral("Again");
    m.changes().setUnsavedByHand(true);
    m.subFileSave();
    QVERIFY(!m.mEditsNotInWorkingCopy);
    QVERIFY(m.mShortenedPeopleNames.isEmpty());
    m.mAdoCn.reset();
}

// Schema objects a model never holds, whatever the spelling of their entry's
// type: the ones that can go are dropped with a message naming them, and the
// save after it keeps the judgments; a table whose definition would change
// what a write does refuses the file, which stays byte for byte as it was.
// The participants' saved queries (views) and tables a script added stay.
void tst_load::hostileSchemaObjects_data() {
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("respell");   // the type the entries qv_evil... get, or empty
    QTest::addColumn<QString>("dropped");   // the message's list, or empty
    QTest::addColumn<QString>("refused");   // part of the refusal, or empty
    const QString wipe = QStringLiteral("BEGIN DELETE FROM Judgments WHERE PID = 0; END");
    const QStringList triggers{QStringLiteral("CREATE TRIGGER qv_evil_ins AFTER INSERT ON NodeDefs ") + wipe,
                               QStringLiteral("CREATE TRIGGER qv_evil_upd AFTER UPDATE ON NodeDefs ") + wipe};
    QTest::newRow("triggers spelled Trigger") << triggers << QStringLiteral("Trigger")
                                              << QStringLiteral("trigger qv_evil_ins, trigger qv_evil_upd") << QString();
    QTest::newRow("triggers spelled TRIGGER") << triggers << QStringLiteral("TRIGGER")
                                              << QStringLiteral("trigger qv_evil_ins, trigger qv_evil_upd") << QString();
    // SQLite itself reads no file with a trigger entered as a table.
    QTest::newRow("trigger entered as a table") << triggers << QStringLiteral("table") << QString()
                                                << QStringLiteral("damaged and cannot be read");
    QTest::newRow("trigger with a comment")
        << QStringList{QStringLiteral("CREATE /* x */\nTRIGGER \"qv_evil \"\"t\"\"\" AFTER INSERT ON NodeDefs ") + wipe}
        << QString() << QStringLiteral("trigger qv_evil \"t\"") << QString();
    QTest::newRow("foreign indexes")
        << QStringList{QStringLiteral("CREATE UNIQUE INDEX qv_evil_u ON NodeDefs (NID, NodeName)"),
                       QStringLiteral("CREATE INDEX qv_evil_i ON NodeDefs (NodeName) WHERE NodeName <> ''")}
        << QStringLiteral("Index") << QStringLiteral("index qv_evil_u, index qv_evil_i") << QString();
    QTest::newRow("own index name over an expression")
        << QStringList{QStringLiteral("DROP INDEX \"Pkey\""), QStringLiteral("CREATE INDEX \"Pkey\" ON People (abs(PID))")}
        << QString() << QStringLiteral("index Pkey") << QString();
    QTest::newRow("replacing key") << QStringList{QStringLiteral("CREATE TABLE qv_evil_r (a INT PRIMARY KEY ON CONFLICT REPLACE)")}
                                   << QString() << QString() << QStringLiteral("back: table qv_evil_r (ON CONFLICT)");
    QTest::newRow("cascading key")
        << QStringList{QStringLiteral("CREATE TABLE qv_evil_c (PID INT REFERENCES People (PID) ON DELETE CASCADE)")}
        << QStringLiteral("Table") << QString() << QStringLiteral("back: table qv_evil_c (REFERENCES)");
    QTest::newRow("generated column") << QStringList{QStringLiteral("CREATE TABLE qv_evil_g (a INT, b INT AS (a * 2))")}
                                      << QString() << QString() << QStringLiteral("back: table qv_evil_g (AS)");
    QTest::newRow("refusal wins over drops")
        << QStringList{triggers.first(), QStringLiteral("CREATE TABLE replacing (a INT PRIMARY KEY ON CONFLICT REPLACE)")}
        << QStringLiteral("Trigger") << QString() << QStringLiteral("back: table replacing (ON CONFLICT)");
    // A program table's name held by a view or an index: reading it may not
    // end, and writing it fails. The file is refused before anything else is
    // done to it, so the table's index (left on the renamed table) stays too.
    const auto viewFor = [](const char *table, const QString &body) {
        return QStringList{QStringLiteral("ALTER TABLE %1 RENAME TO qv_evil_rows").arg(QLatin1String(table)),
                           QStringLiteral("CREATE VIEW %1 AS %2").arg(QLatin1String(table), body)};
    };
    QTest::newRow("People an endless view")
        << viewFor("People", QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                            "SELECT p.* FROM qv_evil_rows p, c"))
        << QString() << QString() << QStringLiteral("back: People (a view in place of the model's table)");
    QTest::newRow("People a finite view") << viewFor("People", QStringLiteral("SELECT * FROM qv_evil_rows")) << QString() << QString()
                                          << QStringLiteral("back: People (a view in place");
    QTest::newRow("Judgments a view") << viewFor("Judgments", QStringLiteral("SELECT * FROM qv_evil_rows")) << QString() << QString()
                                      << QStringLiteral("back: Judgments (a view in place");
    QTest::newRow("NodeDefs a view, named in capitals")
        << QStringList{QStringLiteral("ALTER TABLE NodeDefs RENAME TO qv_evil_rows"),
                       QStringLiteral("CREATE VIEW \"NODEDEFS\" AS SELECT * FROM qv_evil_rows")}
        << QString() << QString() << QStringLiteral("back: NODEDEFS (a view in place");
    // Without its properties table the file is no model at all.
    QTest::newRow("Properties a view")
        << viewFor("Properties", QStringLiteral("SELECT * FROM qv_evil_rows")) << QString() << QString()
        << QStringLiteral("not a Quorvane model database");
    // SQLite itself reads no file with a view entered as a table.
    QTest::newRow("a view entered as a table")
        << viewFor("People", QStringLiteral("SELECT * FROM qv_evil_rows")) + QStringList{QStringLiteral("PRAGMA writable_schema = ON"),
                                             QStringLiteral("UPDATE sqlite_master SET type = 'table' WHERE name = 'People'"),
                                             QStringLiteral("PRAGMA writable_schema = OFF")}
        << QString() << QString() << QStringLiteral("damaged and cannot be read");
    QTest::newRow("an index under a table's name")
        << QStringList{QStringLiteral("DROP TABLE AltsActive"), QStringLiteral("CREATE INDEX AltsActive ON NodeDefs (NodeName)")}
        << QString() << QString() << QStringLiteral("back: AltsActive (an index in place");
    QTest::newRow("a view and a trigger: nothing dropped")
        << viewFor("Judgments", QStringLiteral("SELECT * FROM qv_evil_rows")) + QStringList{triggers.first()} << QString() << QString()
        << QStringLiteral("back: Judgments (a view in place");
    QTest::newRow("saved query and a script's table")
        << QStringList{QStringLiteral("CREATE VIEW \"qv_evil_view\" AS SELECT PID FROM People WHERE 'AS' <> 'ON CONFLICT'"),
                       QStringLiteral("CREATE TABLE \"PeopleAltsActive\" (\"PID\" INT, \"AID\" TEXT CHECK(length(\"AID\") <= 8))")}
        << QString() << QString() << QString();
}

void tst_load::hostileSchemaObjects() {
    QFETCH(QStringList, statements);
    QFETCH(QString, respell);
    QFETCH(QString, dropped);
    QFETCH(QString, refused);
    static const QString master = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("schema")) + QStringLiteral("/Sample.ahp"));
    const QString path = QvTest::tempPath(QStringLiteral("schema-%1.ahp").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    QFile::remove(path);
    QVERIFY(QFile::copy(master, path));
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    int judgments = 0;
    {
        db::Connection cn(db::Connection::fileConnectionString(path));
        cn.Open();
        judgments = cn.Scalar(QStringLiteral("SELECT count(*) FROM Judgments WHERE PID = 0")).toInt();
        for (const QString &sql : statements) cn.Execute(sql);
        if (!respell.isEmpty()) {
            cn.Execute(QStringLiteral("PRAGMA writable_schema = ON"));
            cn.Execute(QStringLiteral("UPDATE sqlite_master SET type = ? WHERE name LIKE 'qv_evil%'"), {respell});
            cn.Execute(QStringLiteral("PRAGMA writable_schema = OFF"));
        }
        QCOMPARE(cn.Scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    }
    QVERIFY(judgments > 0);
    const QByteArray hashBefore = fileHash(path);
    const QString dumpBefore = sortedDump(path);
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    {
        QvTest::Prompts p;
        if (!refused.isEmpty()) {
            // The open tries the connection once, and tells once.
            p->expectMessage(Prompt::vbOK, refused);
        } else {
            if (!dropped.isEmpty())
                p->expectMessage(Prompt::vbOK, QStringLiteral("held SQL objects (%1) that a Quorvane model never holds").arg(dropped));
            p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        }
        QvTest::loadInWindow(w, path);
        QV_VERIFY_PROMPTS(p);
    }
    if (!refused.isEmpty()) {
        QVERIFY(!m.mAdoCn);
        widgetOf(&w)->close();
        QCOMPARE(fileHash(path), hashBefore);
        QCOMPARE(sortedDump(path), dumpBefore);
        return;
    }
    QVERIFY(m.mAdoCn && m.mAdoCn->isOpen());
    const int left = m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'qv_evil%' AND sql NOT LIKE "
                                                     "'CREATE VIEW%'")).toInt();
    QCOMPARE(left, 0);
    if (dropped.isEmpty()) {
        QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('qv_evil_view', 'PeopleAltsActive')")).toInt(),
                 2);
    }
    QvTest::renameGoal(w, QStringLiteral("Renamed"));
    m.subFileSave();
    QVERIFY(!m.mEditsNotInWorkingCopy);
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM Judgments WHERE PID = 0")).toInt(), judgments);
    QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    m.mAdoCn.reset();
    // Opened again, the model says nothing more.
    const QvTest::WindowPtr againWindow = QvTest::newWindow();
    frmMain &again = *againWindow;
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    QvTest::loadInWindow(again, path);
    QV_VERIFY_PROMPTS(p);
    modelOf(&again)->mAdoCn.reset();
}

QV_TEST_MAIN(tst_load)

} // namespace tests_load
#include "tst_load.moc"
