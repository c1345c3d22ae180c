// The roll-up command on the sample model (three participants) in a real
// window, run from its tools: its refusals, the nodes it replaces and every
// participant's rows, checked row by row, the replaced nodes kept out of the
// file by later saves, and a failure injected at each of its writes.
#include "SampleWindow.h"
#include "ModelSteps.h"
#include "mainwindow/frmMain.h"

#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "model/ModelChanges.h"
#include "model/ModelStore.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

namespace tests_rollupwindow {

namespace {

using QvTest::childKeys;

// The sample model (three participants and the combined one) open for the
// facilitator in a window.
struct SampleWindow : QvTest::SampleModelWindow {
    // A missing connection or facilitator ends the run through qFatal, so the tests use mAdoCn and
    // the collections without checking them again. A QVERIFY would merely return from the
    // constructor and let the test go on with an unusable model.
    explicit SampleWindow(const QString &folder) {
        openSample(folder);
        if (!m.model().mAdoCn || !m.model().mFacilitator) qFatal("the sample model did not open");
    }
    // The values take the places of the question marks in order, so keys are bound and not pasted
    // into the SQL.
    QVariant scalar(const QString &sql, const QVariantList &values = {}) { return m.model().mAdoCn->Scalar(sql, values); }
    // Composite priorities of the active alternatives under a node whose
    // children are covering objectives, from a participant's stored rows.
    std::vector<double> stored(int pid, const QStringList &children) {
        // Adds up, for each active alternative, the child's priority times the alternative's
        // priority under that child. With children at 0.6 and 0.4 and an alternative at 0.5 and
        // 0.25 under them, the figure is 0.30 + 0.10 = 0.40. The results keep the order of
        // mcAltsActive, so element 0 belongs to Item(1), and they are not normalised.
        std::vector<double> v;
        for (const QString &aid : m.model().mcAltsActive) {
            double s = 0;
            for (const QString &c : children)
                s += scalar("SELECT Lpriority FROM NodeInfo WHERE PID = ? AND NID = ?", {pid, c}).toDouble() *
                     scalar("SELECT Lpriority FROM AltsPrty WHERE PID = ? AND AID = ? AND WRT = ?", {pid, aid, c}).toDouble();
            v.push_back(s);
        }
        return v;
    }
};

// Works on its own copy, so the caller keeps the raw figures: 2, 3 and 5 come back as 0.2, 0.3 and
// 0.5. The sum must not be zero; an empty vector comes back empty.
std::vector<double> normalised(std::vector<double> v) {
    double s = 0;
    for (double x : v) s += x;
    for (double &x : v) x /= s;
    return v;
}

} // namespace

// Each test opens a window of its own, so what one does to the model is not carried into the next.
class tst_RollupWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The three refusals run on one window and the changes to mcAltsActive add up: first all
    // alternatives are active, then one is missing, then none is left. The order of the blocks
    // therefore matters.
    void refusalsChangeNothing() {
        SampleWindow s("rollup-refusals");
        frmMain &m = s.m;
        // Counted before the first attempt, because a refused roll-up must not leave a revert
        // point behind.
        const int backups = m.model().mcBackups.Count();
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "Move to a node below the goal before doing a rollup.");
            // N1 is the goal itself, which has no place among siblings where a rolled-up node
            // could go.
            m.mtv->setSelectedItem(m.mtv->Nodes("N1"));
            m.tlbMain_ToolClick("ID_EditRollupWhat_1", QVariant());
            QV_VERIFY_PROMPTS(p);
        }
        // Moves below the goal, so that the next two attempts get past the first refusal and meet
        // the one about the alternatives.
        m.mtv->setSelectedItem(m.mtv->Nodes("N2"));
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, "Priorities for non-active global alternatives will not be computed.");
            // The collection counts from 1 and the sample has five alternatives, so this takes out
            // the last. Some are still active, hence a question that can be answered No and not a
            // plain refusal.
            m.model().store().mcAltsActive.Remove(5);
            m.tlbMain_ToolClick("ID_EditRollupWhat_2", QVariant());
            QV_VERIFY_PROMPTS(p);
        }
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "You should activate all global alternatives before doing a rollup.");
            m.model().store().mcAltsActive.Clear();
            m.tlbMain_ToolClick("ID_EditRollupWhat_1", QVariant());
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(m.model().mcBackups.Count(), backups);
        QCOMPARE(childKeys(m.mtv, "N1"), (QStringList{"N2", "N3", "N4"}));
        // The flag must be down after a refusal too, or the model would go on being treated as in
        // the middle of a roll-up.
        QVERIFY(!m.model().mRollingUp);
    }

    // Everything to compare with is read before the command runs, since the roll-up takes N2, N5
    // and N6 with their priorities and judgments out of the model.
    void rollUpOfTheNodeForEveryParticipant() {
        SampleWindow s("rollup-node");
        frmMain &m = s.m;
        // Gives N2 a document with a text that can be recognised under the new node's key
        // afterwards.
        m.model().mAdoCn->Execute("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N2', 'where the office is', 31231.5)");
        const double oldPriority = m.model().mcNodeinfo.Item("N2").Lpriority;
        const double shownN2overN3 = m.model().mcJudgments.Item("N1N2N3").j;
        std::vector<double> v;
        for (const QString &aid : m.model().mcAltsActive) {
            double x = 0;
            for (const QString c : {"N5", "N6"}) {
                // Priorities are keyed by alternative and then node. Find gives a null pointer
                // where there is no record, and such an alternative counts as 0 under that
                // objective.
                const AltPrty *p = m.model().mcAltsPrty.Find(aid + c);
                x += m.model().mcNodeinfo.Item(c).Lpriority * (p ? p->Lpriority : 0);
            }
            v.push_back(x);
        }
        // Participant 2 is not the one shown, so these figures come from the stored rows. They
        // stay unnormalised here because the ratios checked at the end are taken from them.
        const std::vector<double> dana = s.stored(2, {"N5", "N6"});
        const double danaN2overN3 = s.scalar("SELECT J FROM Judgments WHERE PID = 2 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'").toDouble();

        m.mtv->setSelectedItem(m.mtv->Nodes("N2"));
        m.tlbMain_ToolClick("ID_EditRollupWhat_1", QVariant());

        // A new node in the old one's place, selected; the old plex in the trash.
        QCOMPARE(childKeys(m.mtv, "N1"), (QStringList{"N9", "N3", "N4"}));
        QCOMPARE(m.mtv->SelectedItem().Key(), QString("N9"));
        QCOMPARE(m.mtv->Nodes("N9").Children(), 0);
        QVERIFY(m.mtvTrash && m.mtvTrash->Nodes().Exists("N2"));
        QCOMPARE(m.model().mcNodeDefs.Item("N9").NodeName, QString("Location"));
        QVERIFY(!m.model().mRollingUp);
        QVERIFY(m.model().mTVchanged && m.model().mJdgChanged);
        // The copied cluster judgments give the new node the old one's priority.
        QVERIFY(qAbs(m.model().mcNodeinfo.Item("N9").Lpriority - oldPriority) < 1e-5);
        // The new key N9 sorts after N3, so the pair that was N2 over N3 is now held as N3 over N9
        // and its value turns into the reciprocal: a judgment of 3 becomes 1/3.
        QCOMPARE(m.model().mcJudgments.Item("N1N3N9").j, 1.0 / shownN2overN3);
        // The recalculated judgments give the figures back, normalised.
        const std::vector<double> vn = normalised(v);
        // The collection counts from 1 and the vector from 0, hence h - 1.
        for (int h = 1; h <= m.model().mcAltsActive.Count(); ++h)
            QVERIFY2(qAbs(m.model().mcAltsPrty.Item(m.model().mcAltsActive.Item(h) + "N9").Lpriority - vn[size_t(h - 1)]) < 1e-4,
                     qPrintable(m.model().mcAltsActive.Item(h)));

        // The document copy, and every participant's rows.
        QCOMPARE(s.scalar("SELECT INFODOC FROM Documents WHERE NID = 'N9'").toString(), QString("where the office is"));
        // The sample opens with the combined participant (1) shown: the facilitator is one of the others.
        QCOMPARE(m.model().mPID, 1.0f);
        // Three participants times five alternatives make 15 rows. The combined participant, 1, is
        // left out of the count.
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM AltsPrty WHERE WRT = 'N9' AND PID IN (0, 2, 3)").toInt(), 15);
        // Five alternatives make 5 * 4 / 2 = 10 pairs, each stored once.
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM Judgments WHERE WRT = 'N9' AND PID = 0").toInt(), 10);
        QVERIFY(qAbs(s.scalar("SELECT J FROM Judgments WHERE PID = 2 AND WRT = 'N1' AND N1 = 'N3' AND N2 = 'N9'").toDouble() -
                     1.0 / danaN2overN3) < 1e-9);
        // A pair is stored with the smaller key as N1, for every participant and node. The
        // comparison is one of text, so N10 comes before N9. A copied judgment that kept N9 in the
        // place of N2 would break this.
        QCOMPARE(s.scalar("SELECT COUNT(*) FROM Judgments WHERE N2 < N1").toInt(), 0);
        const std::vector<double> dn = normalised(dana);
        for (int i = 1; i <= 5; ++i) {
            const QString ai = m.model().mcAltsActive.Item(i);
            QVERIFY(qAbs(s.scalar("SELECT Lpriority FROM AltsPrty WHERE PID = 2 AND WRT = 'N9' AND AID = ?", {ai}).toDouble() -
                         dn[size_t(i - 1)]) < 1e-4);
            // Starting at i + 1 visits each of the ten pairs once, and in the direction in which
            // it is stored, as the active alternatives are in key order here.
            for (int k = i + 1; k <= 5; ++k) {
                const QString ak = m.model().mcAltsActive.Item(k);
                const double j = s.scalar("SELECT J FROM Judgments WHERE PID = 2 AND WRT = 'N9' AND N1 = ? AND N2 = ?", {ai, ak}).toDouble();
                // A recalculated judgment is the ratio of the two composite figures: 0.4 against
                // 0.2 gives 2. Normalising divides both by the same sum, so the raw figures serve.
                QVERIFY2(qAbs(j - dana[size_t(i - 1)] / dana[size_t(k - 1)]) < 1e-4, qPrintable(ai + " " + ak));
            }
        }
    }

    // With the peers included, the selected N3 stands for the whole cluster under N1: N2, N3 and
    // N4 are all replaced, whichever of them is selected.
    void rollUpWithPeersKeepsTheSelection() {
        SampleWindow s("rollup-peers");
        frmMain &m = s.m;
        // The sample's annual cost is an ordinary objective (its value falls as
        // the rent rises); made a cost objective here, its figures invert.
        m.model().store().mcNodeinfo.Item("N4").jType = QStringLiteral("C");
        std::vector<double> inv;
        // Taken before the roll-up, while N4 still has its priorities. Figures of 0.5 and 0.25
        // invert to 2 and 4, which normalise to 1/3 and 2/3. No alternative may have a priority of
        // zero here.
        for (const QString &aid : m.model().mcAltsActive) inv.push_back(1.0 / m.model().mcAltsPrty.Item(aid + "N4").Lpriority);
        m.mtv->setSelectedItem(m.mtv->Nodes("N3"));
        m.tlbMain_ToolClick("ID_EditRollupWhat_2", QVariant());
        // The new keys are given out in the order of the replaced nodes, so N11 stands where N4
        // stood.
        QCOMPARE(childKeys(m.mtv, "N1"), (QStringList{"N9", "N10", "N11"}));
        QCOMPARE(m.model().mcNodeDefs.Item("N11").NodeName, QString("Annual cost"));
        // The new nodes are leaves, although N2 and N3 had children of their own.
        for (const QString nid : {"N9", "N10", "N11"}) QCOMPARE(m.mtv->Nodes(nid).Children(), 0);
        // Under the cost objective the figures are the normalised reciprocals.
        double s4 = 0;
        for (double x : inv) s4 += x;
        for (int h = 1; h <= 5; ++h)
            QVERIFY(qAbs(m.model().mcAltsPrty.Item(m.model().mcAltsActive.Item(h) + "N11").Lpriority - inv[size_t(h - 1)] / s4) < 1e-4);
    }

    // The replaced nodes leave the file with the roll-up's save and stay out
    // of it: no record of them but the trash can's state of its nodes is
    // left open for a later save to write back,
    // neither a judgment on the goal and its save nor a conversion of the
    // hierarchy brings a row of them again.
    void replacedNodesStayOutOfTheFile_data() {
        // The column shown is the participant to open, kind is the number at the end of the tool's
        // name, and replaced lists each rolled-up node together with its descendants.
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("replaced");
        QTest::newRow("facilitator, current node") << 0 << "N3" << 1 << QStringList{"N3", "N7", "N8"};
        QTest::newRow("combined, current node") << 1 << "N3" << 1 << QStringList{"N3", "N7", "N8"};
        QTest::newRow("facilitator, with peers") << 0 << "N2" << 2 << QStringList{"N2", "N5", "N6", "N3", "N7", "N8", "N4"};
    }
    void replacedNodesStayOutOfTheFile() {
        QFETCH(int, shown);
        QFETCH(QString, node);
        QFETCH(int, kind);
        QFETCH(QStringList, replaced);
        SampleWindow s("rollup-stays-out");
        frmMain &m = s.m;
        // The sample opens with the combined participant, so the facilitator's rows need a change
        // of person before the roll-up.
        if (int(m.model().mPID) != shown) {
            QVariant pid(shown);
            m.model().subChangePerson(pid);
        }
        QCOMPARE(int(m.model().mPID), shown);
        const QString in = "('" + replaced.join("', '") + "')";
        // None of the queries names a participant, so a row left behind for anyone counts. A
        // judgment counts whether the replaced node is the parent or either side of the pair.
        const QStringList where{
            "SELECT COUNT(*) FROM NodeInfo WHERE NID IN " + in,
            "SELECT COUNT(*) FROM Judgments WHERE WRT IN " + in + " OR N1 IN " + in + " OR N2 IN " + in,
            "SELECT COUNT(*) FROM AltsPrty WHERE WRT IN " + in,
            "SELECT COUNT(*) FROM AltsData WHERE WRT IN " + in,
            "SELECT COUNT(*) FROM AltsValues WHERE WRT IN " + in,
            "SELECT COUNT(*) FROM llCritFormulas WHERE WRT IN " + in,
            "SELECT COUNT(*) FROM llCritIntensities WHERE WRT IN " + in,
        };
        // A failed QVERIFY2 returns from the lambda alone: the failure is recorded, but the test
        // goes on to its next step.
        auto rowsOfReplaced = [&](const char *when) {
            for (const QString &q : where) QVERIFY2(s.scalar(q).toInt() == 0, qPrintable(QString(when) + ": " + q));
        };
        // Looks at the collections in memory, since a record left there could be written back by a
        // later save even when the file has no row of it. Keys that differ only in case count as
        // the same node.
        auto recordsOfReplaced = [&] {
            auto gone = [&](const QString &nid) { return replaced.contains(nid, Qt::CaseInsensitive); };
            for (const Judgment &j : m.model().mcJudgments)
                QVERIFY2(!gone(j.WRT) && !gone(j.N1) && !gone(j.N2), qPrintable(j.WRT + j.N1 + j.N2));
            for (const AltPrty &r : m.model().mcAltsPrty) QVERIFY2(!gone(r.WRT), qPrintable(r.AID + r.WRT));
            for (const AltData &r : m.model().mcAltsData) QVERIFY2(!gone(r.WRT), qPrintable(r.AID + r.WRT));
            for (const AltValue &r : m.model().mcAltsValues) QVERIFY2(!gone(r.WRT), qPrintable(r.AID + r.WRT));
            for (const llCritFormula &r : m.model().mcLLcritFormulas) QVERIFY2(!gone(r.WRT), qPrintable(r.WRT));
            for (const llCritIntensity &r : m.model().mcLLcritIntensities) QVERIFY2(!gone(r.WRT), qPrintable(r.WRT + r.IID));
        };

        m.mtv->setSelectedItem(m.mtv->Nodes(node));
        m.tlbMain_ToolClick(QString("ID_EditRollupWhat_%1").arg(kind), QVariant());
        // The roll-up must have saved its own result; otherwise the row counts that follow would
        // not yet show what it leaves in the file.
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        rowsOfReplaced("after the roll-up");
        recordsOfReplaced();

        // A judgment on the goal, saved.
        Judgment *goal = nullptr;
        // Takes the first judgment on the goal. It is reached through store(), as the record is
        // changed below.
        for (Judgment &j : m.model().store().mcJudgments)
            if (j.WRT.value() == "N1" && !goal) goal = &j;
        QVERIFY(goal);
        Judgment &j = *goal;
        j.j = j.j.value() * 2;
        // The edit is made straight in the collection, so the record, the model and the list of
        // changes have to be marked by hand for the save to take it up.
        j.Changed = true;
        m.model().mJdgChanged = true;
        m.model().changes().note(ModelChange::Judgments, "N1");
        FileCommandsOver::mnuFileSave_Click(m);
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        rowsOfReplaced("after a later save");

        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "WARNING: This will place the alternatives under each of the lowest level sub-objectives.");
            m.tlbMain_ToolClick("ID_FileConvertToIncompleteHierarchy", QVariant());
            QV_VERIFY_PROMPTS(p);
        }
        // If the conversion leaves edits open, they are saved first, so that the count covers
        // everything it would write.
        if (m.model().mEditsNotInWorkingCopy) FileCommandsOver::mnuFileSave_Click(m);
        rowsOfReplaced("after the conversion");
        recordsOfReplaced();
    }

    void aFailedWriteLeavesTheModelAsItWas_data() {
        QTest::addColumn<QString>("trigger");
        // The trigger is a temporary one, so the table is named with main. to reach the model's
        // own. The condition picks out a single kind of write of the roll-up and lets other
        // inserts through.
        QTest::newRow("document copy") << "BEFORE INSERT ON main.Documents WHEN NEW.NID = 'N9'";
        QTest::newRow("cluster judgment copy") << "BEFORE INSERT ON main.Judgments WHEN NEW.WRT = 'N1' AND NEW.N2 = 'N9'";
        QTest::newRow("participants' priorities") << "BEFORE INSERT ON main.AltsPrty WHEN NEW.WRT = 'N9'";
        QTest::newRow("participants' judgments") << "BEFORE INSERT ON main.Judgments WHEN NEW.WRT = 'N9'";
    }
    void aFailedWriteLeavesTheModelAsItWas() {
        QFETCH(QString, trigger);
        SampleWindow s("rollup-failure");
        frmMain &m = s.m;
        m.model().mAdoCn->Execute("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N2', 'where the office is', 31231.5)");
        // Saved before the rows are read, so that edits held in memory do not turn up later as a
        // difference made by the roll-up.
        m.model().SaveAndMakeRevertBackup("test");
        const QStringList before = QvTest::everyRow(*m.model().mAdoCn);
        const int prty = m.model().mcAltsPrty.Count(), judgments = m.model().mcJudgments.Count();
        // A temporary trigger belongs to this connection and is not stored in the file.
        // RAISE(ABORT) undoes the failing statement alone, so rows the roll-up wrote earlier
        // disappear only if it rolls back its whole transaction.
        m.model().mAdoCn->Execute("CREATE TEMP TRIGGER injected " + trigger + " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
        m.mtv->setSelectedItem(m.mtv->Nodes("N2"));
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "The rollup failed: ");
            m.tlbMain_ToolClick("ID_EditRollupWhat_1", QVariant());
            QV_VERIFY_PROMPTS(p);
        }
        // Compares every row, which also catches writes that succeeded before the injected
        // failure.
        QCOMPARE(QvTest::everyRow(*m.model().mAdoCn), before);
        QCOMPARE(childKeys(m.mtv, "N1"), (QStringList{"N2", "N3", "N4"}));
        QCOMPARE(childKeys(m.mtv, "N2"), (QStringList{"N5", "N6"}));
        QCOMPARE(m.model().mcAltsPrty.Count(), prty);
        QCOMPARE(m.model().mcJudgments.Count(), judgments);
        // A failed attempt must take the new node's definition out of memory again, not just out
        // of the tree.
        QVERIFY(!m.model().mcNodeDefs.Exists("N9"));
        QVERIFY(!m.model().mRollingUp);
    }
};

QV_TEST_MAIN(tst_RollupWindow)
} // namespace tests_rollupwindow
#include "tst_rollupwindow.moc"
