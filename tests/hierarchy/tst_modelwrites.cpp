// A roll-up removes the rows of the nodes it removes from the file it saves,
// and a save removes every row that names a node or alternative the model
// does not hold, on the sample model opened with no window. The commands
// that write other participants' rows, run in a real main window as the user
// runs them, are tst_hierarchywindow.
#include "LoadedSample.h"

#include "hierarchy/restructure/Restructure.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

namespace tests_modelwrites {

namespace {

QString folderFor(const QString &test, const QString &row) {
    QString name = test + QLatin1Char('-') + row;
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    return QvTest::freshFolder(name);
}

// The sample built at file, or the model there when built is set, open for
// the facilitator with no window.
struct Sample : LoadedSample {
    explicit Sample(const QString &file, bool built = false) {
        if (built) path = file;
        openSample(QString(), file);
        if (!model().mAdoCn || !model().mFacilitator) qFatal("the sample model did not open");
    }
};

void select(Sample &m, const char *key) { m.mtv()->setSelectedItem(m.mtv()->Nodes(QString::fromLatin1(key))); }

// File > Save with no question: true when the model was saved.
bool saved(Sample &m) {
    QvTest::Prompts p;
    m.save();
    return !m.model().mEditsNotInWorkingCopy && p->failures().isEmpty() && p->allAnswered();
}

} // namespace

class tst_ModelWrites : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The roll-up of Location alone: the file it saves holds no row of the
    // nodes it removed (Location's plex: N2, N5 and N6) in the hierarchy's tables.
    void aRollUpRemovesTheRowsOfTheNodesItRemoves_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("node records") << "SELECT COUNT(*) FROM NodeInfo WHERE NID IN ('N2', 'N5', 'N6')";
        QTest::newRow("judgments below them") << "SELECT COUNT(*) FROM Judgments WHERE WRT IN ('N2', 'N5', 'N6')";
        QTest::newRow("judgments of them") << "SELECT COUNT(*) FROM Judgments WHERE N1 IN ('N2', 'N5', 'N6') OR N2 IN ('N2', 'N5', 'N6')";
        QTest::newRow("alternatives below them") << "SELECT (SELECT COUNT(*) FROM AltsPrty WHERE WRT IN ('N2', 'N5', 'N6')) + "
                                                    "(SELECT COUNT(*) FROM AltsValues WHERE WRT IN ('N2', 'N5', 'N6')) + "
                                                    "(SELECT COUNT(*) FROM AltsData WHERE WRT IN ('N2', 'N5', 'N6'))";
    }
    void aRollUpRemovesTheRowsOfTheNodesItRemoves() {
        QFETCH(QString, sql);
        const QString file = folderFor(QStringLiteral("rollup"), QString::fromLatin1(QTest::currentDataTag())) + "/Sample.ahp";
        {
            Sample w(file);
            QVERIFY(w.model().mAdoCn->Scalar(sql).toInt() > 0);   // the sample has them
            QvTest::Prompts p;
            select(w, "N2");
            Restructure::mnuEditRollupWhat_Click(w.model(), w.restructure(), 1);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(QvTest::childNames(w.model(), QStringLiteral("N1")).first(), QStringLiteral("Location"));
            QVERIFY(w.mtv()->Nodes().Exists(QStringLiteral("N9")));
            QVERIFY(w.mtvTrash()->Nodes().Exists(QStringLiteral("N2")));
            QVERIFY(!w.model().mEditsNotInWorkingCopy);
            w.model().subFileSave();   // the user's save publishes what the roll-up wrote into the working copy
        }
        db::Connection cn(db::Connection::fileConnectionString(file));
        cn.setHoldsLock(false);
        cn.Open();
        QCOMPARE(cn.Scalar(sql).toInt(), 0);
    }

    // Rows that name a node or an alternative the model does not hold go
    // with the next save that changes what it defines; the rows of the trash can's nodes, of the ideal
    // alternative and of rating intensities stay.
    void theSaveRemovesRowsOfMissingElements_data() {
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<bool>("stays");
        QTest::newRow("the alternatives' costs") << "INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (2, 'A1', 'N0', '901')"
                                                 << "SELECT COUNT(*) FROM AltsData WHERE PID = 2 AND WRT = 'N0' AND DATA = '901'" << true;
        QTest::newRow("a participant's record of a node") << "INSERT INTO NodeInfo (PID, NID) VALUES (2, 'N99')"
                                                          << "SELECT COUNT(*) FROM NodeInfo WHERE NID = 'N99'" << false;
        QTest::newRow("judgments below a node") << "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (3, 'N99', 'A1', 'A2', 2)"
                                                << "SELECT COUNT(*) FROM Judgments WHERE WRT = 'N99'" << false;
        QTest::newRow("a judgment of an alternative") << "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (2, 'N7', 'A1', 'A77', 2)"
                                                      << "SELECT COUNT(*) FROM Judgments WHERE N2 = 'A77'" << false;
        QTest::newRow("a priority of an alternative") << "INSERT INTO AltsPrty (PID, AID, WRT, Lpriority) VALUES (0, 'A77', 'N7', 0.5)"
                                                      << "SELECT COUNT(*) FROM AltsPrty WHERE AID = 'A77'" << false;
        QTest::newRow("a document of a node") << "INSERT INTO Documents (NID, INFODOC) VALUES ('N99', 'gone')"
                                              << "SELECT COUNT(*) FROM Documents WHERE NID = 'N99'" << false;
        QTest::newRow("the ideal alternative") << "INSERT INTO AltsPrty (PID, AID, WRT, Lpriority) VALUES (2, 'A0', 'N7', 0.5)"
                                               << "SELECT COUNT(*) FROM AltsPrty WHERE AID = 'A0'" << true;
        QTest::newRow("an intensity judgment") << "INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (2, 'N7', 'I1', 'I2', 3)"
                                               << "SELECT COUNT(*) FROM Judgments WHERE PID = 2 AND WRT = 'N7' AND N1 = 'I1'" << true;
        QTest::newRow("a record of a node in the trash")
            << "INSERT INTO TrashNodeDefs (NID, NodeName, Parent) VALUES ('N98', 'Old', 'T1'); INSERT INTO NodeInfo (PID, NID) VALUES (2, 'N98')"
            << "SELECT COUNT(*) FROM NodeInfo WHERE NID = 'N98'" << true;
    }
    void theSaveRemovesRowsOfMissingElements() {
        QFETCH(QString, insert);
        QFETCH(QString, probe);
        QFETCH(bool, stays);
        const QString file = folderFor(QStringLiteral("missing"), QString::fromLatin1(QTest::currentDataTag())) + "/Sample.ahp";
        QvTest::buildSampleModel(file);
        {
            db::Connection cn(db::Connection::fileConnectionString(file));
            cn.Open();
            for (const QString &s : insert.split(QStringLiteral("; "))) cn.Execute(s);
            QCOMPARE(cn.Scalar(probe).toInt(), 1);
        }
        {
            Sample w(file, true);
            // A save that changes what the model defines (a node is added).
            TreeNode added;
            w.hierarchyCommands().subAddChild(w.mtv()->Nodes(QStringLiteral("N4")), QStringLiteral("Lease terms"), added);
            QVERIFY(!added.isNull());
            QVERIFY(saved(w));
        }
        db::Connection cn(db::Connection::fileConnectionString(file));
        cn.setHoldsLock(false);
        cn.Open();
        QCOMPARE(cn.Scalar(probe).toInt(), stays ? 1 : 0);
    }
};

QV_TEST_MAIN(tst_ModelWrites)
} // namespace tests_modelwrites
#include "tst_modelwrites.moc"
