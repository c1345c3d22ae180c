// The group pairwise window on a real main window offscreen: opening on a
// cluster for the combined participant, votes entered in the votes grid and
// by keypads reaching the right participants, a pair's judgments stored when
// the window moves on and found again after a reload, the searches moving the
// window, and every participant's and the combined priorities of the cluster
// computed when it closes.
#include "ModelFixture.h"
#include "model/EngineScratch.h"
#include "ModelDump.h"
#include "StoredPriorities.h"
#include "PageCheck.h"
#include "WindowCalls.h"
#include "common/ProcessState.h"
#include "shell/WindowHandle.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "model/ModelChanges.h"
#include "model/ops/GroupWrites.h"
#include "model/ops/HierarchyEdits.h"
#include "output/print/frmPrint.h"
#include "QvTest.h"
#include "WindowFixture.h"
#include "group/PairIndivBars.h"
#include "group/frmPairIndiv.h"
#include "assessment/AssessmentCommands.h"
#include "documents/frmRTF.h"
#include "platform/richtext/RichTextEdit.h"
#include "common/StartupSettings.h"
#include "common/Registry.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/keypads/FakeKeypads.h"
#include "platform/keypads/KeypadReceiver.h"
#include "platform/printing/PageDocument.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "platform/tabs/TabStrip.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QProcess>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QTextEdit>
#include <QTextCursor>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <Eigen/Eigenvalues>
#include <cmath>
#include <memory>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"

namespace tests_pairindivwindow {

namespace {

// The sample model with a third participant (Lee Park, keypad 7) and no
// group judgments of the goal's cluster Location (N2), Facilities (N3),
// Annual cost (N4), opened by the facilitator.
struct GroupWindow {
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &window = *owner;
    ModelContext &m = *modelOf(&window);
    QString path;

    void open(QvTest::Prompts &p, bool weights = false) {
        static int copies = 0;
        path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("pairindiv%1").arg(++copies)) + QStringLiteral("/Sample.ahp"));
        {
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            cn.Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Weight, Keypad) "
                                      "VALUES (4, 'Lee Park', 0, -1, 1, 7)"));
            cn.Execute(QStringLiteral("UPDATE People SET Wave = 1"));
            cn.Execute(QStringLiteral("UPDATE People SET Participating = 0 WHERE PID = 0"));
            if (!weights) cn.Execute(QStringLiteral("UPDATE People SET Weight = NULL"));
            cn.Execute(QStringLiteral("DELETE FROM Judgments WHERE WRT = 'N1' AND PID > 0"));
            cn.Close();
        }
        load(p);
    }
    void load(QvTest::Prompts &p) {
        p->expectInput(QStringLiteral("Facilitator"), QStringLiteral("Enter name"));
        QvTest::loadInWindow(window, path);
    }
    ~GroupWindow() {
        if (WindowParts::mFrmPairIndiv(window)) {
            m.mEnding = true;
            delete WindowParts::mFrmPairIndiv(window).data();
        }
        if (m.mAdoCn) m.mAdoCn->Close();
    }
    frmPairIndiv *openWindow() {
        // The participants who take part: everybody but the facilitator.
        m.mPeopleActive = QStringLiteral("SELECT * FROM People WHERE Participating <> 0 ORDER BY PID");
        TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(QStringLiteral("N1")));
        WindowParts::tlbMain_ToolClick(window, QStringLiteral("ID_AssessmentPairwiseIndividual"));
        return WindowParts::mFrmPairIndiv(window);
    }
    QVariant db(const QString &sql, const QVariantList &params = {}) { return m.mAdoCn->Scalar(sql, params); }
    double j(int pid, const char *n1, const char *n2) {
        return db(QStringLiteral("SELECT J FROM Judgments WHERE PID = ? AND WRT = 'N1' AND N1 = ? AND N2 = ?"), {pid, n1, n2}).toDouble();
    }
    bool stored(int pid, const char *n1, const char *n2) {
        return !db(QStringLiteral("SELECT J FROM Judgments WHERE PID = ? AND WRT = 'N1' AND N1 = ? AND N2 = ?"), {pid, n1, n2}).isNull();
    }
};

bool near(double a, double b) { return std::abs(a - b) <= 1e-5 * std::max(1.0, std::abs(b)); }

double fontStepOf(double s) { return s < 24 ? s + 2 : 24; }

// A click on a cell of a grid, as the user makes it.
void clickCell(FlexGrid *g, int row, int col) {
    const QRect r = g->CellRect(row, col);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

} // namespace

class tst_PairIndivWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The window opens on the goal's cluster at its first pair, with one row
    // per active participant; the main window works in the window's tree.
    // After load every picture button has a picture: the table's, or the
    // main window's for the buttons the table leaves out.
    void picturesAfterLoad() {
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        frmPairIndiv *f = w.openWindow();
        QVERIFY(f);
        QCOMPARE(f->tlbPI->objectName(), QStringLiteral("tlbPI"));
        for (const QString &key : f->tlbPI->Toolbars(QStringLiteral("Tools")).Keys())
            if (key != QLatin1String("separator")) QVERIFY2(!f->tlbPI->Tools(key).Picture().isNull(), qPrintable(key));
        QVERIFY(!f->tlbPI->Tools(QStringLiteral("ID_ViewShowInfo")).Picture().isNull());
        QV_VERIFY_PROMPTS(p);
    }

    void opensOnTheCluster() {
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        frmPairIndiv *f = w.openWindow();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f);
        QVERIFY(WindowCalls::mfrmPairIndivLoaded(w.window));
        QCOMPARE(w.m.mPID, 1.0f);
        QCOMPARE(TreeViews::mtv(w.m), f->TVpairIndiv);
        QCOMPARE(f->grdIndiv->Rows(), 3);
        QCOMPARE(f->grdIndiv->TextMatrix(2, 1), QStringLiteral("Lee Park"));
        QCOMPARE(qMakePair(int(f->mPairRow), int(f->mPairCol)), qMakePair(1, 2));
        QCOMPARE(f->txtFactors[1]->text(), QStringLiteral("Location"));
        QCOMPARE(f->txtFactors[2]->text(), QStringLiteral("Facilities"));
        QVERIFY(f->windowTitle().contains(QStringLiteral("with respect to: ")));
        QCOMPARE(f->flxSpots->Rows(), 3);

        // The facilitator's keypad command pages open from the window.
        p->expectDialog(QStringLiteral("frmFacilitator"), false);
        f->mnuFileFacilitator_Click();
        QV_VERIFY_PROMPTS(p);

        // Closing gives the main window its own tree back; an entry the
        // user will not record is dropped and nothing is recalculated.
        f->enterVote(1, 5);
        p->expectMessage(Prompt::vbNo, QStringLiteral("Record judgments?"));
        f->mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(TreeViews::mtv(w.m), WindowParts::TV1(w.window));
        QVERIFY(!WindowCalls::mfrmPairIndivLoaded(w.window));
        QVERIFY(!w.stored(2, "N2", "N3"));
    }

    // Propagate to Active Participants while the window is open over the
    // Numerical tab: the window keeps the main judgment grid (it reads its
    // pair again itself), the main window's Priorities tab stays, and the
    // priorities in the window's tree are those the combined participant's
    // judgments give with the propagated one: what a save then writes.
    void propagatingKeepsThePrioritiesShown() {
        QvTest::Prompts p;
        GroupWindow w;
        w.path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("propagate")) + QStringLiteral("/Sample.ahp"));
        w.load(p);
        TreeViews::mtv(w.m)->setSelectedItem(TreeViews::mtv(w.m)->Nodes(QStringLiteral("N1")));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_ViewLocalGlobalPriorities_1"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_CompareNumerical"));
        p->expectMessage(Prompt::vbYes, QStringLiteral("Weight judgments by participant priorities?"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_AssessmentPairwiseIndividual"));
        frmPairIndiv *f = WindowParts::mFrmPairIndiv(w.window);
        QVERIFY(f);
        TabStrip *tabs = WindowParts::Tab1(w.window);
        QCOMPARE(tabs->CurrTab(), 1);
        auto captions = [&] {
            QStringList out;
            for (const char *k : {"N2", "N3", "N4"}) out << f->TVpairIndiv->Nodes(QString::fromLatin1(k)).Text();
            return out;
        };
        const QStringList before = captions();
        QVERIFY2(before.first().contains(QStringLiteral("(L: .")), qPrintable(before.join(QLatin1Char('|'))));
        QVERIFY(tabs->TabVisible(4));
        f->enterVote(3, 6);
        FlexGrid *g = WindowParts::judgmentFlex(w.window);
        g->setRow(1);
        g->setCol(2);
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_AssessmentPropogatetoActiveParticipants"));
        QCoreApplication::processEvents();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(tabs->TabVisible(4));
        const QStringList after = captions();
        QVERIFY(WindowCalls::mfrmPairIndivLoaded(w.window));
        QVERIFY(QvTest::saveModel(w.window));
        QV_VERIFY_PROMPTS(p);
        db::Connection cn(db::Connection::fileConnectionString(w.path));
        cn.Open();
        const QStringList cluster{QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4")};
        const std::vector<double> saved = QvTest::storedPriorities(cn, 1, cluster);
        const QString off = QvTest::disagreement(saved, QvTest::eigenOfStoredJudgments(cn, 1, QStringLiteral("N1"), cluster));
        QVERIFY2(off.isEmpty(), qPrintable(off));
        for (int k = 0; k < 3; ++k)
            QVERIFY2(after[k].contains(QStringLiteral("(L: ") + QString::number(saved[std::size_t(k)], 'f', 3).mid(1)),
                     qPrintable(after.join(QLatin1Char('|'))));
        cn.Close();
        QCOMPARE(TreeViews::mtv(w.m), f->TVpairIndiv);
    }

    // The window opened on the sample and closed with no vote: the main
    // window shows the participant its caption names, with the judgments
    // and priorities the model holds for him (those a save writes), and a
    // model shown with figures it would not save is one Exit asks about.
    void closedWithoutAVoteShowsWhatTheModelHolds_data() {
        QTest::addColumn<int>("weighting");   // the answer to "Weight judgments by participant priorities?"
        QTest::newRow("weighted") << int(Prompt::vbYes);
        QTest::newRow("not weighted") << int(Prompt::vbNo);
    }
    void closedWithoutAVoteShowsWhatTheModelHolds() {
        QFETCH(int, weighting);
        QvTest::Prompts p;
        GroupWindow w;
        static int copies = 0;
        w.path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("novote%1").arg(++copies)) + QStringLiteral("/Sample.ahp"));
        w.load(p);
        TreeViews::mtv(w.m)->setSelectedItem(TreeViews::mtv(w.m)->Nodes(QStringLiteral("N1")));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_ViewLocalGlobalPriorities_1"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_CompareNumerical"));
        p->expectMessage(weighting, QStringLiteral("Weight judgments by participant priorities?"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_AssessmentPairwiseIndividual"));
        frmPairIndiv *f = WindowParts::mFrmPairIndiv(w.window);
        QVERIFY(f);
        f->mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!WindowCalls::mfrmPairIndivLoaded(w.window));

        const int pid = int(w.m.mPID);
        const QString name = w.db(QStringLiteral("SELECT PersonName FROM People WHERE PID = ?"), {pid}).toString();
        QVERIFY2(widgetOf(&w.window)->windowTitle().endsWith(name),
                 qPrintable(widgetOf(&w.window)->windowTitle() + QStringLiteral(" shows PID %1").arg(pid)));
        // What the main window shows against what a save would write.
        QVERIFY(QvTest::saveModel(w.window));
        QV_VERIFY_PROMPTS(p);
        db::Connection cn(db::Connection::fileConnectionString(w.path));
        cn.Open();
        FlexGrid *g = WindowParts::judgmentFlex(w.window);
        const char *const ids[] = {"N2", "N3", "N4"};
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b) {
                const double saved = cn.Scalar(QStringLiteral("SELECT J FROM Judgments WHERE PID = ? AND WRT = 'N1' AND N1 = ? AND N2 = ?"),
                                               {pid, ids[a], ids[b]})
                                         .toDouble();
                const double shown = g->TextMatrix(a + 1, b + 1).toDouble();
                const bool red = g->Cell(flexcpForeColor, a + 1, b + 1).value<QColor>() == QColor(255, 0, 0);
                const double ratio = red ? 1.0 / shown : shown;
                QVERIFY2(std::abs(ratio - saved) <= 1e-4 * saved,
                         qPrintable(QStringLiteral("%1 %2: the grid shows %3, the file holds %4").arg(ids[a], ids[b]).arg(ratio).arg(saved)));
            }
        for (const char *id : ids) {
            const double saved =
                cn.Scalar(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = ? AND NID = ?"), {pid, id}).toDouble();
            const double shown = w.m.mcNodeinfo.Find(QString::fromLatin1(id))->Lpriority;
            QVERIFY2(std::abs(shown - saved) <= 1e-6,
                     qPrintable(QStringLiteral("%1: shown %2, the file holds %3").arg(id).arg(shown).arg(saved)));
        }
        cn.Close();
    }

    // Votes saved with the window's Save, then the window closed as Escape
    // closes it: the list beside the main tree shows the alternatives'
    // priorities that the saved records give, by a synthesis of its own.
    void savedThenClosedListFollowsTheFile_data() {
        QTest::addColumn<int>("view");   // the list's local or global priorities
        QTest::addColumn<bool>("shown");   // the windows on the screen, Escape pressed
        QTest::newRow("global") << 2 << false;
        QTest::newRow("local") << 1 << false;
        QTest::newRow("global, Escape pressed") << 2 << true;
    }
    void savedThenClosedListFollowsTheFile() {
        QFETCH(int, view);
        QFETCH(bool, shown);
        QvTest::Prompts p;
        GroupWindow w;
        static int copies = 0;
        w.path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("saveesc%1").arg(++copies)) + QStringLiteral("/Sample.ahp"));
        w.load(p);
        if (shown) {
            widgetOf(&w.window)->show();
            QVERIFY(QTest::qWaitForWindowExposed(widgetOf(&w.window)));
        }
        TreeViews::mtv(w.m)->setSelectedItem(TreeViews::mtv(w.m)->Nodes(QStringLiteral("N1")));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_ViewLocalGlobalPriorities_%1").arg(view));
        p->expectMessage(Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_AssessmentPairwiseIndividual"));
        frmPairIndiv *f = WindowParts::mFrmPairIndiv(w.window);
        QVERIFY(f);
        // Dana and Sam: 9 for Location over Facilities.
        for (int i = 1; i <= engineScratch(w.m).mNumToCombine; ++i) {
            const int pid = engineScratch(w.m).ActivePID[std::size_t(i)];
            if (pid == 2 || pid == 3) f->enterVote(i, 2);
        }
        f->tlbPI_ToolClick(QStringLiteral("ID_picSave"));
        QVERIFY(!w.m.mEditsNotInWorkingCopy);
        if (shown) {
            QVERIFY(f->isVisible());
            f->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Escape);
            QCoreApplication::processEvents();
        } else {
            f->mnuFileClose_Click();   // what Escape does
        }
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!WindowCalls::mfrmPairIndivLoaded(w.window));
        QCOMPARE(w.m.mPID, 1.0f);

        // The synthesis of the combined participant's saved records in the model's mode.
        db::Connection cn(db::Connection::fileConnectionString(w.path));
        cn.Open();
        QHash<QString, QString> parent;
        QStringList names;
        cn.forEachRow(QStringLiteral("SELECT NID, Parent FROM NodeDefs"), {}, names,
                      [&](QVariant *r) { parent.insert(r[0].toString(), r[1].toString()); });
        QSet<QString> inner;
        for (const QString &p2 : parent) inner.insert(p2);
        QHash<QString, double> total;
        for (auto it = parent.cbegin(); it != parent.cend(); ++it) {
            if (inner.contains(it.key()) || it.key() == QLatin1String("N1")) continue;
            double weight = 1;
            for (QString n = it.key(); n != QLatin1String("N1") && !n.isEmpty(); n = parent.value(n))
                weight *= cn.Scalar(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = 1 AND NID = ?"), {n}).toDouble();
            QHash<QString, double> local;
            double top = 0, sum = 0;
            cn.forEachRow(QStringLiteral("SELECT g.AltName, p.Lpriority FROM AltsPrty p JOIN AltsGlobal g ON g.AID = p.AID "
                                         "WHERE p.PID = 1 AND p.WRT = ?"),
                          {it.key()}, names, [&](QVariant *r) {
                              local.insert(r[0].toString(), r[1].toDouble());
                              top = std::max(top, r[1].toDouble());
                              sum += r[1].toDouble();
                          });
            for (auto a = local.cbegin(); a != local.cend(); ++a)
                total[a.key()] += weight * a.value() / (w.m.mSynIdeal != 0 ? top : sum);
        }
        cn.Close();
        double top = 0, sum = 0;
        for (double v : total) {
            top = std::max(top, v);
            sum += v;
        }
        FlexGrid *list = WindowParts::flxAlts(w.window);
        QCOMPARE(list->Rows(), int(total.size()));
        for (int r = 0; r < list->Rows(); ++r) {
            const QString name = list->TextMatrix(r, 0).trimmed();
            QVERIFY2(total.contains(name), qPrintable(name));
            const double expected = total.value(name) / (view == 2 ? top : sum);
            const double shown = list->TextMatrix(r, 1).toDouble();
            QVERIFY2(std::abs(shown - expected) <= 0.0006,
                     qPrintable(QStringLiteral("%1: the list shows %2, the saved records give %3").arg(name).arg(shown).arg(expected)));
        }
    }

    // A model left unsaved while the window is open, saved by each way of saving:
    // the file takes the cluster as the window combined it, and the main
    // window's tree shows those priorities at once, not those it read when
    // the window opened.
    void savedWithTheWindowOpenMainTreeShowsTheFile_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("main window's File > Save") << QStringLiteral("main");
        QTest::newRow("window's Save tool") << QStringLiteral("ID_picSave");
        QTest::newRow("window's File > Save") << QStringLiteral("ID_FileSave");
    }
    void savedWithTheWindowOpenMainTreeShowsTheFile() {
        QFETCH(QString, how);
        QvTest::Prompts p;
        GroupWindow w;
        static int copies = 0;
        w.path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("opensave%1").arg(++copies)) + QStringLiteral("/Sample.ahp"));
        w.load(p);
        TreeControl *main = WindowParts::TV1(w.window);
        main->setSelectedItem(main->Nodes(QStringLiteral("N1")));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_ViewLocalGlobalPriorities_1"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_CompareNumerical"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_AssessmentPairwiseIndividual"));
        frmPairIndiv *f = WindowParts::mFrmPairIndiv(w.window);
        QVERIFY(f);
        // An edit made while the window is open leaves the model unsaved.
        HierarchyEdits::setNodeName(w.m, QStringLiteral("N4"), QStringLiteral("Yearly cost"));
        QCoreApplication::processEvents();
        QVERIFY(w.m.mEditsNotInWorkingCopy);
        if (how == QLatin1String("main")) QVERIFY(QvTest::saveModel(w.window));
        else f->tlbPI_ToolClick(how);
        QCoreApplication::processEvents();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!w.m.mEditsNotInWorkingCopy);
        QVERIFY(WindowCalls::mfrmPairIndivLoaded(w.window));

        db::Connection cn(db::Connection::fileConnectionString(w.path));
        cn.Open();
        const QStringList cluster{QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4")};
        const std::vector<double> saved = QvTest::storedPriorities(cn, 1, cluster);
        // The file's priorities are those of the combined judgments it holds.
        const QString off = QvTest::disagreement(saved, QvTest::eigenOfStoredJudgments(cn, 1, QStringLiteral("N1"), cluster));
        QVERIFY2(off.isEmpty(), qPrintable(off));
        cn.Close();
        for (int k = 0; k < 3; ++k) {
            const QString caption = main->Nodes(cluster[k]).Text();
            const QString want = QStringLiteral("(L: ") + QString::number(saved[std::size_t(k)], 'f', 3).mid(1);
            QVERIFY2(caption.contains(want), qPrintable(cluster[k] + QStringLiteral(": the main tree shows ") + caption +
                                                        QStringLiteral(", the file holds ") + want));
        }
        QCOMPARE(TreeViews::mtv(w.m), f->TVpairIndiv);
    }

    // The refusal to show another participant, with both windows on the
    // screen: while the message is up the group window shows its pair, its
    // votes and its tree, and the main window its tree and list.
    void refusalLeavesThePanesShown() {
        QvTest::Prompts p;
        GroupWindow w;
        static int copies = 0;
        w.path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("refusal%1").arg(++copies)) + QStringLiteral("/Sample.ahp"));
        w.load(p);
        QWidget *main = widgetOf(&w.window);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        TreeViews::mtv(w.m)->setSelectedItem(TreeViews::mtv(w.m)->Nodes(QStringLiteral("N1")));
        p->expectMessage(Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_AssessmentPairwiseIndividual"));
        frmPairIndiv *f = WindowParts::mFrmPairIndiv(w.window);
        QVERIFY(f && f->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const QString pair = f->txtFactors[1]->text() + QLatin1Char('/') + f->txtFactors[2]->text();
        ToolCombo combo = WindowParts::tlbMain(w.window)->Tools(QStringLiteral("ID_cmbPerson")).ComboBox();
        p->expectMessage(Prompt::vbOK, QStringLiteral("Close the group window"));
        QStringList hidden;
        const int hook = Prompt::addPromptShowingHook([&] {
            auto check = [&](const char *name, QWidget *pane) {
                if (!pane || !pane->isVisible() || !pane->updatesEnabled() || pane->visibleRegion().isEmpty()) hidden << QString::fromLatin1(name);
            };
            check("group window", f);
            check("pair map", f->flxSpots);
            check("pair", f->vsELCaptionNames);
            check("votes", f->grdIndiv);
            check("group tree", f->TVpairIndiv);
            check("main tree", WindowParts::TV1(w.window));
            check("main list", WindowParts::flxAlts(w.window));
            if (f->grdIndiv->Rows() != engineScratch(w.m).mNumToCombine) hidden << QStringLiteral("votes rows");
            if (f->txtFactors[1]->text() + QLatin1Char('/') + f->txtFactors[2]->text() != pair) hidden << QStringLiteral("pair text");
            if (f->isMinimized()) hidden << QStringLiteral("group window minimized");
            if (!WindowParts::pCover(w.window)->isHidden()) hidden << QStringLiteral("main panes covered");
        });
        WindowCalls::tlbMain_ComboDropDown(w.window, QStringLiteral("ID_cmbPerson"));
        combo.setText(QStringLiteral("Facilitator"));
        WindowCalls::tlbMain_ComboCloseUp(w.window, QStringLiteral("ID_cmbPerson"));
        Prompt::removePromptShowingHook(hook);
        QV_VERIFY_PROMPTS(p);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(", "))));
        QVERIFY(f->isVisible());
    }

    // The window follows its cluster's votes stored elsewhere (a propagation,
    // a host): the pair shown is read again once, when the command is done;
    // its own votes are not read again, and votes not stored yet are kept.
    void followsTheClustersVotesStoredElsewhere() {
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        frmPairIndiv *f = w.openWindow();
        QVERIFY(f);
        QCOMPARE(f->mPairJudgments[1], 0.0f);
        // A click on a participant's name enters no vote: the model stays saved.
        w.m.changes().setUnsavedByHand(false);
        f->enterVote(1, 1);
        QVERIFY(!w.m.mEditsNotInWorkingCopy);
        {
            const ModelChanges::Command command(w.m.changes());
            GroupWrites::storeJudgment(w.m, 2, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), 5.0);   // Dana
            GroupWrites::storeJudgment(w.m, 3, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), 0.5);   // Sam
            QCoreApplication::processEvents();
            QCOMPARE(f->mFollowedDraws, 0);
        }
        QCOMPARE(f->mFollowedDraws, 1);
        QCOMPARE(f->mPairJudgments[1], 5.0f);
        QCOMPARE(f->mPairJudgments[2], 0.5f);
        // Another cluster's judgments: not this window's.
        GroupWrites::storeJudgment(w.m, 2, QStringLiteral("N3"), QStringLiteral("N7"), QStringLiteral("N8"), 2.0);
        QCoreApplication::processEvents();
        QCOMPARE(f->mFollowedDraws, 1);
        // Its own vote is not read again; one not stored yet outlives a change elsewhere.
        f->enterVote(3, 4);
        QCoreApplication::processEvents();
        QCOMPARE(f->mFollowedDraws, 1);
        GroupWrites::storeJudgment(w.m, 2, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), 3.0);
        QCoreApplication::processEvents();
        QCOMPARE(f->mFollowedDraws, 1);
        QCOMPARE(f->mPairJudgments[3], 7.0f);
        QCOMPARE(f->mPairJudgments[1], 5.0f);
        QV_VERIFY_PROMPTS(p);
    }

    // A cluster combined from the window is drawn in the tree from the
    // judgments' change once the window's command is done, not while it runs.
    void aClusterCombinedIsDrawnInTheTreeAfterTheCommand() {
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        frmPairIndiv *f = w.openWindow();
        QVERIFY(f);
        TreeControl *tree = TreeViews::mtv(w.m);
        QVERIFY(tree && tree->Nodes().Exists(QStringLiteral("N2")));
        QCoreApplication::processEvents();
        const QString mark = QStringLiteral("not drawn since");
        tree->Nodes(QStringLiteral("N2")).setText(mark);
        {
            const ModelChanges::Command command(w.m.changes());
            f->tlbPI_ToolClick(QStringLiteral("ID_CombineJudgmentsForCluster"));
            QCoreApplication::processEvents();
            QCOMPARE(tree->Nodes(QStringLiteral("N2")).Text(), mark);
        }
        QVERIFY(tree->Nodes(QStringLiteral("N2")).Text() != mark);
        // The window's own command alone: drawn by the time it is done.
        tree->Nodes(QStringLiteral("N2")).setText(mark);
        f->tlbPI_ToolClick(QStringLiteral("ID_CombineJudgmentsForCluster"));
        QVERIFY(tree->Nodes(QStringLiteral("N2")).Text() != mark);
        QV_VERIFY_PROMPTS(p);
    }

    // Votes from the grid (a real click and the entry it makes) and from the
    // keypads reach the participants they belong to; moving on stores every
    // entry and the group mean in one go, and they load again after a reload.
    void votesReachTheirParticipantsAndAreStored() {
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        frmPairIndiv *f = w.openWindow();
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        clickCell(f->grdIndiv, 0, 4);   // Dana: 7 for Location
        QCOMPARE(f->mPairJudgments[1], 7.0f);
        f->enterVote(2, 13);            // Sam: 1/4, Facilities preferred
        QCOMPARE(f->mPairJudgments[2], 0.25f);
        QCOMPARE(f->grdIndiv->Cell(flexcpBackColor, 0, 1).value<QColor>(), frmPairIndiv::gRowElementColor());
        QCOMPARE(f->grdIndiv->Cell(flexcpBackColor, 1, 1).value<QColor>(), frmPairIndiv::gColElementColor());
        QVERIFY(near(f->mGroupMean, std::sqrt(7.0 * 0.25)));

        // Keypads: Lee holds keypad 7; keypad 9 belongs to nobody.
        Keypads::FakeKeypads keypads;
        f->Reply2->setLinkFactory(keypads.factory());
        f->Reply2->setLogger([](const QString &) {});
        f->Reply2->setReplyTimeout(20);
        StartupSettings::values().gKeypadComPort = 1;
        f->mnuFileKeypads_Click();
        QVERIFY(f->mRespondToKeyPads);
        keypads.press(9, QStringLiteral("5"));
        QCOMPARE(f->mPairJudgments[3], 0.0f);
        keypads.press(7, QStringLiteral("3"));
        QCOMPARE(f->mPairJudgments[3], 3.0f);
        keypads.press(7, QStringLiteral("*"));
        keypads.press(7, QStringLiteral("*"));   // a repeat within 500 ms
        QVERIFY(near(f->mPairJudgments[3], 1.0 / 3));
        QVERIFY(w.m.KeyPadEntry[3]);
        // The facilitator's "*" and a digit choose his command page.
        f->Reply2_FacilitatorKey(QStringLiteral("*"));
        f->Reply2_FacilitatorKey(QStringLiteral("3"));
        QCOMPARE(frmPairIndiv::gFacilitatorPage, qint16(3));
        QCOMPARE(f->sbPanel[7]->text(), QStringLiteral("Page 3"));
        // With no pages stored, key 9 of the first page is "Next Judgment".
        f->Reply2_FacilitatorKey(QStringLiteral("*"));
        f->Reply2_FacilitatorKey(QStringLiteral("1"));
        f->Reply2_FacilitatorKey(QStringLiteral("9"));
        QCOMPARE(qMakePair(int(f->mPairRow), int(f->mPairCol)), qMakePair(1, 3));
        QVERIFY(near(w.j(2, "N2", "N3"), 7));
        QVERIFY(near(w.j(3, "N2", "N3"), 0.25));
        QVERIFY(near(w.j(4, "N2", "N3"), 1.0 / 3));
        QVERIFY(near(w.j(1, "N2", "N3"), std::cbrt(7.0 * 0.25 / 3)));
        QVERIFY(!w.stored(2, "N2", "N4"));
        // A reversal sent again after the pair was left (the last one taken
        // just now) flags nothing on the new pair.
        f->mKeypadKeyTicks[3] = 1e15;
        keypads.press(7, QStringLiteral("*"));
        QCOMPARE(f->mPairJudgments[3], 0.0f);
        QVERIFY(!w.m.KeyPadEntry[3]);
        QVERIFY(!f->mIndivJdgChanged);
        f->mKeypadKeyTicks[3] = 0;

        // A judgment stored elsewhere shows after a refresh.
        w.m.mAdoCn->Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (3, 'N1', 'N2', 'N4', 6)"));
        f->mnuFileRefresh_Click();
        QCOMPARE(f->mPairJudgments[2], 6.0f);

        // Back to the first pair: its judgments come from the database again.
        f->mnuNextPrevious_Click(0);
        QCOMPARE(qMakePair(int(f->mPairRow), int(f->mPairCol)), qMakePair(1, 2));
        QCOMPARE(f->mPairJudgments[1], 7.0f);
        QVERIFY(near(f->mPairJudgments[3], 1.0 / 3));

        // The model saved from the window keeps the group's rows; a new window finds them.
        f->tlbPI_ToolClick(QStringLiteral("ID_FileSave"));
        QVERIFY(!w.m.mEditsNotInWorkingCopy);
        const float lee = f->mPairJudgments[3];
        QVERIFY(f->mRespondToKeyPads);
        f->mKeypadKeyTicks[3] = 1e15;   // a reversal repeated: the saved model stays saved
        keypads.press(7, QStringLiteral("*"));
        QVERIFY(!w.m.mEditsNotInWorkingCopy);
        QCOMPARE(f->mPairJudgments[3], lee);
        f->mKeypadKeyTicks[3] = 0;
        QVERIFY(near(w.j(1, "N2", "N3"), std::cbrt(7.0 * 0.25 / 3)));
        modelOf(&w.window)->mbQuiet = true;
        f->mnuFileClose_Click();
        frmPairIndiv *again = w.openWindow();
        QVERIFY(again && again != f);
        QCOMPARE(again->mPairJudgments[1], 7.0f);
        QCOMPARE(again->mPairJudgments[2], 0.25f);
        QVERIFY(near(again->mPairJudgments[3], 1.0 / 3));
        QV_VERIFY_PROMPTS(p);
    }

    // A pair whose entries cannot be stored says so and leaves the stored
    // judgments as they were.
    void failedStoreSaysSoAndKeepsTheRows() {
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        frmPairIndiv *f = w.openWindow();
        QVERIFY(f);
        f->enterVote(1, 4);
        f->enterVote(2, 5);
        w.m.mAdoCn->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Judgments WHEN NEW.PID = 1 "
                                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("could not be stored"));
        f->mnuNextPrevious_Click(1);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!w.stored(2, "N2", "N3"));
        QVERIFY(!w.stored(3, "N2", "N3"));
    }

    // The loner and agreement searches and the ranking move the window to
    // the pair they find; nothing found says so and stays.
    void searchesMoveTheWindow() {
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        frmPairIndiv *f = w.openWindow();
        QVERIFY(f);
        // (1,2): 3, 5, 1/2, a loner pair; (2,3): 9 against 1/9 and 1, the widest spread.
        f->enterVote(1, 8);
        f->enterVote(2, 6);
        f->enterVote(3, 11);
        f->mnuNextPrevious_Click(1);
        f->mnuNextPrevious_Click(1);
        QCOMPARE(qMakePair(int(f->mPairRow), int(f->mPairCol)), qMakePair(2, 3));
        f->enterVote(1, 2);
        f->enterVote(2, 18);
        f->enterVote(3, 10);
        f->mnuNextPrevious_Click(1);   // stored; back at (1,2)
        QCOMPARE(qMakePair(int(f->mPairRow), int(f->mPairCol)), qMakePair(1, 2));
        // Previous goes back through the pairs visited, latest first, without
        // pushing them again; next then goes on from there.
        f->mnuNextPrevious_Click(0);
        QCOMPARE(qMakePair(int(f->mPairRow), int(f->mPairCol)), qMakePair(2, 3));
        f->mnuNextPrevious_Click(0);
        QCOMPARE(qMakePair(int(f->mPairRow), int(f->mPairCol)), qMakePair(1, 3));
        QCOMPARE(f->mcPairHistory.size(), 1);
        f->mnuNextPrevious_Click(1);
        f->mnuNextPrevious_Click(1);
        QCOMPARE(qMakePair(int(f->mPairRow), int(f->mPairCol)), qMakePair(1, 2));

        f->mnuVariance_Click(1);   // most variance
        QCOMPARE(qMakePair(int(f->mPairRow), int(f->mPairCol)), qMakePair(2, 3));
        QVERIFY(!f->toolVisible(QStringLiteral("ID_MoveJudgmentWith_MoreVariance")));
        QVERIFY(f->toolVisible(QStringLiteral("ID_MoveJudgmentWith_LessVariance")));
        f->mnuVariance_Click(5);   // loner
        QCOMPARE(qMakePair(int(f->mPairRow), int(f->mPairCol)), qMakePair(1, 2));
        p->expectMessage(Prompt::vbOK, QStringLiteral("None or none remaining."));
        f->mnuVariance_Click(5);   // no loner after it
        QCOMPARE(qMakePair(int(f->mPairRow), int(f->mPairCol)), qMakePair(1, 2));
        QV_VERIFY_PROMPTS(p);
    }

    // Closing records the pair left and computes each changed participant's
    // and the combined priorities of the cluster.
    void closingComputesThePriorities() {
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        const QVariant samBefore = w.db("SELECT Lpriority FROM NodeInfo WHERE PID = 3 AND NID = 'N2'");
        frmPairIndiv *f = w.openWindow();
        QVERIFY(f);
        QVERIFY(f->toolVisible(QStringLiteral("ID_PicCalcRed")));
        // The calculate command is refused while the judgments do not connect the cluster.
        p->expectMessage(Prompt::vbOK, QStringLiteral("Judgments do not span all elements"));
        f->tlbPI_ToolClick(QStringLiteral("ID_AssessmentCalculate"));
        QVERIFY(WindowCalls::mfrmPairIndivLoaded(w.window));
        // Dana: Location 2 x Facilities, Location 4 x cost, Facilities 2 x cost (consistent).
        const int cols[] = {9, 7, 9};
        for (int k = 0; k < 3; ++k) {
            f->enterVote(1, cols[k]);
            if (k < 2) f->mnuNextPrevious_Click(1);
        }
        QVERIFY(f->toolVisible(QStringLiteral("ID_PicCalcGreen")));
        QVERIFY(!f->toolVisible(QStringLiteral("ID_PicCalcRed")) && !f->toolVisible(QStringLiteral("ID_PicCalcYellow")));
        modelOf(&w.window)->mbQuiet = true;   // records without asking
        f->mnuFileClose_Click();
        QVERIFY(!WindowCalls::mfrmPairIndivLoaded(w.window));
        auto lp = [&](int pid, const char *nid) {
            return w.db(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = ? AND NID = ?"), {pid, nid}).toDouble();
        };
        QVERIFY2(near(lp(2, "N2"), 4.0 / 7) && near(lp(2, "N3"), 2.0 / 7) && near(lp(2, "N4"), 1.0 / 7),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(lp(2, "N2")).arg(lp(2, "N3")).arg(lp(2, "N4"))));
        QCOMPARE(w.db("SELECT Assessed FROM NodeInfo WHERE PID = 2 AND NID = 'N1'").toInt(), -1);
        // Only Dana judged: the combined participant's judgments are hers.
        QVERIFY(near(lp(1, "N2"), 4.0 / 7));
        QVERIFY(near(w.m.mcNodeinfo.Find(QStringLiteral("N3"))->Lpriority, 2.0 / 7));
        // Sam entered nothing: his rows stay as they were.
        QCOMPARE(w.db("SELECT Lpriority FROM NodeInfo WHERE PID = 3 AND NID = 'N2'"), samBefore);
        QV_VERIFY_PROMPTS(p);
    }

    // Keypad votes recorded on one pair of the sample, the window left by
    // Calculate or by Next Judgment and Close, then a save: the combined
    // participant's saved priorities are the principal eigenvector of the
    // combined judgments saved beside them, and those are the (weighted)
    // geometric means of the participants' saved judgments.
    // Picking the facilitator in the main window's participant combo while
    // the window is open is refused: the main window works for the combined
    // participant until the window closes, and the facilitator's own rows
    // stay as the file held them.
    // The window's Save (its tool, its File > Save) and the main window's
    // Save with the window open store the votes with the priorities they
    // give, for each voter as for the combined participant.
    void combinedPrioritiesFollowTheSavedJudgments_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<double>("danaWeight");
        QTest::addColumn<bool>("facilitatorPicked");
        QTest::newRow("calculate") << "calculate" << 1.0 << false;
        QTest::newRow("next judgment, close") << "close" << 1.0 << false;
        QTest::newRow("calculate, Dana weighs 2") << "calculate" << 2.0 << false;
        QTest::newRow("calculate, Facilitator picked") << "calculate" << 1.0 << true;
        QTest::newRow("next judgment, close, Facilitator picked") << "close" << 1.0 << true;
        QTest::newRow("the window's Save tool") << "ID_picSave" << 1.0 << false;
        QTest::newRow("the window's File > Save") << "ID_FileSave" << 1.0 << false;
        QTest::newRow("the window's File > Save, Dana weighs 2") << "ID_FileSave" << 2.0 << false;
        QTest::newRow("the main window's Save, the window open") << "main" << 1.0 << false;
    }
    void combinedPrioritiesFollowTheSavedJudgments() {
        QFETCH(QString, way);
        QFETCH(double, danaWeight);
        QFETCH(bool, facilitatorPicked);
        const bool byCalculate = way == QLatin1String("calculate");
        static int eigenCopies = 0;
        QvTest::Prompts p;
        GroupWindow w;
        w.path = QvTest::buildSampleModel(
            QvTest::tempPath(QStringLiteral("eigen%1").arg(++eigenCopies)) +
            QStringLiteral("/Sample.ahp"));
        // The facilitator's own judgments and priorities of the goal's cluster.
        auto facilitatorRows = [](db::Connection &cn) {
            QStringList rows;
            QStringList names;
            cn.forEachRow(QStringLiteral("SELECT 'J', N1, N2, J FROM Judgments WHERE PID = 0 AND WRT = 'N1' UNION ALL "
                                         "SELECT 'P', NID, Assessed, Lpriority FROM NodeInfo WHERE PID = 0 AND NID IN "
                                         "('N1', 'N2', 'N3', 'N4') ORDER BY 1, 2, 3"),
                          {}, names, [&](QVariant *r) {
                              rows << QStringLiteral("%1 %2 %3 %4").arg(r[0].toString(), r[1].toString(), r[2].toString(),
                                                                        QString::number(r[3].toDouble(), 'g', 10));
                          });
            return rows;
        };
        QStringList facilitatorBefore;
        {
            db::Connection cn(db::Connection::fileConnectionString(w.path));
            cn.Open();
            cn.Execute(QStringLiteral("UPDATE People SET Weight = ? WHERE PID = 2"), {danaWeight});
            facilitatorBefore = facilitatorRows(cn);
            cn.Close();
        }
        QCOMPARE(facilitatorBefore.size(), 7);
        w.load(p);
        // The model's own active participants: the facilitator, Dana and Sam.
        const QString active = w.m.mPeopleActive;
        p->expectMessage(Prompt::vbYes, QStringLiteral("Weight judgments by participant priorities?"));
        TreeViews::mtv(w.m)->setSelectedItem(TreeViews::mtv(w.m)->Nodes(QStringLiteral("N1")));
        WindowParts::tlbMain_ToolClick(w.window, QStringLiteral("ID_AssessmentPairwiseIndividual"));
        frmPairIndiv *f = WindowParts::mFrmPairIndiv(w.window);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f);
        QCOMPARE(engineScratch(w.m).mNumToCombine, 3);
        QCOMPARE(qMakePair(int(f->mPairRow), int(f->mPairCol)), qMakePair(1, 2));
        if (facilitatorPicked) {
            FlexGrid *grid = WindowParts::judgmentFlex(w.window);
            const QString shown = grid->TextMatrix(1, 3);
            ToolCombo combo = WindowParts::tlbMain(w.window)->Tools(QStringLiteral("ID_cmbPerson")).ComboBox();
            QCOMPARE(combo.Text(), QStringLiteral("Combined"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("Close the group window"));
            // The refusal is read over the panes, not over the wait cover.
            bool coveredAtTheMessage = true;
            const int hook = Prompt::addPromptShowingHook([&] { coveredAtTheMessage = !WindowParts::pCover(w.window)->isHidden(); });
            WindowCalls::tlbMain_ComboDropDown(w.window, QStringLiteral("ID_cmbPerson"));
            combo.setText(QStringLiteral("Facilitator"));
            WindowCalls::tlbMain_ComboCloseUp(w.window, QStringLiteral("ID_cmbPerson"));
            Prompt::removePromptShowingHook(hook);
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!coveredAtTheMessage);
            // The combo, the participant shown and the main grid stay with the combined participant.
            QCOMPARE(w.m.mPID, 1.0f);
            QCOMPARE(combo.Text(), QStringLiteral("Combined"));
            QCOMPARE(grid->TextMatrix(1, 3), shown);
            QVERIFY(WindowCalls::mfrmPairIndivLoaded(w.window));
        }
        // Dana 5 and Sam 7 on Location vs Facilities (columns 6 and 4).
        for (int i = 1; i <= engineScratch(w.m).mNumToCombine; ++i) {
            const int pid = engineScratch(w.m).ActivePID[std::size_t(i)];
            if (pid == 2) f->enterVote(i, 6);
            if (pid == 3) f->enterVote(i, 4);
        }
        if (byCalculate) {
            p->expectMessage(Prompt::vbYes, QStringLiteral("Record judgments?"));
            f->tlbPI_ToolClick(QStringLiteral("ID_AssessmentCalculate"));
        } else if (way == QLatin1String("close")) {
            f->mnuNextPrevious_Click(1);
            w.m.mFlxDataUpToDate = true;
            f->mnuFileClose_Click();
            // The cluster recalculated as the window closes: the data grid
            // takes itself for stale from the priorities' noted change.
            QVERIFY(!w.m.mFlxDataUpToDate);
        }
        if (way.startsWith(QLatin1String("ID_"))) {
            f->tlbPI_ToolClick(way);
            QVERIFY(!w.m.mEditsNotInWorkingCopy);
        } else if (way == QLatin1String("main")) {
            QVERIFY(QvTest::saveModel(w.window));
        } else {
            QVERIFY(!WindowCalls::mfrmPairIndivLoaded(w.window));
            QVERIFY(QvTest::saveModel(w.window));
        }
        QV_VERIFY_PROMPTS(p);
        if (WindowCalls::mfrmPairIndivLoaded(w.window)) {
            // Saved: closing asks nothing and changes nothing saved.
            f->mnuFileClose_Click();
            QV_VERIFY_PROMPTS(p);
        }
        w.m.mAdoCn->Close();

        db::Connection cn(db::Connection::fileConnectionString(w.path));
        cn.Open();
        QCOMPARE(facilitatorRows(cn), facilitatorBefore);
        const char *const ids[] = {"N2", "N3", "N4"};
        auto judgment = [&](const QVariant &pid, int a, int b) {
            return cn.Scalar(QStringLiteral("SELECT J FROM Judgments WHERE PID = ? AND WRT = 'N1' AND N1 = ? AND N2 = ?"),
                             {pid, QString::fromLatin1(ids[a]), QString::fromLatin1(ids[b])});
        };
        Eigen::Matrix3d A = Eigen::Matrix3d::Ones();
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b) {
                // The weighted geometric mean of the participants' own rows.
                double logs = 0, weights = 0;
                db::Recordset rs;
                rs.Open(QStringLiteral("SELECT PID, Weight FROM (") + active + QStringLiteral(") WHERE PID <> 1"), cn);
                for (; !rs.eof(); rs.MoveNext()) {
                    const QVariant j = judgment(rs.value(QStringLiteral("PID")), a, b);
                    const double wt = rs.value(QStringLiteral("Weight")).toDouble();
                    if (j.isNull() || j.toDouble() <= 0 || wt <= 0) continue;
                    logs += wt * std::log(j.toDouble());
                    weights += wt;
                }
                rs.Close();
                const double mean = std::exp(logs / weights);
                const double saved = judgment(1, a, b).toDouble();
                // Stored in single precision, never cut to the grid's five decimals.
                QVERIFY2(std::abs(saved - mean) <= 2e-7 * mean, qPrintable(QStringLiteral("%1 %2: %3 saved, %4 by hand")
                                                                           .arg(ids[a], ids[b]).arg(saved).arg(mean)));
                A(a, b) = saved;
                A(b, a) = 1.0 / saved;
            }
        if (danaWeight == 1.0) QVERIFY2(std::abs(A(0, 1) - std::cbrt(70.0)) < 1e-4, qPrintable(QString::number(A(0, 1))));
        Eigen::EigenSolver<Eigen::Matrix3d> es(A);
        int top = 0;
        for (int k = 1; k < 3; ++k)
            if (es.eigenvalues()[k].real() > es.eigenvalues()[top].real()) top = k;
        Eigen::Vector3d v = es.eigenvectors().col(top).real();
        v /= v.sum();
        for (int k = 0; k < 3; ++k) {
            const double saved =
                cn.Scalar(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = 1 AND NID = ?"), {QString::fromLatin1(ids[k])})
                    .toDouble();
            QVERIFY2(std::abs(saved - v[k]) <= 1e-4,
                     qPrintable(QStringLiteral("%1: %2 saved, %3 from the saved judgments").arg(ids[k]).arg(saved).arg(v[k])));
        }
        const double lambda = cn.Scalar(QStringLiteral("SELECT Eigenvalue FROM NodeInfo WHERE PID = 1 AND NID = 'N1'")).toDouble();
        QVERIFY2(std::abs(lambda - es.eigenvalues()[top].real()) <= 1e-3, qPrintable(QString::number(lambda)));
        // Each voter's priorities are those of his own saved judgments.
        const QStringList cluster{QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4")};
        for (int pid : {2, 3}) {
            const QString off = QvTest::disagreement(QvTest::storedPriorities(cn, pid, cluster),
                                                     QvTest::eigenOfStoredJudgments(cn, pid, QStringLiteral("N1"), cluster));
            QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("PID %1: ").arg(pid) + off));
        }
        cn.Close();
    }

    // The weighting question comes once; weighted means use the weights and
    // names without a weight are struck through.
    void weightedCombination() {
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p, true);
        w.m.mAdoCn->Execute(QStringLiteral("UPDATE People SET Weight = 0 WHERE PID = 4"));
        p->expectMessage(Prompt::vbYes, QStringLiteral("Weight judgments by participant priorities?"));
        frmPairIndiv *f = w.openWindow();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f);
        QVERIFY(w.m.mbWeightByPlayer);
        QCOMPARE(f->GeomMeanTag->text(), QStringLiteral("W. Geom Av."));
        QVERIFY(f->grdIndiv->Cell(flexcpFontStrikethru, 2, 1).toBool());
        QVERIFY(!f->grdIndiv->Cell(flexcpFontStrikethru, 0, 1).toBool());
        f->enterVote(3, 2);   // Lee's 9 has no weight
        f->enterVote(1, 9);
        QVERIFY(near(f->mGroupMean, 2.0));
        // Weighting off: the pair is stored with the mean it has without weights.
        f->tlbPI->Tools(QStringLiteral("ID_AssessmentWeightingon/off")).setState(0);
        f->tlbPI_ToolClick(QStringLiteral("ID_AssessmentWeightingon/off"));
        QVERIFY(!w.m.mbWeightByPlayer);
        QVERIFY(near(f->mGroupMean, std::sqrt(18.0)));
        QVERIFY(near(w.j(1, "N2", "N3"), std::sqrt(18.0)));
    }

    // The cluster's mode chooses the page and the scale texts; an enforced
    // facilitator's mode wins over the node's own.
    void modesOfTheCluster_data() {
        QTest::addColumn<QString>("mainMode");
        QTest::addColumn<QString>("nodeMode");
        QTest::addColumn<QString>("facilitatorMode");   // enforced when not empty
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("col2");
        QTest::addColumn<QString>("col3");
        QTest::newRow("verbal") << "V" << "V" << "" << 0 << "Ver&bal" << "X" << "";
        QTest::newRow("numerical") << "N" << "N" << "" << 0 << "&Numerical" << "9" << "8";
        QTest::newRow("no mode anywhere: verbal") << "" << "" << "" << 0 << "Ver&bal" << "X" << "";
        QTest::newRow("node without a mode: verbal") << "N" << "" << "" << 0 << "Ver&bal" << "X" << "";
        QTest::newRow("enforced graphical") << "N" << "N" << "G" << 1 << "&Numerical" << "9" << "8";
    }
    void modesOfTheCluster() {
        QFETCH(QString, mainMode);
        QFETCH(QString, nodeMode);
        QFETCH(QString, facilitatorMode);
        QFETCH(int, page);
        QFETCH(QString, caption);
        QFETCH(QString, col2);
        QFETCH(QString, col3);
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        w.m.mAdoCn->Execute(QStringLiteral("UPDATE NodeInfo SET JMode = ? WHERE PID = 1 AND NID = 'N1'"), {nodeMode});
        if (!facilitatorMode.isEmpty()) {
            w.m.mAdoCn->Execute(QStringLiteral("UPDATE NodeInfo SET JMode = ? WHERE PID = 0 AND NID = 'N1'"), {facilitatorMode});
            w.m.mAdoCn->Execute(QStringLiteral("UPDATE NodeDefs SET EnforceMode = -1 WHERE NID = 'N1'"));
            w.m.store().mcNodeDefs.Find(QStringLiteral("N1"))->EnforceMode = true;
        }
        WindowParts::assessment(w.window)->showMode(mainMode);
        frmPairIndiv *f = w.openWindow();
        QVERIFY(f);
        QCOMPARE(f->Vtab->currentIndex(), page);
        QCOMPARE(f->Vtab->tabText(0), caption);
        QCOMPARE(f->grdIndiv->TextMatrix(0, 2), col2);
        QCOMPARE(f->grdIndiv->TextMatrix(1, 3), col3);
        QCOMPARE(f->grdIndiv->Cell(flexcpForeColor, 0, 3).value<QColor>(), frmPairIndiv::gRowElementColor());
        QCOMPARE(f->grdIndiv->Cell(flexcpForeColor, 0, 17).value<QColor>(), frmPairIndiv::gColElementColor());
        QCOMPARE(f->toolVisible(QStringLiteral("ID_GraphicalScaleOn")), page == 1);
        QCOMPARE(f->toolVisible(QStringLiteral("ID_HideJudgments")), page == 0);
        QV_VERIFY_PROMPTS(p);
    }

    // The mode the window works in last is the main window's when it
    // closes (a node without a mode of its own is judged verbally, one with
    // its own keeps the main window's): on a pairwise tab the main window
    // shows that mode's tab, on the model view it stays there. The
    // comparison type is the cluster's.
    void mainWindowKeepsTheModeTheWindowLeft_data() {
        QTest::addColumn<int>("mainTab");
        QTest::addColumn<QString>("nodeMode");
        QTest::addColumn<QList<int>>("pages");    // the window's pages the user picks, in order
        QTest::addColumn<QString>("mode");        // the main window's mode after the close
        QTest::addColumn<int>("tab");             // and its tab
        QTest::newRow("model view, votes page") << 0 << "N" << QList<int>{} << "N" << 0;
        QTest::newRow("model view, node without a mode") << 0 << "" << QList<int>{} << "V" << 0;
        QTest::newRow("model view, graphical page") << 0 << "N" << QList<int>{1} << "G" << 0;
        QTest::newRow("model view, graphical then votes") << 0 << "N" << QList<int>{1, 0} << "N" << 0;
        QTest::newRow("model view, poll page") << 0 << "" << QList<int>{2} << "V" << 0;
        QTest::newRow("numerical tab, votes page") << 1 << "N" << QList<int>{} << "N" << 1;
        QTest::newRow("numerical tab, node verbal") << 1 << "V" << QList<int>{} << "N" << 1;
        QTest::newRow("verbal tab, graphical page") << 2 << "V" << QList<int>{1} << "G" << 3;
        QTest::newRow("verbal tab, graphical then votes") << 2 << "V" << QList<int>{1, 0} << "V" << 2;
    }
    void mainWindowKeepsTheModeTheWindowLeft() {
        QFETCH(int, mainTab);
        QFETCH(QString, nodeMode);
        QFETCH(QList<int>, pages);
        QFETCH(QString, mode);
        QFETCH(int, tab);
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        TreeViews::mtv(w.m)->setSelectedItem(TreeViews::mtv(w.m)->Nodes(QStringLiteral("N1")));
        if (mainTab != 0) WindowParts::Tab1(w.window)->setCurrTab(mainTab);
        QCOMPARE(WindowParts::Tab1(w.window)->CurrTab(), mainTab);
        w.m.mAdoCn->Execute(QStringLiteral("UPDATE NodeInfo SET JMode = ? WHERE PID = 1 AND NID = 'N1'"), {nodeMode});
        frmPairIndiv *f = w.openWindow();
        QVERIFY(f);
        for (int page : pages) f->Vtab->setCurrentIndex(page);
        w.m.mbQuiet = true;
        f->mnuFileClose_Click();
        QVERIFY(!WindowCalls::mfrmPairIndivLoaded(w.window));
        const Engine::ShownComparison shown = WindowParts::assessment(w.window)->comparison();
        QCOMPARE(shown.mode, mode);
        QCOMPARE(WindowParts::Tab1(w.window)->CurrTab(), tab);
        const NodeInfo *n1 = w.m.mcNodeinfo.Find(QStringLiteral("N1"));
        QVERIFY(n1);
        QCOMPARE(shown.type, n1->jType.isEmpty() ? QStringLiteral("I") : n1->jType);
        QV_VERIFY_PROMPTS(p);
    }

    // While the window is open the main window's assessment compares its
    // cluster as the window does: the window's type, not the one it had.
    void mainWindowTakesTheWindowsTypeWhileItIsOpen() {
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        TreeViews::mtv(w.m)->setSelectedItem(TreeViews::mtv(w.m)->Nodes(QStringLiteral("N1")));
        const NodeInfo *n1 = w.m.mcNodeinfo.Find(QStringLiteral("N1"));
        QVERIFY(n1);
        const QString nodeType = n1->jType.isEmpty() ? QStringLiteral("I") : n1->jType;
        WindowParts::assessment(w.window)->showType(nodeType == QLatin1String("L") ? QStringLiteral("P") : QStringLiteral("L"));
        frmPairIndiv *f = w.openWindow();
        QVERIFY(f);
        QCOMPARE(WindowParts::assessment(w.window)->comparison().type, nodeType);
        f->Vtab->setCurrentIndex(1);
        QCOMPARE(WindowParts::assessment(w.window)->comparison().type, nodeType);
        w.m.mbQuiet = true;
        f->mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // What the settings keep for the next opening.
    // The toolbar's font tools act on whichever of grid and tree was used
    // last; only a real step refits the grid's columns.
    void fontToolsFollowGridOrTree() {
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        frmPairIndiv *f = w.openWindow();
        QVERIFY(f);
        f->resize(1400, 900);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->subResizeAdjust();   // the divider stands where the pane ends
        QSplitter *panes = f->vsElVerbNumTab;
        const int total = panes->sizes().value(0) + panes->sizes().value(1);
        f->Vtab->setCurrentIndex(0);
        clickCell(f->grdIndiv, 0, 1);
        f->grdIndiv->setFontSize(12);
        f->tlbPI_ToolClick(QStringLiteral("ID_PicFontDown"));
        QCOMPARE(f->grdIndiv->FontSize(), 10.0);
        // A smaller grid narrows its pane to what the scale needs.
        QVERIFY(std::abs(panes->sizes().value(0) * 15 - frmPairIndiv::gDividerBarPosition) <= 15);
        QVERIFY(panes->sizes().value(0) < total / 2);
        QVERIFY(f->grdIndiv->ColWidth(0) >= 405);
        const int w18 = f->grdIndiv->ColWidth(18);
        QCOMPARE(f->grdIndiv->ColWidth(2), w18);
        f->grdIndiv->setColWidth(18, w18 + 300);   // a refit would undo this
        f->tlbPI_ToolClick(QStringLiteral("ID_PicFontDown"));
        QCOMPARE(f->grdIndiv->FontSize(), 8.0);
        QCOMPARE(f->grdIndiv->ColWidth(18), w18 + 300);
        QCOMPARE(frmPairIndiv::gPairIndivGridFontSize, 8.0f);

        // Narrowing the grid's pane below what the scale needs widens it back.
        panes->setSizes({60, total - 60});
        f->vsElVerbNumTabLeft_Resize();
        const int need = f->grdIndiv->ColPos(18) + 2 * f->grdIndiv->ColWidth(18);
        QVERIFY2(panes->sizes().value(0) * 15 >= need, qPrintable(QString::number(panes->sizes().value(0))));
        QVERIFY(std::abs(panes->sizes().value(0) * 15 - frmPairIndiv::gDividerBarPosition) <= 15);
        QVERIFY(f->grdIndiv->ColWidth(1) > 0);

        f->TVpairIndiv_Click();
        const double tree = f->TVpairIndiv->font().pointSizeF();
        f->tlbPI_ToolClick(QStringLiteral("ID_PicFontUp"));
        QCOMPARE(f->TVpairIndiv->font().pointSizeF(), fontStepOf(tree));
        QCOMPARE(f->grdIndiv->FontSize(), 8.0);
        clickCell(f->grdIndiv, 0, 1);
        f->tlbPI_ToolClick(QStringLiteral("ID_PicFontUp"));
        QCOMPARE(f->TVpairIndiv->font().pointSizeF(), fontStepOf(tree));
        QV_VERIFY_PROMPTS(p);
    }
    void settingsAtOpening_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("grid font too large") << "PairIndivGrid" << "30";
        QTest::newRow("grid font 12") << "PairIndivGrid" << "12";
        QTest::newRow("documents shown") << "ShowInfodocs" << "-1";
        QTest::newRow("placed off the screen") << "WindowLeft" << "200000";
    }
    void settingsAtOpening() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        const QString section = key == QLatin1String("PairIndivGrid") ? QStringLiteral("Fonts") : QStringLiteral("PairIndivWindow");
        Registry::subSaveSetting(section, key, value);
        frmPairIndiv *f = w.openWindow();
        QVERIFY(f);
        if (key == QLatin1String("PairIndivGrid")) {
            const double size = value == QLatin1String("12") ? 12 : 8;
            QCOMPARE(f->grdIndiv->FontSize(), size);
            modelOf(&w.window)->mbQuiet = true;
            f->mnuFileClose_Click();
            QCOMPARE(Registry::fcnGetSetting(QStringLiteral("Fonts"), key, QString()), QString::number(int(size)));
        } else if (key == QLatin1String("ShowInfodocs")) {
            QVERIFY(f->mShowInfodocs);
            QCOMPARE(f->tlbPI->Tools(QStringLiteral("ID_ViewShowInfo")).State(), 1);
        } else {
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QCOMPARE(f->width(), screen.width() * 3 / 4);
        }
        Registry::subSaveSetting(section, key, QString());
        QV_VERIFY_PROMPTS(p);
    }

    // A window moved and closed opens again with its frame where it was
    // left, not lower by the title bar's height. Run on a screen whose
    // windows have frames (the framed ctest entry); skipped where they have none.
    void reopensWhereItWasLeft() {
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        frmPairIndiv *f = w.openWindow();
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        if (f->frameGeometry().top() == f->geometry().top()) QSKIP("this screen puts no frames around windows");
        const QPoint place(120, 90);
        const QSize size = f->size();
        f->move(place);
        QTRY_COMPARE(f->frameGeometry().topLeft(), place);
        modelOf(&w.window)->mbQuiet = true;
        f->mnuFileClose_Click();
        QVERIFY(!WindowCalls::mfrmPairIndivLoaded(w.window));
        for (int time = 1; time <= 2; ++time) {
            f = w.openWindow();
            QVERIFY(f);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
            QTRY_COMPARE(f->frameGeometry().topLeft(), place);
            QCOMPARE(f->size(), size);
            f->mnuFileClose_Click();
            QVERIFY(!WindowCalls::mfrmPairIndivLoaded(w.window));
        }
        for (const char *key : {"WindowLeft", "WindowTop", "WindowWidth", "WindowHeight"})
            Registry::subSaveSetting(QStringLiteral("PairIndivWindow"), QString::fromLatin1(key), QString());
        QV_VERIFY_PROMPTS(p);
    }

    // The three pages as the user sees them (pictures for a look under Xvfb
    // when QV_PAIRINDIV_SHOTS names a folder).
    void pagesShowTheVotes() {
        QvTest::Prompts p;
        GroupWindow w;
        w.open(p);
        frmPairIndiv *f = w.openWindow();
        QVERIFY(f);
        f->resize(1200, 760);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->enterVote(1, 4);
        f->enterVote(2, 9);
        f->enterVote(3, 14);
        const QString shots = qEnvironmentVariable("QV_PAIRINDIV_SHOTS");
        for (int page = 0; page < 3; ++page) {
            f->Vtab->setCurrentIndex(page);
            QCOMPARE(int(f->mCurrentTab), page);
            QTest::qWait(50);
            if (!shots.isEmpty()) f->grab().save(shots + QStringLiteral("/pairindiv_page%1.png").arg(page));
        }
        QCOMPARE(f->pP->poll.boxes.size(), std::size_t(3));
        QCOMPARE(f->pP->poll.boxes[2].keypad, QStringLiteral("7"));
        f->Vtab->setCurrentIndex(1);
        QCOMPARE(WindowParts::assessment(w.window)->mode(), QStringLiteral("G"));
        // Printed through the main window's job: the votes, the averages and
        // the bars with the participants' captions, all on the paper.
        f->mnuPrintPreview_Click();
        QVERIFY(WindowCalls::mfrmPrint(w.window) && WindowCalls::mfrmPrint(w.window)->isVisible());
        {
            const auto printed = PageCheck::readAll(WindowCalls::mfrmPrint(w.window)->vp());
            QVERIFY(!printed.isEmpty());
            const QString all = printed[0].all();
            QVERIFY2(all.contains(QStringLiteral("Votes:  3 of  3")), qPrintable(all));
            QVERIFY2(all.contains(QStringLiteral("Geometric Average")), qPrintable(all));
            QVERIFY2(all.contains(f->barTitle[1]->text().trimmed()), qPrintable(all));
            for (const auto &page : printed) QCOMPARE(PageCheck::offPaper(page), QStringList());
        }
        WindowCalls::mfrmPrint(w.window)->runTool(QStringLiteral("ID_Close"));
        f->Vtab->setCurrentIndex(0);
        QCOMPARE(WindowParts::assessment(w.window)->mode(), f->mWindowMode);

        // Hiding the judgments takes the scale columns and the mean away; showing brings them back.
        f->mnuWindowHideJudgments_Click();
        QVERIFY(f->grdIndiv->ColHidden(5) && !f->vsElAverages->isVisible());
        f->mnuWindowHideJudgments_Click();
        QVERIFY(!f->grdIndiv->ColHidden(5) && f->vsElAverages->isVisible());
        QCOMPARE(f->tlbPI->Tools(QStringLiteral("ID_HideJudgments")).Caption(), QStringLiteral("&Hide judgments"));
        for (int i = 1; i <= 3; ++i) QVERIFY(!w.m.NeedToCalculateForIndiv[std::size_t(i)]);

        // The documents beside the pair show formatted.
        w.m.mAdoCn->Execute(QStringLiteral("DELETE FROM Documents WHERE NID = 'N2'"));
        w.m.mAdoCn->Execute(QStringLiteral("INSERT INTO Documents (NID, INFODOC) VALUES ('N2', ?)"),
                            {QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Close to the \\b station\\b0\\par}")});
        f->mShowInfodocs = true;
        f->mnuShowInfoDocs();
        QCOMPARE(f->rtLeftFactor->toPlainText(), QStringLiteral("Close to the station"));
        QVERIFY(f->vsElInfoDoc->isVisible());
        QTextCursor bold(f->rtLeftFactor->document());
        bold.setPosition(15);
        QVERIFY(bold.charFormat().fontWeight() >= QFont::Bold && f->rtLeftFactor->isReadOnly());
        // The pane's command opens the document in the editor; what the
        // facilitator saves there shows in the pane.
        f->mnuPaneInformationDocument(f->rtLeftFactor);
        QCOMPARE(WindowCalls::mRTF(w.window), f->rtLeftFactor);
        QVERIFY(WindowCalls::mcOpenInfoDocs(w.window).Exists(QStringLiteral("N2")));
        frmRTF *editor = WindowCalls::mcOpenInfoDocs(w.window).Item(QStringLiteral("N2"));
        QVERIFY(!editor->rtfData->isReadOnly());
        QTextCursor end = editor->rtfData->textCursor();
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral(" and the park"));
        QVERIFY(editor->saveNow());
        QVERIFY(f->rtLeftFactor->toPlainText().contains(QStringLiteral("and the park")));
        WindowCalls::subCloseAllInfoDocsAndNotes(w.window);
        f->Vtab->setCurrentIndex(1);
        // A drag at the bars' left end gives the first participant 99.9.
        f->Picture1_MouseDown(f->mBar.left, f->mBar.top + 10);
        f->Picture1_MouseUp();
        QCOMPARE(f->mPairJudgments[1], 99.9f);
    }

    // Assessment > Calculate from the window's own menu (Alt+A, C) closes the
    // window and calculates in the main window, which lets events run: the
    // window, its menu and the handlers of the key on the stack live until
    // the key is handled, and the window goes after. Run in a child of this
    // test (under the sanitizers a use of the freed window ends it).
    void calculateFromTheMenuClosesTheWindowAfterTheKey() {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_CALCULATE_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childCalculatesFromTheMenu")});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray out = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
        QVERIFY2(out.contains("::childCalculatesFromTheMenu()") && !out.contains("FAIL!") && out.contains("PASS   : "), out.constData());
    }
    void childCalculatesFromTheMenu() {
        if (qEnvironmentVariableIsEmpty("QV_CALCULATE_CHILD")) QSKIP("runs only as the child of calculateFromTheMenuClosesTheWindowAfterTheKey");
        QvTest::Prompts p;
        GroupWindow w;
        w.path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("calculatemenu")) + QStringLiteral("/Sample.ahp"));
        w.load(p);
        p->expectMessage(Prompt::vbYes, QStringLiteral("Weight judgments by participant priorities?"));
        QPointer<frmPairIndiv> f = w.openWindow();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f);
        QVERIFY(!f->toolVisible(QStringLiteral("ID_PicCalcRed")));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.data()));
        f->activateWindow();
        bool keyHandled = false;
        bool goneUnderTheKey = false;
        connect(f.data(), &QObject::destroyed, this, [&] { goneUnderTheKey = !keyHandled; });
        // The keys arrive as the user's do, from the event loop.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            QTest::keyClick(f.data(), Qt::Key_A, Qt::AltModifier);
            QWidget *menu = QApplication::activePopupWidget();
            if (menu) QTest::keyClick(menu, Qt::Key_C);
            keyHandled = menu != nullptr;
            loop.quit();
        });
        loop.exec();
        QVERIFY2(keyHandled, "Alt+A opened no menu");
        QVERIFY(!goneUnderTheKey);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.isNull());
        QVERIFY(!WindowCalls::mfrmPairIndivLoaded(w.window));
        QCOMPARE(TreeViews::mtv(w.m), WindowParts::TV1(w.window));
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_PairIndivWindow)

} // namespace tests_pairindivwindow
#include "tst_pairindivwindow.moc"
